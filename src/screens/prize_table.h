#pragma once
// The prize tables of the prize roll (window 19), as the game's data lists them: each table a
// kind (the window's look) and its prizes in list order; with them the prices of the rolls
// after the free one and how the window celebrates a win. Loaded once at start-up from the
// shipped file; a table is found by name. Main thread.
#include <climits>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "content/rules/reward_bundle.h"

namespace riposte {

// One prize of a table: its id (an owned item of that id leaves it out of the list), the player
// levels it is offered at (both ends included), what it credits, and for a prize without items
// the icon and which amount the cell shows (1 the money, 2 the currencies; 0 is none).
struct PrizeEntry {
  std::string id;
  int minLevel = INT_MIN;
  int maxLevel = INT_MAX;
  std::shared_ptr<const RewardTable> reward;
  int amountKind = 1;
  std::string icon;
  bool IsAvailableAt(int level) const { return minLevel <= level && level <= maxLevel; }
};

// The prizes of one roll, in list order; the kind picks the window's look.
struct PrizeTable {
  std::string name;
  int kind = 0;
  std::vector<PrizeEntry> entries;
};
using PrizeTablePtr = std::shared_ptr<const PrizeTable>;

// The element and attribute names of the prize table file, shared by the loader and the data.
namespace prize_table_names {
inline constexpr const char* kFile = "data/prize_tables.xml";
inline constexpr const char* kRoot = "prizeTables";
inline constexpr const char* kTable = "prizeTable";
inline constexpr const char* kPrize = "prize";
inline constexpr const char* kRollPrices = "rollPrices";
inline constexpr const char* kPrice = "price";
inline constexpr const char* kAnimation = "animation";
inline constexpr const char* kName = "name";
inline constexpr const char* kKind = "kind";
inline constexpr const char* kId = "id";
inline constexpr const char* kMinLevel = "minLevel";
inline constexpr const char* kMaxLevel = "maxLevel";
inline constexpr const char* kAmountKind = "amountKind";
inline constexpr const char* kIcon = "icon";
inline constexpr const char* kValue = "value";
inline constexpr const char* kMagnitude = "magnitude";
inline constexpr const char* kRoughness = "roughness";
inline constexpr const char* kFadeIn = "fadeIn";
inline constexpr const char* kFadeOut = "fadeOut";
inline constexpr const char* kCellScale = "cellScale";
inline constexpr const char* kCellScaleTime = "cellScaleTime";
inline constexpr const char* kCellFadeTime = "cellFadeTime";
// The data comes from a file: counts past these are ignored (logged).
inline constexpr std::size_t kMaxTables = 256;
inline constexpr std::size_t kMaxPrizes = 256;
inline constexpr std::size_t kMaxPrices = 64;
}  // namespace prize_table_names

class PrizeTables {
 public:
  // Reads a prize table document: the tables replace the loaded ones, the roll prices go to
  // the rules and the animation values to the window settings (each only when the document has
  // them). False, keeping what was loaded, when the text is no such document.
  static bool LoadText(std::string_view text);
  // The shipped file; false when it is missing or damaged (logged).
  static bool LoadBuiltIn();
  // The table of the name, or null.
  static PrizeTablePtr Find(std::string_view name);
  static const std::vector<PrizeTablePtr>& All();
  static void ResetForTests();
};

}  // namespace riposte
