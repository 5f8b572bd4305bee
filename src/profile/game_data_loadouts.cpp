// Loadout records from definition elements and from the player's user element, the merge of one
// loadout onto another and the loadout lists a fight draws from the pools.
#include <algorithm>
#include <array>
#include <set>
#include <string_view>

#include "content/rules/rule_names.h"
#include "content/items/shop_catalog.h"
#include "content/items/shop_item.h"
#include "content/rules/rule_state.h"
#include "content/rules/stat_table.h"
#include "data/game_constants.h"
#include "data/xml_ext.h"
#include "device/file_utils.h"
#include "foundation/log.h"
#include "profile/definition_names.h"
#include "profile/game_data.h"
#include "profile/map_node.h"
#include "profile/player_profile.h"
#include "profile/profile_hosts.h"

namespace riposte {
namespace {

namespace n = definition_names;

const GameData::EffectLookup& Effects() {
  return ProfileHosts::Current().effectLookup;
}

// The stats a definition may set, in the game rules' order; a stat with a curve definition is
// level-scaled.
const std::array<const char*, 6>& StatNames() {
  using namespace loadout_names;
  static const std::array<const char*, 6> names{kStat1, kStat2, kStat3, kStat4, kStat5, kStat6};
  return names;
}

bool IsLevelScaled(std::string_view stat) { return RuleState::FindStat(stat) != nullptr; }

// A missing attribute leaves the field alone, so a value cloned from the base survives; a present
// but empty one overwrites it with empty text.
void ReadText(pugi::xml_node e, const char* name, std::string& field) {
  if (auto a = e.attribute(name)) field = a.value();
}
void GameDataLoadoutsReadInt(pugi::xml_node e, const char* name, std::int32_t& field,
                             std::int32_t unreadable) {
  if (auto a = e.attribute(name)) field = XmlExt::GetInt(a, unreadable);
}
void ReadFloat(pugi::xml_node e, const char* name, float& field, float unreadable) {
  if (auto a = e.attribute(name)) field = XmlExt::GetFloat(a, unreadable);
}

// Effects are compared by pointer, so two separate objects with equal content both stay in the
// list. The order of first insertion is kept.
void AddUnique(std::vector<EffectPtr>& list, const EffectPtr& effect) {
  if (std::find(list.begin(), list.end(), effect) == list.end()) list.push_back(effect);
}
void AddUnique(std::vector<ShopItemPtr>& list, const ShopItemPtr& item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// Needs record.levelBonus set beforehand. An attribute replaces the stored stat: 7 with a bonus of
// 3 stores 10 for a scaled stat and 7 for another. Without the attribute, a definition adds its
// bonus to the scaled value inherited from the base, so bonuses add up along a chain of
// definitions, while a plain record leaves the stat untouched.
void ReadStats(FighterLoadout& record, pugi::xml_node e, bool definition) {
  if (!record.baseStats) record.baseStats = std::make_shared<StatTable>();
  for (const char* stat : StatNames()) {
    const bool scaled = IsLevelScaled(stat);
    if (auto a = e.attribute(stat)) {
      std::int32_t value = XmlExt::GetInt(a, 0);
      if (scaled) value += record.levelBonus;
      record.baseStats->Set(stat, value, false);
    } else if (definition) {
      std::int32_t value = 0;
      record.baseStats->Apply(stat, value, false, false);
      if (scaled) value += record.levelBonus;
      record.baseStats->Set(stat, value, false);
    }
  }
}

// An items element replaces the inherited extra items, but slots it does not mention keep theirs.
// An id takes precedence over the alternative key, which looks up an item the record itself
// already holds.
void ReadItems(FighterLoadout& record, pugi::xml_node items) {
  record.extraItems.clear();
  std::size_t count = 0;
  for (pugi::xml_node child : items.children()) {
    if (child.type() != pugi::node_element) continue;
    if (++count > GameData::kMaxChildren) {
      Log::Error("A loadout lists too many items; the rest is ignored");
      break;
    }
    auto id = child.attribute(n::kItemId);
    auto key = child.attribute(n::kItemAltKey);
    ShopItemPtr item;
    if (id) {
      item = ShopCatalog::Instance().FindById(id.value());
    } else if (key) {
      item = record.GetSlotItem(key.value(), {});
    }
    if (!item) {
      if (!record.auxText.empty()) {
        Log::ErrorFormat("Loadout item not found: id '{0}', key '{1}'", id.value(), key.value());
      }
      continue;
    }
    if (item->Category == n::kPlainItemKind) {
      record.extraItems.push_back(item);
    } else {
      record.SetSlotItem(item->Category, item);
    }
  }
}

// Adds to the effects already in the record instead of replacing them, and does nothing when no
// lookup is installed.
void ReadEffects(FighterLoadout& record, pugi::xml_node effects) {
  const auto& lookup = Effects();
  if (!lookup) return;
  std::size_t count = 0;
  for (pugi::xml_node child : effects.children()) {
    if (child.type() != pugi::node_element) continue;
    if (++count > GameData::kMaxChildren) break;
    EffectPtr effect = lookup(child.attribute(n::kEffectKey).value());
    if (!effect) continue;
    AddUnique(record.effectsA, effect);
  }
}

void ReadEquipment(FighterLoadout& record, pugi::xml_node e) {
  auto& catalog = ShopCatalog::Instance();
  ShopItemPtr* slots[] = {&record.slotA, &record.slotB, &record.slotC,
                          &record.slotD, &record.slotE, &record.slotF};
  // The slot array has to follow the order of n::kEquipment, which may name at most six
  // attributes. A present attribute overwrites the slot with whatever the catalog answers for the
  // id.
  for (std::size_t i = 0; i < n::kEquipment.size(); ++i) {
    if (auto a = e.attribute(n::kEquipment[i])) *slots[i] = catalog.FindById(a.value());
  }
  if (record.isPlayer) {
    if (auto a = e.attribute(n::kPlayerSlot)) record.slotExtra = catalog.FindById(a.value());
  }
  if (auto a = e.attribute(n::kExtraItem)) {
    if (auto item = catalog.FindById(a.value())) AddUnique(record.extraItems, item);
  }
}

}  // namespace

// Builds a record in layers: a copy of the base, then the attributes and children of the element
// on top. The level bonus has to be read before ReadStats, which adds it. With definition true,
// items and effects come from child elements; otherwise the equipment comes from attributes of the
// element itself.
LoadoutPtr GameData::ParseRecord(pugi::xml_node e, const LoadoutPtr& base, bool definition) {
  LoadoutPtr record = base ? base->Clone() : std::make_shared<FighterLoadout>();
  // A clone must not write into its base's stat table.
  record->baseStats = base && base->baseStats ? std::make_shared<StatTable>(*base->baseStats)
                                              : std::make_shared<StatTable>();
  if (base) record->tags = base->tags;
  FighterLoadout& r = *record;

  ReadText(e, n::kDisplayText, r.textD);
  GameDataLoadoutsReadInt(e, n::kFirstCount, r.auxCount, 0);
  if (auto a = e.attribute(n::kFirstSwitch)) r.flagA = XmlExt::GetInt(a, 0) > 0;
  ReadFloat(e, n::kFirstFactor, r.auxFloat4, 1.0f);
  ReadFloat(e, n::kSecondFactor, r.taggedDamageFactor, 1.0f);
  // The default decides what is inherited: a literal, as here, discards the base's value when the
  // attribute is missing, whereas passing the field itself, as for the level, keeps it.
  r.auxInt3 = XmlExt::GetInt(e, n::kKindNumber, 0);
  r.auxFloat = XmlExt::GetFloat(e, n::kBaseValue, 0.0f);
  r.level = XmlExt::GetInt(e, n::kLevel, r.level);
  r.auxInt5 = XmlExt::GetInt(e, n::kSecondCount, r.auxInt5);
  r.auxFloat3 = XmlExt::GetFloat(e, n::kThirdFactor, r.auxFloat3);
  r.auxFloat5 = XmlExt::GetFloat(e, n::kFourthFactor, r.auxFloat5);
  r.flagG = XmlExt::GetInt(e, n::kSecondSwitch, 0) > 0;
  r.levelBonus = XmlExt::GetInt(e, n::kStatBonus, 0);
  r.setupBonus = XmlExt::GetInt(e, n::kThirdCount, 0);
  r.flagB = XmlExt::GetBool(e, n::kThirdSwitch, false);

  ReadStats(r, e, definition);

  ReadText(e, n::kReference1, r.textA);
  ReadText(e, n::kReference2, r.textB);
  ReadText(e, n::kFighterName, r.textC);
  if (r.textC.empty()) r.textC = RuleState::GetFighterDefaultText();
  ReadFloat(e, n::kFifthFactor, r.auxFloat6, 0.5f);
  // The order has to match n::kValues and is not alphabetical: E and F come before C and D.
  // Reordering one list alone would store values in the wrong fallbacks.
  float* values[] = {&r.fallbackA, &r.fallbackB, &r.fallbackE,
                     &r.fallbackF, &r.fallbackC, &r.fallbackD};
  for (std::size_t i = 0; i < n::kValues.size(); ++i) ReadFloat(e, n::kValues[i], *values[i], 0.0f);

  std::size_t count = 0;
  for (pugi::xml_node zone : e.child(n::kHitZones).children()) {
    if (zone.type() != pugi::node_element) continue;
    if (++count > kMaxChildren) break;
    CurvePoint point;
    point.slope = XmlExt::GetFloat(zone, n::kZoneSlope, 0.0f);
    point.offset = XmlExt::GetFloat(zone, n::kZoneOffset, 0.0f);
    point.amount = XmlExt::GetInt(zone, n::kZoneAmount, 0);
    // A nonzero mode attribute stores 0, a zero one stores 1 and a missing one stores 2.
    if (auto mode = zone.attribute(n::kZoneMode)) {
      point.mode = XmlExt::GetInt(mode, 0) != 0 ? 0 : 1;
    } else {
      point.mode = 2;
    }
    r.curvePoints.push_back(point);
  }
  count = 0;
  for (pugi::xml_node part : e.child(n::kParts).children()) {
    if (part.type() != pugi::node_element) continue;
    if (++count > kMaxChildren) break;
    LoadoutTag tag;
    tag.id = part.attribute(n::kName).value();
    // These two switches choose how BuildLoadouts picks from the pool: first off takes members by
    // index, first alone picks at random, and both together draw from a deck.
    tag.first = XmlExt::GetBool(part, n::kKindNumber, false);
    tag.second = XmlExt::GetBool(part, n::kFirstSwitch, false);
    r.tags.push_back(std::move(tag));
  }
  if (auto extra = e.child(n::kExtra)) {
    r.bannerText = XmlExt::GetString(extra, n::kExtraText, "");
    r.bannerValue = XmlExt::GetInt(extra, n::kExtraNumber, 0);
  }

  if (definition) {
    if (auto items = e.child(n::kItems)) ReadItems(r, items);
    if (auto effects = e.child(n::kEffects)) ReadEffects(r, effects);
  } else {
    ReadEquipment(r, e);
  }

  // The style and the control it gives the fight.
  // A derived record without a style keeps its base's.
  if (auto a = e.attribute(n::kStyle)) {
    r.controlProfileName = a.value();
    if (const ControlProfile* profile = GameConstants::FindControlProfile(r.controlProfileName)) {
      if (profile->GetKind() == 1 || profile->GetKind() == 2) r.controlKind = profile->GetKind();
    }
  }
  // Only the presence of these attributes counts, so one with the value 0 has the same effect as
  // one with 1. The three flags are set afresh and do not come from the base.
  r.autoControl = !e.attribute(n::kPresenceA);
  r.flagF = !e.attribute(n::kPresenceB);
  r.inputControl = static_cast<bool>(e.attribute(n::kPresenceC));
  if (auto a = e.attribute(n::kMaxHealth)) {
    r.maxHealthBase = XmlExt::GetInt(a, r.maxHealthBase);
    // maxHealthBase keeps the number as read, while maxHealth is at least 1: an attribute of 0
    // gives 0 and 1.0.
    r.maxHealth = static_cast<float>(std::max(1, r.maxHealthBase));
  }
  if (auto a = e.attribute(n::kRaidHealth)) {
    r.raidValue = XmlExt::GetInt(a, r.raidValue);
    r.raidDivisor = r.raidValue;
  }
  if (auto a = e.attribute(n::kBody)) {
    if (FileUtils::IsPlainDataFileName(a.value())) {
      r.bodyFile = a.value();
    } else {
      Log::ErrorFormat("Loadout {0} names a body file outside the bodies folder",
                       e.attribute(n::kName).value());
    }
  }
  if (auto a = e.attribute(n::kName)) r.definitionId = a.value();
  // A record without level rules keeps its base's.
  if (e.child(rule_names::LevelRuleElement)) r.levelRules = LevelRule::ReadList(e);

  // Fight state is cleared so that a clone does not start with the base's health, counter or
  // defeat.
  r.flagC = false;
  r.defeated = false;
  r.counter = 0;
  r.roundStartHealth = 0.0f;
  r.health = 0.0f;
  if (!r.hasSource) {
    // The node is a handle into its XML document, not a copy, so the document has to outlive the
    // record: BuildLoadouts parses this element again.
    r.sourceElement = e;
    r.hasSource = true;
  }
  return record;
}

// Values of s win only where they are set. Outside the fallbacks, zero or empty text counts as not
// set, so s cannot reset such a field of t. Flags, tags, baseStats and the maximum health are not
// merged.
void GameData::MergeLoadout(FighterLoadout& t, const FighterLoadout& s) {
  if (s.auxInt != 0) t.auxInt = s.auxInt;
  if (s.auxInt2 != 0) t.auxInt2 = s.auxInt2;
  if (s.auxFloat != 0.0f) t.auxFloat = s.auxFloat;
  if (!s.textD.empty()) t.textD = s.textD;
  ShopItemPtr FighterLoadout::* slots[] = {&FighterLoadout::slotA, &FighterLoadout::slotB,
                                           &FighterLoadout::slotC, &FighterLoadout::slotD,
                                           &FighterLoadout::slotE, &FighterLoadout::slotF};
  for (auto slot : slots) {
    if (s.*slot) t.*slot = s.*slot;
  }
  for (const auto& item : s.extraItems) AddUnique(t.extraItems, item);
  if (t.isPlayer && s.isPlayer && s.slotExtra) t.slotExtra = s.slotExtra;
  if (s.auxInt3 != 0) t.auxInt3 = s.auxInt3;
  if (s.auxInt5 != 0) t.auxInt5 = s.auxInt5;
  if (s.levelBonus != 0) t.levelBonus = s.levelBonus;
  if (s.setupBonus != 0) t.setupBonus = s.setupBonus;
  if (s.auxFloat3 != 0.0f) t.auxFloat3 = s.auxFloat3;
  if (s.auxFloat5 != 0.0f) t.auxFloat5 = s.auxFloat5;
  if (!s.textA.empty()) t.textA = s.textA;
  if (!s.textB.empty()) t.textB = s.textB;
  if (!s.textC.empty()) t.textC = s.textC;
  for (const auto& e : s.effectsA) AddUnique(t.effectsA, e);
  for (const auto& e : s.effectsB) AddUnique(t.effectsB, e);
  for (const auto& e : s.effectsC) AddUnique(t.effectsC, e);
  // For the fallbacks -1 marks a value as not set, so a 0 in s does replace the value in t. Both
  // arrays keep the same order, which pairs source and target by index.
  const float FighterLoadout::* values[] = {&FighterLoadout::fallbackA, &FighterLoadout::fallbackB,
                                            &FighterLoadout::fallbackC, &FighterLoadout::fallbackD,
                                            &FighterLoadout::fallbackE, &FighterLoadout::fallbackF};
  float FighterLoadout::* targets[] = {&FighterLoadout::fallbackA, &FighterLoadout::fallbackB,
                                       &FighterLoadout::fallbackC, &FighterLoadout::fallbackD,
                                       &FighterLoadout::fallbackE, &FighterLoadout::fallbackF};
  for (std::size_t i = 0; i < 6; ++i) {
    if (s.*values[i] != -1.0f) t.*targets[i] = s.*values[i];
  }
  if (!s.controlProfileName.empty()) {
    t.controlProfileName = s.controlProfileName;
    t.controlKind = s.controlKind;
  }
  if (s.controlProfile) t.controlProfile = s.controlProfile;
  for (const auto& point : s.curvePoints) t.curvePoints.push_back(point);
  if (s.stats) {
    if (!t.stats) t.stats = std::make_shared<StatTable>();
    else t.stats = std::make_shared<StatTable>(*t.stats);
    // By now t has a table of its own, so these writes do not reach a loadout that shared the old
    // one. Stats for which Apply answers false keep the value of t.
    for (const char* stat : StatNames()) {
      std::int32_t value = 0;
      if (s.stats->Apply(stat, value, false, false)) t.stats->Set(stat, value, false);
    }
  }
  if (!s.bodyFile.empty()) t.bodyFile = s.bodyFile;
}

LoadoutPoolPtr GameData::FindLoadoutPool(std::string_view name) const {
  for (const auto& pool : definitions_.pools) {
    if (pool->Key == name) return pool;
  }
  return nullptr;
}

// Without parts it makes count clones of the definition. With parts, a round combines picks from
// the pools the parts name and then lays the definition over the result; a round without a pick
// adds nothing, so the list can be shorter than count.
std::vector<LoadoutPtr> GameData::BuildLoadouts(const FighterLoadout& definition,
                                                std::int32_t count) {
  std::vector<LoadoutPtr> result;
  if (!definition.tags.empty()) {
    std::vector<std::set<std::int32_t>> decks(definition.tags.size());
    std::int32_t drawn = 0;
    for (std::int32_t i = 0; i < count; ++i) {
      LoadoutPtr current;
      for (std::size_t j = 0; j < definition.tags.size(); ++j) {
        const LoadoutTag& part = definition.tags[j];
        LoadoutPoolPtr pool = FindLoadoutPool(part.id);
        if (!pool || pool->Count() == 0) continue;
        LoadoutPtr picked;
        if (!part.first) {
          const std::int32_t n = pool->Count();
          // Members are taken in turn and wrap around: a pool of 3 gives the indices 0, 1, 2, 0, 1
          // for the first five rounds.
          std::int32_t index = n == 0 ? i : (n == -1 ? 0 : i % n);
          if (index >= 0 && index < pool->Count()) picked = pool->Members[index];
        } else if (part.second) {
          picked = pool->DrawFromDeck(decks[j]);
          if (drawn < pool->Count() - 1) {
            ++drawn;
          } else {
            decks[j].clear();
            drawn = 0;
          }
        } else {
          picked = pool->RandomPick();
        }
        if (!picked) continue;
        if (!current) {
          // This is the pool's own object, not a copy, so it must not be written to. ParseRecord
          // and the code after the loop work on clones of it.
          current = picked;
        } else {
          current = ParseRecord(picked->sourceElement, current, true);
        }
      }
      if (!current) continue;
      LoadoutPtr loadout;
      // A definition whose element has the kBase attribute is merged as an already parsed record;
      // otherwise its element is parsed again on top of the picks. Merging skips zero values,
      // whereas parsing also resets fields whose default is a literal.
      if (definition.hasSource && definition.sourceElement.attribute(n::kBase)) {
        loadout = current->Clone();
        loadout->baseStats = current->baseStats ? std::make_shared<StatTable>(*current->baseStats)
                                                : std::make_shared<StatTable>();
        MergeLoadout(*loadout, definition);
      } else {
        loadout = ParseRecord(definition.sourceElement, current, true);
      }
      result.push_back(std::move(loadout));
    }
  } else {
    for (std::int32_t i = 0; i < count; ++i) result.push_back(definition.Clone());
  }
  // The list is never empty: a count of 0, or rounds without a pick, still gives one clone.
  if (result.empty()) result.push_back(definition.Clone());
  return result;
}

LoadoutPtr GameData::GetProfileLoadout() const {
  const auto& profile = Profile();
  return profile ? profile->GetLoadout() : nullptr;
}

bool GameData::ApplyRaidData(FighterLoadout& loadout) {
  // A copy: the hook may install another.
  const RaidDataHook hook = ProfileHosts::Current().raidData;
  return hook ? hook(loadout) : false;
}

std::vector<std::shared_ptr<ItemEntry>> GameData::GetKindSevenNodes() {
  std::vector<std::shared_ptr<ItemEntry>> nodes;
  for (const auto& entry : Entries()) {
    if (entry && entry->GetType() == kTimedFightType) nodes.push_back(entry);
  }
  return nodes;
}

void GameData::ApplyToKindSevenNodes(std::int64_t time) {
  for (const auto& node : GetKindSevenNodes()) node->ApplyToFightResults(time);
}

std::string& GameData::FightLabel() {
  // One string for the whole program, created empty on the first call. Callers get a reference
  // they can write through, so a change is seen by later callers.
  static std::string label;
  return label;
}

}  // namespace riposte
