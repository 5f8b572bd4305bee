#pragma once
// The fight's move data object and its static move table, as far as the AI data needs them
// for now: a name, the three per-kind lists of attached AI data and the working list that a
// fight reset empties. The fight subsystem completes both.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "generic/pair.h"

namespace riposte {

struct AiGroup;
using AiGroupList = std::vector<std::shared_ptr<AiGroup>>;
// One attached block: the entry's groups (dropped when the data is detached) and its tag.
using AiLink = Pair<std::shared_ptr<const AiGroupList>, std::string>;

class MoveData {
 public:
  static constexpr int kKindCount = 3;

  MoveData() = default;
  explicit MoveData(std::string name) : name_(std::move(name)) {}
  virtual ~MoveData() = default;

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }

  // The list of attached blocks of one kind (0, 1 or 2).
  std::vector<AiLink>& AiList(int kind) { return ai_lists_.at(static_cast<size_t>(kind)); }
  const std::vector<AiLink>& AiList(int kind) const {
    return ai_lists_.at(static_cast<size_t>(kind));
  }

  std::vector<std::shared_ptr<MoveData>> workingList;
  std::vector<std::shared_ptr<MoveData>> children;

  // True when this move or one below it carries the name.
  static bool MatchesName(const MoveData& move, std::string_view name);
  virtual void ResetForFight() {}

 private:
  std::string name_;
  std::array<std::vector<AiLink>, kKindCount> ai_lists_;
};

// The fight's static table of moves by name and its list of moves reset at fight start.
class FightStatics {
 public:
  // The move of that name or null; a miss logs a fixed line, as an error when strict.
  static std::shared_ptr<MoveData> FindMove(std::string_view name, bool strict);
  // The same without a log.
  static std::shared_ptr<MoveData> FindMoveByName(std::string_view name);
  static std::vector<std::shared_ptr<MoveData>>& GetResetList();

  // Adds the move under its name (a later move of the same name replaces it) and to the
  // reset list.
  static void AddMove(std::shared_ptr<MoveData> move);
  static void Clear();
};

}  // namespace riposte
