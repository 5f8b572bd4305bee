#pragma once
// The game's move entries by id, as the screens that show moves read them: each with the input
// combination drawn for it (two lists of input codes, or none when the move has no input data),
// the fight move a preview plays, and its effects. Beside them the player's move lists by kind
// (kind 9 the moves the collection lists, kind 10 those a reward can unlock); every player's
// loadout carries the same lists, read from the configuration's moves section.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

struct MoveInputData {
  std::vector<int32_t> firstCodes;
  std::vector<int32_t> secondCodes;
};

struct MoveEffect {
  int32_t kind = 0;
  float value = 0.0f;
};

struct MoveEntry {
  std::string id;
  std::shared_ptr<const MoveInputData> input;
  // The fight move a preview performs; empty plays none.
  std::string moveName;
  bool preview = false;
  std::vector<MoveEffect> effects;
};

// One move of a list of the loadout.
struct LoadoutMove {
  std::string imageName;
  std::string id;
  std::string titleAlias;
  std::string descriptionAlias;
  int32_t order = 0;
  bool isNew = false;
  std::shared_ptr<const MoveEntry> definition;
};

namespace move_list_names {
inline constexpr const char* kMove = "move";
inline constexpr const char* kId = "id";
inline constexpr const char* kFightMove = "fightMove";
inline constexpr const char* kPreview = "preview";
inline constexpr const char* kInput = "input";
inline constexpr const char* kFirst = "first";
inline constexpr const char* kSecond = "second";
inline constexpr const char* kEffect = "effect";
inline constexpr const char* kKind = "kind";
inline constexpr const char* kValue = "value";
inline constexpr const char* kList = "list";
inline constexpr const char* kEntry = "entry";
inline constexpr const char* kImage = "image";
inline constexpr const char* kTitle = "title";
inline constexpr const char* kDescription = "description";
inline constexpr const char* kOrder = "order";
}  // namespace move_list_names

class MoveList {
 public:
  static constexpr int32_t kShownKind = 9;
  static constexpr int32_t kUnlockKind = 10;
  // The section is outside input: at most this many moves, list entries, codes and effects.
  static constexpr std::size_t kMaxMoves = 512;
  static constexpr std::size_t kMaxCodes = 32;
  static constexpr std::size_t kMaxEffects = 16;

  static MoveList& Instance();
  void Set(std::vector<MoveEntry> entries);
  // None for an unknown or empty id.
  const MoveEntry* FindById(const std::string& id) const;
  // The shared definition of the id, for the list entries.
  std::shared_ptr<const MoveEntry> DefinitionOf(const std::string& id) const;

  void SetLists(std::vector<std::pair<int32_t, LoadoutMove>> lists) { lists_ = std::move(lists); }
  // The moves of a list kind in the order given.
  std::vector<LoadoutMove> OfKind(int32_t kind) const;
  // A move of that id is in the list of that kind.
  bool InList(int32_t kind, const std::string& id) const;

  // Replaces the moves and lists with the section's; a move without id, a list entry naming no
  // move and everything past the limits are skipped, each logged once. Codes and numbers that
  // do not read are left out.
  void Load(pugi::xml_node section);
  void Clear() {
    entries_.clear();
    lists_.clear();
  }

 private:
  std::vector<std::shared_ptr<const MoveEntry>> entries_;
  std::vector<std::pair<int32_t, LoadoutMove>> lists_;
};

}  // namespace riposte
