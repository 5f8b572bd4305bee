#pragma once
// The game's move entries by id, as the screens that show moves read them: each with the input
// combination drawn for it (two lists of input codes), or none when the move has no input data.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace riposte {

struct MoveInputData {
  std::vector<int32_t> firstCodes;
  std::vector<int32_t> secondCodes;
};

struct MoveEntry {
  std::string id;
  std::shared_ptr<const MoveInputData> input;
};

class MoveList {
 public:
  static MoveList& Instance();
  void Set(std::vector<MoveEntry> entries) { entries_ = std::move(entries); }
  const std::vector<MoveEntry>& Entries() const { return entries_; }
  // None for an unknown or empty id.
  const MoveEntry* FindById(const std::string& id) const;

 private:
  std::vector<MoveEntry> entries_;
};

}  // namespace riposte
