/*
 * Turns prize table XML into shared, read-only tables and keeps them in one function-local store
 * that the PrizeTables methods work on. Control runs from LoadBuiltIn through LoadText down to
 * ReadTable and ReadPrize; roll prices and animation values do not stay here but go to GameRules
 * and WindowAnimationSettings. Lookups before a successful load find nothing. The store has no
 * lock, so loading and finding have to stay on one thread.
 */
#include "screens/prize_table.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "data/xml_ext.h"
#include "foundation/log.h"
#include "storage/file_util.h"
#include "rules/game_rules.h"
#include "ui/windows/window_animation_settings.h"

namespace riposte {
namespace {

namespace n_prize_table = prize_table_names;

struct Loaded {
  std::vector<PrizeTablePtr> tables;
};

Loaded& State() {
  static Loaded loaded;
  return loaded;
}

PrizeEntry ReadPrize(pugi::xml_node element) {
  PrizeEntry entry;
  entry.id = XmlExt::GetString(element, n_prize_table::kId, "");
  // A missing bound falls back to the end of the int range, so a prize with only minLevel 5 is
  // offered from level 5 upwards without limit.
  entry.minLevel = XmlExt::GetInt(element, n_prize_table::kMinLevel, INT_MIN);
  entry.maxLevel = XmlExt::GetInt(element, n_prize_table::kMaxLevel, INT_MAX);
  entry.amountKind = XmlExt::GetInt(element, n_prize_table::kAmountKind, 1);
  entry.icon = XmlExt::GetString(element, n_prize_table::kIcon, "");
  // The prize's content is the element itself: money, currencies, items and level children.
  auto reward = std::make_shared<RewardTable>();
  reward->Load(element, 0, 0);
  entry.reward = std::move(reward);
  return entry;
}

PrizeTablePtr ReadTable(pugi::xml_node element) {
  auto table = std::make_shared<PrizeTable>();
  table->name = XmlExt::GetString(element, n_prize_table::kName, "");
  table->kind = XmlExt::GetInt(element, n_prize_table::kKind, 0);
  for (pugi::xml_node prize : element.children(n_prize_table::kPrize)) {
    // The check runs before the read: 256 prizes are kept, and a 257th is logged once and ends the
    // loop.
    if (table->entries.size() == n_prize_table::kMaxPrizes) {
      Log::ErrorFormat("Prize table {0} has more than {1} prizes; the rest is ignored", table->name,
                       static_cast<int>(n_prize_table::kMaxPrizes));
      break;
    }
    table->entries.push_back(ReadPrize(prize));
  }
  return table;
}

// A value that is no finite number (or a negative time) keeps the one before.
void ReadSetting(pugi::xml_node element, const char* name, float& value, bool isTime = false) {
  // The current value doubles as the fallback, so an absent attribute changes nothing. With -1 in
  // the file a fade time keeps its old value, while a magnitude takes the -1.
  const float read = XmlExt::GetFloat(element, name, value);
  if (std::isfinite(read) && (!isTime || read >= 0.0f)) value = read;
}

void ReadAnimation(pugi::xml_node element) {
  WindowAnimationSettings& s = WindowAnimationSettings::Current();
  ReadSetting(element, n_prize_table::kMagnitude, s.shakeMagnitude);
  ReadSetting(element, n_prize_table::kRoughness, s.shakeRoughness);
  ReadSetting(element, n_prize_table::kFadeIn, s.shakeFadeIn, true);
  ReadSetting(element, n_prize_table::kFadeOut, s.shakeFadeOut, true);
  ReadSetting(element, n_prize_table::kCellScale, s.cellScale);
  ReadSetting(element, n_prize_table::kCellScaleTime, s.cellScaleTime, true);
  ReadSetting(element, n_prize_table::kCellFadeTime, s.cellFadeTime, true);
}

}  // namespace

// Both failure returns come before any shared state is written. Once the root is accepted the load
// succeeds, so a root without tables leaves an empty store.
bool PrizeTables::LoadText(std::string_view text) {
  pugi::xml_document document;
  if (!document.load_buffer(text.data(), text.size())) {
    Log::Error("The prize tables are no XML document");
    return false;
  }
  const pugi::xml_node root = document.child(n_prize_table::kRoot);
  if (!root) {
    Log::ErrorFormat("The prize tables have no {0} element", n_prize_table::kRoot);
    return false;
  }
  std::vector<PrizeTablePtr> tables;
  for (pugi::xml_node element : root.children(n_prize_table::kTable)) {
    if (tables.size() == n_prize_table::kMaxTables) {
      Log::ErrorFormat("More than {0} prize tables; the rest is ignored",
                       static_cast<int>(n_prize_table::kMaxTables));
      break;
    }
    PrizeTablePtr table = ReadTable(element);
    const bool taken = std::any_of(tables.begin(), tables.end(),
                                   [&](const PrizeTablePtr& t) { return t->name == table->name; });
    // Find stops at the first match, so a second table of the same name could never be reached.
    // Tables dropped here do not count towards kMaxTables: names a, a, b leave two tables.
    if (table->name.empty() || taken) {
      Log::ErrorFormat("A prize table without a name of its own ('{0}') is left out", table->name);
      continue;
    }
    tables.push_back(std::move(table));
  }
  // An element without prices installs an empty list. Negative prices become 0 instead of being
  // skipped, which keeps the later ones at their position in the list.
  if (pugi::xml_node prices = root.child(n_prize_table::kRollPrices)) {
    std::vector<int32_t> list;
    for (pugi::xml_node price : prices.children(n_prize_table::kPrice)) {
      if (list.size() == n_prize_table::kMaxPrices) break;
      // A negative price would pay the player for a roll.
      list.push_back(std::max(0, XmlExt::GetInt(price, n_prize_table::kValue, 0)));
    }
    GameRules::RollPrices() = std::move(list);
  }
  if (pugi::xml_node animation = root.child(n_prize_table::kAnimation)) ReadAnimation(animation);
  State().tables = std::move(tables);
  return true;
}

bool PrizeTables::LoadBuiltIn() {
  const std::string text = FileUtil::ReadTextWithCacheOverride(n_prize_table::kFile);
  if (text.empty()) {
    Log::ErrorFormat("The prize tables {0} are missing", n_prize_table::kFile);
    return false;
  }
  return LoadText(text);
}

// The caller gets its own shared pointer, so a table in use outlives a reload that drops it from
// the store.
PrizeTablePtr PrizeTables::Find(std::string_view name) {
  for (const PrizeTablePtr& table : State().tables) {
    if (table->name == name) return table;
  }
  return nullptr;
}

// This refers to the live list: a later load or reset changes it, so iterators must not be held
// across one.
const std::vector<PrizeTablePtr>& PrizeTables::All() { return State().tables; }

// Clears the tables only; roll prices and animation settings from an earlier load stay as they
// are.
void PrizeTables::ResetForTests() { State().tables.clear(); }

}  // namespace riposte
