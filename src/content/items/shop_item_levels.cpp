// Levels of a shop item, the catalogue's level group continuing them, level variants and the
// upgrade search.
#include <algorithm>
#include <climits>

#include "content/items/shop_catalog.h"
#include "content/items/shop_item.h"
#include "content/rules/rule_state.h"
#include "foundation/log.h"

namespace riposte {

namespace {

// Stats move between an item and its levels as stored values: a curved read here would be
// curved a second time when the fight reads the variant.
bool RawStat(const StatTable& table, const std::string& name, int32_t& value) {
  return table.Apply(name, value, false, false);
}

}  // namespace

// Marks both numbers as given, so CreateLevel will not overwrite them with the item's and
// ApplyLevel will write them to a variant.
ShopItemLevel::ShopItemLevel(int32_t itemLevel, int32_t playerLevel) {
  Values.ItemLevel = itemLevel;
  Values.PlayerLevel = playerLevel;
  Given.ItemLevelGiven = true;
  Given.PlayerLevelGiven = true;
}

bool ShopItemLevel::Before(const ShopItemLevel& a, const ShopItemLevel& b) {
  return a.Values.ItemLevel < b.Values.ItemLevel;
}

// Stores a completed copy at the end. The order and each Index are settled only by SortLevels.
void ShopItem::AddLevel(const ShopItemLevel& level) { Levels.push_back(CreateLevel(level)); }

void ShopItem::AddLevels(const std::vector<ShopItemLevel>& levels) {
  // One table is built up front and shared by the whole batch, instead of one per level as
  // AddLevel does.
  const auto defined = std::make_shared<const StatTable>(DefinedStats());
  Levels.reserve(Levels.size() + levels.size());
  for (const ShopItemLevel& level : levels) Levels.push_back(CreateLevel(level, defined));
}

// Keeps only stats that have a rule. A stat without one never reaches a level through Inherited.
StatTable ShopItem::DefinedStats() const {
  StatTable defined;
  defined.AddMissing(Stats, [](std::string_view name) { return RuleState::FindStat(name) != nullptr; });
  return defined;
}

ShopItemLevel ShopItem::CreateLevel(const ShopItemLevel& level) const {
  return CreateLevel(level, std::make_shared<const StatTable>(DefinedStats()));
}

ShopItemLevel ShopItem::CreateLevel(const ShopItemLevel& level, std::shared_ptr<const StatTable> definedStats) const {
  ShopItemLevel copy = level;
  // The item's own value of a defined stat fills in where the level gives none; the level's
  // own table is read first, so the two are kept apart instead of merged per level.
  copy.Values.Inherited = std::move(definedStats);
  // Fills the gaps but leaves the Given flags as they were. Readers such as GetLevels see complete
  // values, while ApplyLevel still writes only what the level itself gave.
  ShopItemLevelValues& v = copy.Values;
  const ShopItemLevelFlags& g = copy.Given;
  if (!g.SkipPriceGiven) v.SkipPrice = SkipPrice;
  // GetPrice and GetCoinPrice take a running sale into account, so the value filled in is the one
  // in force at this moment.
  if (!g.GemPriceGiven) v.GemPrice = GetPrice();
  if (!g.DurationGiven) v.Duration = Duration;
  if (!g.PlayerLevelGiven) v.PlayerLevel = PlayerLevel;
  if (!g.VariantGateGiven) v.VariantGate = VariantGate;
  if (!g.CoinPriceGiven) v.CoinPrice = GetCoinPrice();
  if (!g.ItemLevelGiven) v.ItemLevel = ItemLevel;
  return copy;
}

// Index equals the place in Levels only until the next level is added; call this again afterwards.
// Levels with equal item levels keep the order they were added in.
void ShopItem::SortLevels() {
  std::stable_sort(Levels.begin(), Levels.end(), ShopItemLevel::Before);
  for (size_t i = 0; i < Levels.size(); ++i) Levels[i].Index = static_cast<int32_t>(i);
}

int32_t ShopItem::GetHighestLevel() const {
  // With no levels this minimum is returned, so GetLevels lets the group's levels in from the
  // bottom.
  int32_t highest = INT32_MIN;
  for (const ShopItemLevel& level : Levels) highest = std::max(highest, level.Values.ItemLevel);
  return highest;
}

std::vector<ShopItemLevel> ShopItem::GetLevels(bool aboveOwnLevel, int32_t maxPlayerLevel) const {
  const int32_t highest = GetHighestLevel();
  std::vector<ShopItemLevel> all = Levels;
  if (const ShopLevelGroup* group = ShopCatalog::Instance().FindLevelGroup(LevelTableName)) {
    for (const ShopItemLevel& level : group->levels) {
      // The group only continues above the item's own levels: with own levels 100 and 200 and
      // group levels 200 and 300, just 300 is added. Group levels are copied as stored, without
      // passing through CreateLevel, so nothing of this item is filled in here.
      if (level.Values.ItemLevel > highest) all.push_back(level);
    }
  }
  std::stable_sort(all.begin(), all.end(), ShopItemLevel::Before);
  std::vector<ShopItemLevel> result;
  for (const ShopItemLevel& level : all) {
    if (aboveOwnLevel && level.Values.ItemLevel <= ItemLevel) continue;
    if (level.Values.PlayerLevel > maxPlayerLevel) continue;
    result.push_back(level);
  }
  return result;
}

std::vector<ShopItemLevel> ShopItem::GetLevels() const { return GetLevels(false, INT32_MAX); }

void ShopItem::ApplyLevel(const ShopItemLevel& level) {
  for (const StatDef& stat : RuleState::StatDefinitions()) {
    int32_t value = 0;
    // The level's own value wins and the inherited one is tried only if that is missing. When
    // neither has the stat, the item keeps its current value.
    const bool given = RawStat(*level.Values.Stats, stat.GetName(), value) ||
                       (level.Values.Inherited && RawStat(*level.Values.Inherited, stat.GetName(), value));
    if (given) Stats.Set(stat.GetName(), value, false);
  }
  // The grade's stats without a rule of their own replace the item's.
  level.Values.Stats->ForEach([this](const std::string& name, int32_t value) {
    if (!RuleState::FindStat(name)) Stats.Set(name, value, false);
  });
  const ShopItemLevelValues& v = level.Values;
  const ShopItemLevelFlags& g = level.Given;
  if (g.SkipPriceGiven) SkipPrice = v.SkipPrice;
  if (g.GemPriceGiven) GemPrice = v.GemPrice;
  if (g.DurationGiven) {
    Duration = v.Duration;
    ApplyDurationOverride();
  }
  if (g.PlayerLevelGiven) PlayerLevel = v.PlayerLevel;
  if (g.VariantGateGiven) VariantGate = v.VariantGate;
  if (g.CoinPriceGiven) CoinPrice = v.CoinPrice;
  if (g.ItemLevelGiven) ItemLevel = v.ItemLevel;
}

std::shared_ptr<ShopItem> ShopItem::CreateVariant(const ShopItemLevel* level) const {
  if (!level) return nullptr;
  std::shared_ptr<ShopItem> variant = Clone();
  // Replaces the BaseItem that Clone copied, so the link leads to the item the variant was made
  // from. It is null when this item is not held by a shared pointer, and GetRankInLevel then
  // counts nothing.
  variant->BaseItem = std::const_pointer_cast<ShopItem>(weak_from_this().lock());
  variant->ApplyLevel(*level);
  // Clone brought along this item's script sale, which does not carry over to a level. The lookup
  // uses the variant's ItemLevel and so has to follow ApplyLevel.
  variant->ScriptSale.reset();
  if (LevelSales) {
    const auto it = LevelSales->find(variant->ItemLevel);
    if (it != LevelSales->end() && it->second) variant->ScriptSale = it->second;
  }
  return variant;
}

std::shared_ptr<ShopItem> ShopItem::GetVariantByLevel(int32_t itemLevel) const {
  for (const ShopItemLevel& level : GetLevels()) {
    if (level.Values.ItemLevel == itemLevel) return CreateVariant(&level);
  }
  return nullptr;
}

std::shared_ptr<ShopItem> ShopItem::GetVariantAtLeast(int32_t itemLevel) const {
  for (const ShopItemLevel& level : GetLevels()) {
    // The list ascends by item level, so the first hit is the lowest that suffices: with 100, 200
    // and 300, asking for 150 gives 200.
    if (level.Values.ItemLevel >= itemLevel) return CreateVariant(&level);
  }
  return nullptr;
}

std::shared_ptr<ShopItem> ShopItem::GetVariantForLevel(int32_t playerLevel, bool below) const {
  const std::vector<ShopItemLevel> levels = GetLevels();
  const ShopItemLevel* exact = nullptr;
  for (const ShopItemLevel& level : levels) {
    if (level.Values.PlayerLevel == playerLevel) {
      exact = &level;
      break;
    }
  }
  const ShopItemLevel* before = nullptr;
  for (size_t i = 0; i < levels.size(); ++i) {
    // Takes the entry just before the first one beyond the player's level. With player levels 3, 5
    // and 8, asking for 6 finds no exact match, and before points to 5.
    if (levels[i].Values.PlayerLevel > playerLevel) {
      if (i > 0) before = &levels[i - 1];
      break;
    }
  }
  if (!exact && !before) return nullptr;
  return CreateVariant(below ? before : exact);
}

// The index counts places in the merged list from GetLevels, group levels included, not places in
// Levels.
std::shared_ptr<ShopItem> ShopItem::GetVariantAt(int index) const {
  const std::vector<ShopItemLevel> levels = GetLevels();
  if (index < 0 || static_cast<size_t>(index) >= levels.size()) {
    Log::ErrorFormat("item {0}: no level at index {1}", Id, index);
    return nullptr;
  }
  return CreateVariant(&levels[static_cast<size_t>(index)]);
}

// Counts the steps below this variant at the same player level. With a base at item level 100 and
// levels 110, 120 and 130, all for player level 5, the variant at 130 counts 110 and 120, plus one
// for the base, and returns 3 with false. A count of zero returns the player level with true
// instead.
LevelRank ShopItem::GetRankInLevel() const {
  int32_t count = 0;
  if (BaseItem) {
    for (const ShopItemLevel& level : BaseItem->GetLevels()) {
      if (level.Values.PlayerLevel == PlayerLevel && level.Values.ItemLevel < ItemLevel &&
          level.Values.ItemLevel > BaseItem->ItemLevel) {
        ++count;
      }
    }
    if (BaseItem->PlayerLevel == PlayerLevel) ++count;
  }
  if (count == 0) return {PlayerLevel, true};
  return {count, false};
}

std::shared_ptr<ShopItem> ShopItem::FindUpgrade(int32_t playerLevel, int32_t itemLevel,
                                                std::shared_ptr<ShopItem>& current,
                                                std::shared_ptr<ShopItem>& next) const {
  const float g = RuleState::MatchValue(Category);
  // The division is between integers, so 250 adds 2, not 2.5. With g at 1 that makes t 3, and a
  // gated level then needs a player level of at least 3.
  const float t = g + static_cast<float>(itemLevel / 100);
  const std::vector<ShopItemLevel> levels = GetLevels();
  const ShopItemLevel* cur = nullptr;
  const ShopItemLevel* gated = nullptr;
  const ShopItemLevel* plain = nullptr;
  for (const ShopItemLevel& level : levels) {
    const ShopItemLevelValues& v = level.Values;
    // Checked before the filters, so the current level is found even when its player level is
    // above the player's.
    if (v.ItemLevel == itemLevel) cur = &level;
    if (v.ItemLevel <= itemLevel || v.PlayerLevel > playerLevel) continue;
    if (v.VariantGate > 0) {
      if (!(t > static_cast<float>(v.PlayerLevel)) &&
          (!gated || v.ItemLevel > gated->Values.ItemLevel)) {
        gated = &level;
      }
      continue;
    }
    if (!plain || v.ItemLevel < plain->Values.ItemLevel) plain = &level;
  }
  current = CreateVariant(cur);
  // A gated level takes precedence over a plain one. With neither, CreateVariant gets null and
  // next becomes null.
  next = CreateVariant(gated ? gated : plain);
  return next;
}

}  // namespace riposte
