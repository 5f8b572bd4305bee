// The stat and item side of a loadout. The named stat table and the item and effect definitions
// are records of the game rules' data; until they are at hand here every table reads as empty.
#include <algorithm>

#include "fight/loadout/fighter_loadout.h"
#include "foundation/log.h"

namespace riposte {

bool FighterLoadout::TryGetStatValue(const std::string& key, int32_t& value) const {
  (void)key;
  value = 0;
  return false;
}

void FighterLoadout::SetStatValue(const std::string& key, int32_t value) { (void)key, (void)value; }

float FighterLoadout::GetStat(const std::string& key) const {
  int32_t value = 0;
  if (TryGetStatValue(key, value)) return static_cast<float>(value);
  Log::ErrorFormat("loadout: no stat {0}", key);
  return kLowestFloat;
}

float FighterLoadout::GetMaxStat(const std::vector<std::string>& keys) const {
  float best = kLowestFloat;
  for (const auto& key : keys) {
    int32_t value = 0;
    if (TryGetStatValue(key, value)) best = std::max(best, static_cast<float>(value));
  }
  if (best == kLowestFloat) Log::Error("loadout: none of the stats is known");
  return best;
}

float FighterLoadout::GetMaxWeightedStat(const std::vector<StatPair>& pairs, const FighterLoadout& loadout) {
  float best = kLowestFloat;
  for (const auto& pair : pairs) best = std::max(best, loadout.GetStat(pair.First) + pair.Second);
  return best;
}

void FighterLoadout::RefreshItems() { modelNames.clear(); }
void FighterLoadout::RefreshStats() {}
std::vector<EffectPtr> FighterLoadout::CollectEffects() const {
  std::vector<EffectPtr> list;
  list.insert(list.end(), effectsA.begin(), effectsA.end());
  list.insert(list.end(), effectsB.begin(), effectsB.end());
  list.insert(list.end(), effectsC.begin(), effectsC.end());
  RemoveExcludedEffects(list, excludedEffects);
  return list;
}

void FighterLoadout::RebuildEffects() {
  effectsA.clear();
  auto collected = CollectEffects();
  effectsA.insert(effectsA.end(), collected.begin(), collected.end());
  RemoveExcludedEffects(effectsA, excludedEffects);
}

int32_t FighterLoadout::SumItemStat(const std::string& key, bool& found) const {
  return SumItemStat(key, GetItems(), found);
}

int32_t FighterLoadout::SumItemStat(const std::string& key, const std::vector<ShopItemPtr>& items, bool& found) {
  (void)key, (void)items, (void)found;
  return 0;
}

int32_t FighterLoadout::SumEffectStat(const std::string& key, bool& found) const {
  (void)key, (void)found;
  return 0;
}

void FighterLoadout::RemoveExcludedEffects(std::vector<EffectPtr>& effects, const std::vector<std::string>& names) {
  for (const auto& name : names) {
    for (size_t i = effects.size(); i-- > 0;) {
      if (effects[i] && MatchesName(*effects[i], name)) effects.erase(effects.begin() + static_cast<long>(i));
    }
  }
}

bool FighterLoadout::MatchesName(const ItemDefinition& effect, const std::string& name) {
  (void)effect;
  return name.empty();
}

void FighterLoadout::AddStatBonuses(const std::vector<StatPair>& pairs) {
  for (const auto& pair : pairs) {
    int32_t value = 0;
    if (TryGetStatValue(pair.First, value)) {
      SetStatValue(pair.First, static_cast<int32_t>(pair.Second + static_cast<float>(value)));
    }
  }
}

bool FighterLoadout::HasItemWithId(const std::string& id) const {
  (void)id;
  return false;
}

std::string FighterLoadout::GetSlotIdForStat(const std::string& statKey) const {
  (void)statKey;
  return {};
}

void FighterLoadout::EquipFromEntries(const std::vector<ItemGrantPtr>& entries, bool skipFlagged, int lvl) {
  (void)entries, (void)skipFlagged, (void)lvl;
}

bool FighterLoadout::IsSlotENonDefault() const { return slotE != nullptr; }
bool FighterLoadout::IsSlotFNonDefault() const { return slotF != nullptr; }
void FighterLoadout::DisableSpecialEffects() {}
void FighterLoadout::EnableEffects() {}
void FighterLoadout::DeactivateEntries() {}

float FighterLoadout::SumOpponentStats(FighterLoadout& opponent, const std::vector<StatPair>& adjustments) {
  (void)opponent, (void)adjustments;
  return 0.0f;
}

void FighterLoadout::DescribeStats() const {
  using namespace loadout_names;
  for (const char* key : {kStat1, kStat2, kStat3, kStat4, kStat5, kStat6, kStat7}) {
    Log::InfoFormat("loadout stat {0}: {1}", key, GetStat(key));
  }
}

std::string FighterLoadout::ToString() const {
  return "loadout(" + definitionId + ", level " + std::to_string(level) + ")";
}

}  // namespace riposte
