#pragma once
// Reads the counted fight statistics from a definitions document, which comes with downloaded
// data: the text, the node count, the nesting and the number of statistics are bounded before
// anything is built, and a document past a bound (or damaged) gives no set at all. Main thread.
#include <cstddef>
#include <optional>
#include <string_view>

#include <pugixml.hpp>

#include "fight/tracking/fight_stat_def.h"

namespace riposte {

namespace fight_stat_names {
inline constexpr const char* kRoot = "statistics";
inline constexpr const char* kElement = "statistic";
inline constexpr const char* kId = "id";
inline constexpr const char* kValue = "value";
inline constexpr const char* kType = "type";
inline constexpr const char* kFightKinds = "fights";
inline constexpr const char* kMoveTag = "move";
inline constexpr const char* kSlotItem = "slotItem";
inline constexpr const char* kKeyA = "keyA";
inline constexpr const char* kKeyB = "keyB";
inline constexpr const char* kMaxBound = "max";
inline constexpr const char* kMinBound = "min";
inline constexpr const char* kFlag = "flag";
inline constexpr const char* kMode = "mode";
inline constexpr const char* kKind = "kind";
inline constexpr const char* kKindSwitch = "anyKind";
// Mode texts 1 and 2, kind texts 0 and 1.
inline constexpr const char* kModeTexts[2] = {"round", "silent"};
inline constexpr const char* kKindTexts[2] = {"fight", "round"};
// A condition child with this attribute tests the item type; without it, the entry text.
inline constexpr const char* kConditionTypeAttribute = "type";
}  // namespace fight_stat_names

class FightStatReader {
 public:
  static constexpr std::size_t kMaxBytes = 1u << 20;
  static constexpr std::size_t kMaxNodes = 65536;
  static constexpr int kMaxDepth = 32;
  static constexpr std::size_t kMaxStatistics = 1024;

  // One definition from its element: the fields, then the children into its test tree (counter
  // nodes and groups, prepared) and its condition list; other children are logged and skipped.
  static FightStatDefPtr Load(pugi::xml_node element);
  // Replaces the tree's children with the element's, in all-of mode.
  static void SetConditions(FightStatDef& def, pugi::xml_node element);
  // Every statistic element under the root, in document order; none (logged) for a damaged
  // document, a wrong root or one past a bound.
  static std::optional<StatisticDefinitions> Read(std::string_view text);
  static std::optional<StatisticDefinitions> Read(pugi::xml_node root);
};

}  // namespace riposte
