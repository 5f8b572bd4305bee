/*
 * Builds the table of callbacks through which a loadout reaches inventory, catalogue, content and
 * rules. Defaults makes a full set of neutral answers, WithDefaults lays the functions a caller
 * supplies over it, and Get hands out the set held by the current FightGameHosts. Code that uses a
 * source calls it without testing it first, so an installed set needs a function in each member.
 */
#include "fight/loadout/loadout_sources.h"

#include "content/items/shop_item.h"
#include "content/rules/rule_state.h"
#include "content/rules/stat_table.h"
#include "fight/fight_game_hosts.h"
#include "fight/loadout/fighter_loadout.h"

namespace riposte {

namespace {

// Each default looks things up when it is called, not when it is made, so the rule state is read
// afresh on each call.
LoadoutSources Defaults() {
  LoadoutSources d;
  d.statDescriptors = [] {
    std::vector<StatDescriptor> list;
    using namespace loadout_names;
    // Skips empty names and names already listed. RefreshStats would otherwise work a repeated
    // stat out twice. The scan is linear, which is enough for a list of at most twelve entries.
    auto add = [&list](const std::string& key) {
      if (key.empty()) return;
      for (const StatDescriptor& d : list) {
        if (d.name == key) return;
      }
      list.push_back({key, true});
    };
    for (const char* key : {kStat1, kStat2, kStat3, kStat4, kStat5, kStat6, kStat7}) add(key);
    // The stats the rules' fight formulas read.
    add(RuleState::GetBlockDamageTable().stat);
    add(RuleState::GetCriticalDamageTable().stat);
    add(RuleState::GetPassiveHealthRule().stat);
    add(RuleState::GetLifeStealRule().stat);
    add(RuleState::GetDamageLevelStat());
    return list;
  };
  // Hands out the address of the rule state's own table, so the caller must not delete it or keep
  // it beyond the rule state's use.
  d.flatBonusTable = []() -> const StatTable* { return &RuleState::GetFlatStatTable(); };
  d.perLevelTable = []() -> const StatTable* { return &RuleState::GetPerLevelStatTable(); };
  d.ownsItem = [](const ShopItem&) { return false; };
  d.ownedItem = [](const std::string&) -> std::shared_ptr<ShopItem> { return nullptr; };
  d.ownedEffects = [](const ShopItem&) { return std::vector<std::shared_ptr<ItemDefinition>>{}; };
  d.acceptsEffect = [](const ItemDefinition&) { return true; };
  d.catalogItem = [](const std::string&) -> std::shared_ptr<ShopItem> { return nullptr; };
  d.defaultItemId = [](const std::string& key) { return RuleState::GetDefaultItem(key); };
  // The rating default ignores both loadouts, so both sides of a comparison get 0.
  d.rating = [](bool, const FighterLoadout&, const FighterLoadout&, const std::vector<ValueWithFloat<std::string>>&,
                const std::string&) { return 0.0f; };
  d.firstExtraItemId = [] { return std::string(); };
  d.secondExtraItemId = [] { return std::string(); };
  d.consumableCount = [](const std::string&) { return 0; };
  d.contentItemNumber = [](const std::string&) -> std::optional<float> { return std::nullopt; };
  d.contentItemEffects = [](const std::string&) -> std::optional<std::vector<std::shared_ptr<ItemDefinition>>> {
    return std::nullopt;
  };
  d.responseCurve = [](float) { return 1.0f; };
  d.variantBonusRange = [](const std::string&) -> std::optional<std::pair<int, int>> { return std::nullopt; };
  d.linkedLoadout = [](const std::string&) -> std::shared_ptr<FighterLoadout> { return nullptr; };
  return d;
}

// An empty std::function tests false, so a source the caller left unset keeps its default. A set
// one is moved out of the caller's struct.
template <class F>
void Take(F& into, F& from) {
  if (from) into = std::move(from);
}

}  // namespace

// The parameter is a by-value copy, so moving out of it leaves the caller's own object alone. A
// new member of LoadoutSources needs a line here and one in Defaults. Without the line here the
// installed function is dropped silently, and without a default an unset member stays empty and
// throws std::bad_function_call when used.
LoadoutSources LoadoutSources::WithDefaults(LoadoutSources s) {
  LoadoutSources c = Defaults();
  Take(c.statDescriptors, s.statDescriptors);
  Take(c.flatBonusTable, s.flatBonusTable);
  Take(c.perLevelTable, s.perLevelTable);
  Take(c.ownsItem, s.ownsItem);
  Take(c.ownedItem, s.ownedItem);
  Take(c.ownedEffects, s.ownedEffects);
  Take(c.acceptsEffect, s.acceptsEffect);
  Take(c.catalogItem, s.catalogItem);
  Take(c.defaultItemId, s.defaultItemId);
  Take(c.rating, s.rating);
  Take(c.firstExtraItemId, s.firstExtraItemId);
  Take(c.secondExtraItemId, s.secondExtraItemId);
  Take(c.linkedLoadout, s.linkedLoadout);
  Take(c.consumableCount, s.consumableCount);
  Take(c.contentItemNumber, s.contentItemNumber);
  Take(c.contentItemEffects, s.contentItemEffects);
  Take(c.responseCurve, s.responseCurve);
  Take(c.variantBonusRange, s.variantBonusRange);
  return c;
}

// The reference points into the current hosts, so fetch it again after the hosts change instead of
// storing it.
const LoadoutSources& LoadoutSources::Get() { return FightGameHosts::Current().loadout; }

void LoadoutSources::Reset() {
  FightGameHosts::Modify([](FightGameHosts& hosts) { hosts.loadout = {}; });
}

}  // namespace riposte
