// The stat and item side of a loadout: effective stats from base stats, items, effects and the
// rules' global tables; the effect list of items and owned records; equipping set-up grants.
#include <algorithm>
#include <cmath>

#include "content/items/shop_item.h"
#include "content/rules/stat_table.h"
#include "fight/loadout/fighter_loadout.h"
#include "fight/loadout/loadout_effects.h"
#include "fight/loadout/loadout_sources.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"

namespace riposte {

namespace {

// Lookups of a loadout's tables: scaled (the stat curve) and without redirect.
bool Lookup(const std::shared_ptr<StatTable>& table, const std::string& key, int32_t& value) {
  // A loadout without a table answers like one whose table lacks the key.
  return table && table->Apply(key, value, true, false);
}

// Adds in float and cuts towards zero: 2.7 and 10 give 12.7, stored as 12. A NaN or infinite bonus
// leaves v as it was. The range tests come before the cast because converting a float outside the
// int32 range is undefined; 2147483647.0f itself rounds up to 2147483648, hence the >=.
int32_t TruncSum(float x, int32_t v) {
  const float sum = x + static_cast<float>(v);
  if (!std::isfinite(sum)) return v;
  if (sum >= 2147483647.0f) return INT32_MAX;
  if (sum <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(sum);
}

}  // namespace

// Looks up into a local, so the caller's value is untouched when the stat is missing.
bool FighterLoadout::TryGetStatValue(const std::string& key, int32_t& value) const {
  int32_t v = 0;
  if (!Lookup(stats, key, v)) return false;
  value = v;
  return true;
}

void FighterLoadout::SetStatValue(const std::string& key, int32_t value) {
  if (!stats) stats = std::make_shared<StatTable>();
  stats->Set(key, value, false);
}

// A missing stat gives kLowestFloat, not 0, so it loses a comparison for the maximum. Callers for
// whom absence is normal should use TryGetStatValue, which does not log.
float FighterLoadout::GetStat(const std::string& key) const {
  int32_t value = 0;
  if (TryGetStatValue(key, value)) return static_cast<float>(value);
  Log::ErrorFormat("loadout: no stat {0}", key);
  return kLowestFloat;
}

// Unknown keys are passed over without a message. The error is logged only when no key gave a
// value, and an empty key list counts as that case.
float FighterLoadout::GetMaxStat(const std::vector<std::string>& keys) const {
  float best = kLowestFloat;
  for (const auto& key : keys) {
    int32_t value = 0;
    if (TryGetStatValue(key, value)) best = std::max(best, static_cast<float>(value));
  }
  if (best == kLowestFloat) Log::Error("loadout: none of the stats is known");
  return best;
}

// The addend goes on before the comparison: a stat of 10 with 5 beats a stat of 12 with 0. An
// unknown stat is logged by GetStat, and an empty pair list returns kLowestFloat without a
// message.
float FighterLoadout::GetMaxWeightedStat(const std::vector<StatPair>& pairs, const FighterLoadout& loadout) {
  float best = kLowestFloat;
  for (const auto& pair : pairs) best = std::max(best, loadout.GetStat(pair.First) + pair.Second);
  return best;
}

void FighterLoadout::RefreshItems() {
  modelNames.clear();
  // Empty slots and items without a resource name add nothing here, while the loop over extraItems
  // adds one name per entry, even for a null item.
  for (const ShopItemPtr* slot : {&slotA, &slotB, &slotC, &slotD}) {
    if (*slot && !(*slot)->ResourceName.empty()) modelNames.push_back(MakeModelName((*slot)->ResourceName));
  }
  for (const ShopItemPtr& item : extraItems) {
    modelNames.push_back(MakeModelName(item ? item->ResourceName : std::string()));
  }
}

// Recomputes the stats table from nothing, so values written by SetStatValue or AddStatBonuses are
// lost and bonuses must be added afterwards. Effects are read from effectsA, so RebuildEffects has
// to run first when items or effects have changed.
void FighterLoadout::RefreshStats() {
  if (!stats) stats = std::make_shared<StatTable>();
  stats->Clear();
  // Collected once for the whole pass, so the list is not built again for each stat.
  const std::vector<ShopItemPtr> items = GetItems();
  const LoadoutSources& sources = LoadoutSources::Get();
  const StatTable* flat = sources.flatBonusTable();
  const StatTable* perLevel = sources.perLevelTable();
  for (const StatDescriptor& descriptor : sources.statDescriptors()) {
    const std::string& key = descriptor.name;
    int32_t value = 0;
    // A base stat is final: items, effects and both global tables are left out for that key.
    if (Lookup(baseStats, key, value)) {
      stats->Set(key, value, true);
      continue;
    }
    bool found = false;
    int32_t sum = SumItemStat(key, items, found) + SumEffectStat(key, found);
    if (flat != nullptr && flat->Apply(key, value, true, false)) {
      found = true;
      sum += value;
    }
    if (perLevel != nullptr && perLevel->Apply(key, value, true, false)) {
      found = true;
      // The per-level value is multiplied by the level. With 10 from items, 5 from effects, a flat
      // 3 and 2 per level at level 4, the stat becomes 10 + 5 + 3 + 8 = 26.
      sum += value * level;
    }
    // The test is on found, not on the sum, so contributions that cancel out to 0 are still
    // stored. A stat nobody supplies stays absent unless its descriptor asks for it, in which case
    // it is stored as 0.
    if (found || !descriptor.onlyWhenPresent) stats->Set(key, sum, true);
  }
}

// Gathers the three effect lists first, then the effects of each item. The list shares its effect
// objects with the items, so the special mark set here is also visible through them, although the
// method is const.
std::vector<EffectPtr> FighterLoadout::CollectEffects() const {
  std::vector<EffectPtr> list;
  list.insert(list.end(), effectsA.begin(), effectsA.end());
  list.insert(list.end(), effectsB.begin(), effectsB.end());
  list.insert(list.end(), effectsC.begin(), effectsC.end());
  const LoadoutSources& sources = LoadoutSources::Get();
  for (const ShopItemPtr& item : GetItems()) {
    if (!item) continue;
    const bool special = item->GetSlotKey() == loadout_names::kSlotB;
    for (const EffectPtr& effect : item->FightDefinitions) {
      if (!effect) continue;
      loadout_effects::SetSpecial(*effect, special);
      list.push_back(effect);
    }
    // Owned records count only on the player's side and only for items the profile owns. An item
    // granted by the fight brings just its own definitions, even if the player owns the same one.
    if (!isPlayer || item->GrantedByFight || !sources.ownsItem(*item)) continue;
    for (const EffectPtr& effect : sources.ownedEffects(*item)) {
      if (!effect) continue;
      // An always active effect is taken from an item in any slot. Others need the item to be in
      // the kSlotB slot and acceptsEffect to agree.
      if (loadout_effects::IsAlwaysActive(*effect) || (special && sources.acceptsEffect(*effect))) {
        loadout_effects::SetSpecial(*effect, special);
        list.push_back(effect);
      }
    }
  }
  RemoveExcludedEffects(list, excludedEffects);
  return list;
}

// effectsA must be emptied before collecting, because CollectEffects starts with its contents and
// each rebuild would add the item effects again. Effects from effectsB and effectsC end up in
// effectsA too, which is the list SumEffectStat and the activation methods read.
void FighterLoadout::RebuildEffects() {
  effectsA.clear();
  auto collected = CollectEffects();
  effectsA.insert(effectsA.end(), collected.begin(), collected.end());
  RemoveExcludedEffects(effectsA, excludedEffects);
}

int32_t FighterLoadout::SumItemStat(const std::string& key, bool& found) const {
  return SumItemStat(key, GetItems(), found);
}

// Sets found when an item has the stat but does not clear it, so one flag can be carried through
// several sums. The caller must start it at false.
int32_t FighterLoadout::SumItemStat(const std::string& key, const std::vector<ShopItemPtr>& items, bool& found) {
  int32_t sum = 0;
  for (const ShopItemPtr& item : items) {
    int32_t value = 0;
    if (item && item->Stats.Apply(key, value, true, false)) {
      sum += value;
      found = true;
    }
  }
  return sum;
}

int32_t FighterLoadout::SumEffectStat(const std::string& key, bool& found) const {
  int32_t sum = 0;
  for (const EffectPtr& effect : effectsA) {
    const StatTable* table = effect ? loadout_effects::StatsOf(*effect) : nullptr;
    int32_t value = 0;
    if (table != nullptr && table->Apply(key, value, true, false)) {
      sum += value;
      found = true;
    }
  }
  return sum;
}

void FighterLoadout::RemoveExcludedEffects(std::vector<EffectPtr>& effects, const std::vector<std::string>& names) {
  for (const auto& name : names) {
    // Runs from the back, so an erase moves only elements already checked and the remaining
    // indexes stay valid. Null entries are kept.
    for (size_t i = effects.size(); i-- > 0;) {
      if (effects[i] && MatchesName(*effects[i], name)) effects.erase(effects.begin() + static_cast<long>(i));
    }
  }
}

// An empty name matches every effect, so an empty entry in the exclusion list removes all non-null
// effects.
bool FighterLoadout::MatchesName(const ItemDefinition& effect, const std::string& name) {
  return name.empty() || loadout_effects::HasName(effect, name);
}

// Raises only stats that already exist. Each pair is truncated on its own: two pairs of 0.5 for a
// stat that reads 10 give 10.5, cut to 10, both times, so fractions do not add up across pairs.
void FighterLoadout::AddStatBonuses(const std::vector<StatPair>& pairs) {
  for (const auto& pair : pairs) {
    int32_t value = 0;
    if (TryGetStatValue(pair.First, value)) SetStatValue(pair.First, TruncSum(pair.Second, value));
  }
}

bool FighterLoadout::HasItemWithId(const std::string& id) const {
  for (const ShopItemPtr& item : GetItems()) {
    if (item && item->Id == id) return true;
  }
  return false;
}

std::string FighterLoadout::GetSlotIdForStat(const std::string& statKey) const {
  ShopItemPtr item = GetSlotForStat(statKey);
  return item ? item->Id : std::string();
}

// Puts on the granted items in entry order. A level of 0 or below turns the level filter off. An
// entry that cannot be used is passed over and the rest still go on.
void FighterLoadout::EquipFromEntries(const std::vector<ItemGrantPtr>& entries, bool skipFlagged, int lvl) {
  const LoadoutSources& sources = LoadoutSources::Get();
  for (const ItemGrantPtr& entry : entries) {
    if (!entry) continue;
    if (lvl > 0 && !entry->AppliesAtLevel(lvl)) continue;
    const std::string* owned = entry->OwnedItemId();
    if (owned == nullptr) {
      Log::Error("loadout: an item grant without an item record");
      continue;
    }
    const std::string& id = *owned;
    if (id.empty()) continue;
    // The owned item takes precedence over the catalogue's, so a grant uses the player's own
    // record of it when there is one.
    ShopItemPtr definition = sources.ownedItem(id);
    if (!definition) {
      definition = sources.catalogItem(id);
      if (!definition) {
        Log::ErrorFormat("loadout: no item {0} to grant", id);
        continue;
      }
    }
    if (!sources.ownsItem(*definition) && !entry->UseUnowned()) continue;
    if (skipFlagged && entry->SkipWhenFlagged()) continue;
    // The flag goes on a new instance, not on the inventory or catalogue object. It makes
    // CollectEffects leave out the owned effects of this item.
    ShopItemPtr instance = definition->NewInstance();
    instance->GrantedByFight = true;
    SetSlotItem(definition->GetSlotKey(), instance);
  }
}

// An empty slot answers false, the same as a slot holding the default item.
bool FighterLoadout::IsSlotENonDefault() const {
  return slotE && slotE->Id != LoadoutSources::Get().defaultItemId(loadout_names::kSlotE);
}

bool FighterLoadout::IsSlotFNonDefault() const {
  return slotF && slotF->Id != LoadoutSources::Get().defaultItemId(loadout_names::kSlotF);
}

// Relies on the special marks CollectEffects sets, so it belongs after RebuildEffects. The effect
// objects are shared with the items, which see the change as well.
void FighterLoadout::DisableSpecialEffects() {
  for (const EffectPtr& effect : effectsA) {
    if (effect && loadout_effects::IsSpecial(*effect)) loadout_effects::SetActive(*effect, false);
  }
}

// Switches on every effect in effectsA, special ones included. It does not remember which were off
// before DisableSpecialEffects or DeactivateEntries.
void FighterLoadout::EnableEffects() {
  for (const EffectPtr& effect : effectsA) {
    if (effect) loadout_effects::SetActive(*effect, true);
  }
}

void FighterLoadout::DeactivateEntries() {
  for (const EffectPtr& effect : effectsA) {
    if (effect && loadout_effects::IsActive(*effect)) loadout_effects::SetActive(*effect, false);
  }
}

void FighterLoadout::PutOn(const std::string& category, ShopItemPtr item) { SetSlotItem(category, std::move(item)); }

// Empties every listed slot that holds the id instead of stopping at the first. Entries in
// extraItems are not searched, and stats, effects and model names stay as they were until they are
// refreshed.
bool FighterLoadout::RemoveItemById(const std::string& id) {
  bool removed = false;
  for (ShopItemPtr* slot : {&slotA, &slotB, &slotC, &slotD, &slotE, &slotF, &slotExtra}) {
    if (*slot && (*slot)->Id == id) {
      *slot = nullptr;
      removed = true;
    }
  }
  return removed;
}

void FighterLoadout::DescribeStats() const {
  using namespace loadout_names;
  for (const char* key : {kStat1, kStat2, kStat3, kStat4, kStat5, kStat6, kStat7}) {
    // Goes through GetStat, so an absent stat logs an error and then prints as kLowestFloat.
    Log::InfoFormat("loadout stat {0}: {1}", key, GetStat(key));
  }
}

std::string FighterLoadout::ToString() const {
  return "loadout(" + definitionId + ", level " + engine::FormatInt(level) + ", " + engine::FormatInt(auxInt5) +
         ", " + engine::FormatFloat(auxFloat3) + ", " + engine::FormatFloat(auxFloat5) + ", " + textA + ", " + textB +
         ", " + engine::FormatInt(auxValue) + ")";
}

}  // namespace riposte
