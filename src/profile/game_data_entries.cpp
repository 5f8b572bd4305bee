// Entry groups, typed entries and fight set-ups from the definitions documents, their links to
// the profile's saved states and progress records, and the set-up registry.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "content/config/fight_modifier_factory.h"
#include "content/rules/reward_bundle.h"
#include "content/rules/rule_state.h"
#include "data/xml_ext.h"
#include "fight/fight_game_hosts.h"
#include "fight/runtime/raid_fight_setup.h"
#include "foundation/log.h"
#include "profile/definition_names.h"
#include "profile/entry_group.h"
#include "profile/game_data.h"
#include "profile/map_node.h"
#include "profile/player_profile.h"
#include "profile/progress_record.h"
#include "profile/raid_node.h"
#include "profile/sequential_map_node.h"
#include "profile/setup_links.h"
#include "profile/timed_entry.h"

namespace riposte {
namespace {

namespace n = definition_names;

// An inherited value: missing or empty takes the enclosing record's.
std::uint32_t Inherited(pugi::xml_node e, const char* name, std::uint32_t outer) {
  // With an outer value of 5, a missing or empty attribute gives 5 and "8" gives 8.
  auto a = e.attribute(name);
  if (!a || a.value()[0] == '\0') return outer;
  return XmlExt::GetUInt(a, outer);
}

// Limits instead of cutting off: 70000 becomes 65535, where a plain cast would wrap it to 4464.
std::uint16_t Clamp16(std::uint32_t value) {
  return static_cast<std::uint16_t>(std::min<std::uint32_t>(value, 0xFFFFu));
}

// An attribute that is present but empty counts as missing and takes the fallback.
std::string TextOr(pugi::xml_node e, const char* name, std::string_view fallback) {
  auto a = e.attribute(name);
  if (!a || a.value()[0] == '\0') return std::string(fallback);
  return a.value();
}

// The game state's side of the map nodes: the fight reader and the registry are GameData's.
class GameDataNodeHost : public MapNodeHost {
 public:
  // Builds a set-up for the node and fills it, without registering it; that is the separate
  // RegisterFight step.
  FightSetupPtr ReadFight(pugi::xml_node element, const MapNode& node) override {
    FightSetupPtr setup = GameData::MakeSetup(node.GetType());
    // The set-up needs a shared pointer to its non-const owner, hence the cast. The node must
    // already be owned by a shared_ptr, or shared_from_this throws.
    auto entry = std::static_pointer_cast<MapNode>(
        const_cast<MapNode&>(node).shared_from_this());
    GameData::Instance().ReadFightSetup(*setup, element, node.GetType(),
                                        node.GetFightTextDefault(), node.GetFightTextDefault2(),
                                        entry);
    return setup;
  }
  void RegisterFight(const FightSetupPtr& fight) override {
    GameData::Instance().RegisterSetup(fight);
  }
  void UnregisterFight(const FightSetupPtr& fight) override {
    GameData::Instance().UnregisterSetup(fight);
  }
  const std::vector<FightSetupPtr>& LiveFights() const override {
    return GameData::Instance().Setups();
  }
  // Does nothing without a profile or for a fight without a key, which LinkSetupRecord assigns.
  void BookResult(FightSetup& fight, bool won) override {
    const auto& profile = GameData::Profile();
    if (!profile || !fight.key) return;
    // A win marks the record as completed, a loss only looks it up and then marks it as opened.
    auto record = won ? profile->MarkRecordCompleted(*fight.key) : profile->FindRecordByKey(*fight.key);
    if (!won) profile->MarkRecordOpened(*fight.key);
    // Searched once more because the marking above may have added the record. If there is still
    // none, the result is not booked.
    if (!record) record = profile->FindRecordByKey(*fight.key);
    if (!record) return;
    // The record keeps the player's level at the time of the result, after a loss as well as a
    // win.
    record->SetLevel(profile->GetLevel());
    SetSetupRecord(fight, record);
  }
  void RequestSave() override {
    if (const auto& profile = GameData::Profile()) profile->RequestSave(false);
  }
  int32_t TypeCode(std::string_view typeName) const override {
    return GameData::Instance().GetItemTypeCode(typeName);
  }
};

}  // namespace

// The class must match the type: ReadSetupPreparations refuses raid parameters for a set-up that
// is not a RaidFightSetup.
FightSetupPtr GameData::MakeSetup(std::int32_t entryType) {
  // A raid entry's set-ups are raid boss rounds.
  if (entryType == 21) return std::make_shared<RaidFightSetup>();
  return std::make_shared<FightSetup>();
}

void GameData::InstallNodeHost() {
  // The host has no state of its own and passes each call on to the GameData instance or its
  // profile.
  MapNodeHost::Install(std::make_shared<GameDataNodeHost>());
  // Set-ups wait on their saved records.
  FightGameHosts::Modify(
      [](FightGameHosts& hosts) { hosts.setup.secondsUntilReady = &SecondsUntilSetupReady; });
}

// Creates the entries without their set-ups; ReadRecordGroups is the counterpart that reads them
// too.
std::vector<EntryGroupPtr> GameData::ReadEntryGroups(pugi::xml_node element) {
  std::vector<EntryGroupPtr> groups;
  for (pugi::xml_node child : element.children()) {
    if (child.type() != pugi::node_element) continue;
    if (groups.size() >= kMaxChildren) {
      Log::Error("Too many entry groups; the rest is ignored");
      break;
    }
    groups.push_back(ReadEntryGroup(child, false));
  }
  return groups;
}

// Takes each entry through a fixed sequence: create, link to the saved state, OnLoaded, draw for a
// series, then unlock.
EntryGroupPtr GameData::ReadEntryGroup(pugi::xml_node element, bool withSetups) {
  // The count attribute is reduced to 0 or 1. The two level bounds also serve as defaults for
  // entries that give none of their own.
  auto group = std::make_shared<EntryGroup>(
      XmlExt::GetString(element, n::kName, ""),
      XmlExt::GetString(element, n::kGroupTitle, ""),
      XmlExt::GetInt(element, n::kGroupCount, 0) > 0 ? 1 : 0, EntryGroup::kOpen, 0,
      static_cast<std::int32_t>(Clamp16(XmlExt::GetUInt(element, n::kMinLevel, 0))),
      static_cast<std::int32_t>(Clamp16(XmlExt::GetUInt(element, n::kMaxLevel, 0))));
  const auto& profile = Profile();
  for (pugi::xml_node child : element.children()) {
    if (child.type() != pugi::node_element) continue;
    if (group->Entries.size() >= kMaxChildren) {
      Log::ErrorFormat("Group {0} has too many entries; the rest is ignored", group->Name);
      break;
    }
    auto entry = CreateEntry(child, group, withSetups);
    // Has to come before OnLoaded and RefreshType, so that both find the saved state in place.
    LinkEntryRecord(entry);
    entry->OnLoaded();
    // A series draws its stages' opponents and items once its saved state is linked.
    if (auto* series = dynamic_cast<FightSeriesEntry*>(entry.get()); series && series->HasDraw()) {
      series->RefreshType();
    }
    // Entries of type 21 are always unlocked. Others are unlocked when the profile has an entry
    // under the group's name and the entry's id, with the third part of the key left empty.
    const bool known = entry->GetType() == 21 ||
                       (profile && profile->HasEntry(TextKey(group->Name, entry->GetId(), "")));
    entry->SetUnlocked(known);
    group->Entries.push_back(entry);
  }
  return group;
}

// Reads the attributes shared by all entry types, picks the class by the type's code and enters
// the result in definitions_.entries. A null group is allowed and gives level defaults of 0.
std::shared_ptr<ItemEntry> GameData::CreateEntry(pugi::xml_node e, const EntryGroupPtr& group,
                                                 bool withSetups) {
  const std::string type = XmlExt::GetString(e, n::kEntryType, "");
  std::string id = XmlExt::GetString(e, n::kName, "");
  std::string text1 = TextOr(e, n::kEntryText1, n::kEntryText1Default);
  std::string text2 = XmlExt::GetString(e, n::kEntryText2, "");
  std::string text3 = XmlExt::GetString(e, n::kEntryText3, "");
  // The entry's own value comes first, then the group's, then 0. An entry without a minimum in a
  // group with minimum 10 gets 10.
  const std::uint16_t minLevel = Clamp16(Inherited(e, n::kMinLevel, group ? group->MinLevel : 0));
  const std::uint16_t maxLevel = Clamp16(Inherited(e, n::kMaxLevel, group ? group->MaxLevel : 0));
  const float x = static_cast<float>(XmlExt::GetInt(e, n::kEntryX, 0));
  const float y = static_cast<float>(XmlExt::GetInt(e, n::kEntryY, 0));
  std::string text4 = XmlExt::GetString(e, n::kEntryText4, "");
  std::string text5 = XmlExt::GetString(e, n::kEntryText5, "");
  std::string setupText1 = XmlExt::GetString(e, n::kSetupText1, RuleState::GetDefaultLoadoutText());
  std::string setupText2 = XmlExt::GetString(e, n::kSetupText2, "");
  std::string text6 = XmlExt::GetString(e, n::kEntryText6, "");
  std::string text7 = XmlExt::GetString(e, n::kEntryText7, "");

  std::shared_ptr<ItemEntry> entry;
  const std::int32_t code = GetItemTypeCode(type);
// Keeps the long argument list identical for all classes. It moves the strings out, so it may be
// expanded on only one path per call, as the cases of the switch ensure.
#define RIPOSTE_ENTRY_ARGS                                                                    \
  type, std::move(id), std::move(text1), std::move(text2), std::move(text3), minLevel,        \
      maxLevel, x, y, std::move(text4), std::move(text5), std::move(setupText1),              \
      std::move(setupText2), std::move(text6), std::move(text7)
  switch (code) {
    case 7:
      entry = std::make_shared<TimedEntry>(RIPOSTE_ENTRY_ARGS);
      break;
    case 9:
      entry = std::make_shared<SequentialMapNode>(RIPOSTE_ENTRY_ARGS);
      break;
    case 10:
    case 11:
    case 20:
      entry = std::make_shared<ModifierMapNode>(RIPOSTE_ENTRY_ARGS);
      break;
    case 21: {
      auto raid = std::make_shared<RaidNode>(RIPOSTE_ENTRY_ARGS);
      // Raid settings come from the element directly and are read before the entry is handed to
      // anything else.
      raid->LoadSettings(e);
      entry = raid;
      break;
    }
    default:
      // Any code without a case of its own ends up as a plain MapNode, so an entry is created for
      // every type name.
      entry = std::make_shared<MapNode>(RIPOSTE_ENTRY_ARGS);
      break;
  }
#undef RIPOSTE_ENTRY_ARGS
  // Passed as a raw pointer, so the group must outlive the entry's use of it.
  if (group) entry->SetGroup(group.get(), group->Name);
  // Must precede ReadEntrySetups, which takes the element back out of the entry.
  entry->SetElement(e);
  if (auto* series = dynamic_cast<FightSeriesEntry*>(entry.get())) series->LoadTemplates(e);
  // ClearDefinitions goes through this list to unload the fights, so every created entry has to be
  // in it.
  definitions_.entries.push_back(entry);
  if (withSetups) ReadEntrySetups(entry);
  return entry;
}

// Compares the group and entry parts of each saved key and stops at the first match. Without a
// match the entry simply keeps no saved state.
void GameData::LinkEntryRecord(const std::shared_ptr<ItemEntry>& entry) {
  if (!entry) {
    Log::Error("An empty entry has no saved state to link");
    return;
  }
  const auto& profile = Profile();
  if (!profile) return;
  for (const auto& [keyText, state] : profile->GetEntries()) {
    TextKey key(keyText);
    if (key.GetFirst() == entry->GetGroupId() && key.GetSecond() == entry->GetId()) {
      // Linked both ways. The state gets a raw pointer to the entry and does not keep it alive.
      entry->SetProgress(state);
      state->SetEntry(entry.get());
      return;
    }
  }
}

// The index is the position among the set-up elements, and it identifies a fight within its entry.
void GameData::ReadEntrySetups(const std::shared_ptr<ItemEntry>& entry) {
  pugi::xml_node element = entry->GetElementHolder().GetElement();
  std::int32_t index = 0;
  for (pugi::xml_node child : element.children(n::kSetup)) {
    if (index >= static_cast<std::int32_t>(kMaxChildren)) {
      Log::ErrorFormat("Entry {0} has too many set-ups; the rest is ignored", entry->GetId());
      break;
    }
    // A fight that is already loaded is kept, but its index is still used up. With index 1 loaded
    // out of three, only 0 and 2 are read, and their numbers still match the file.
    if (entry->GetLoadedFights().end() !=
        std::find_if(entry->GetLoadedFights().begin(), entry->GetLoadedFights().end(),
                     [index](const FightSetupPtr& s) { return s->index == index; })) {
      ++index;
      continue;
    }
    FightSetupPtr setup = MakeSetup(entry->GetType());
    // Filled completely before it is added, so the entry never receives a half-read set-up.
    ReadFightSetup(*setup, child, entry->GetType(), entry->GetFightTextDefault(),
                   entry->GetFightTextDefault2(), entry);
    entry->AddFight(setup, index);
    ++index;
  }
}

// Parses an opponent on top of the definition it names. Without a base, or with an unknown one, it
// is read from its own element, so an opponent is returned either way.
LoadoutPtr GameData::ParseOpponent(pugi::xml_node child, std::string_view ownerId) {
  std::string_view baseName = child.attribute(n::kBase).value();
  DefinitionHolderPtr holder = baseName.empty() ? nullptr : FindDefinition(baseName);
  LoadoutPtr loadout;
  if (holder) {
    // A definition with parts keeps them: the fight entry draws from its pools.
    loadout = ParseRecord(child, holder->Record, true);
  } else {
    if (!baseName.empty()) Log::ErrorFormat("{0} names an unknown definition {1}", ownerId, baseName);
    loadout = ParseRecord(child, nullptr, true);
  }
  loadout->auxText = child.attribute(n::kLabel).value();
  loadout->auxInt2 = XmlExt::GetInt(child, n::kOrder, 0);
  // This is the opponent's own element, not a merged copy as for pool members. It is usable only
  // as long as the document it came from.
  loadout->sourceElement = child;
  loadout->hasSource = true;
  return loadout;
}

// Fills a set-up from its element. The entry may be null; the set-up then has no owner and its
// level bounds default to 0.
void GameData::ReadFightSetup(FightSetup& s, pugi::xml_node e, std::int32_t kind,
                              const std::string& default1, const std::string& default2,
                              const std::shared_ptr<ItemEntry>& entry) {
  // The same id attribute the node reads its fight ids from.
  s.id = XmlExt::GetString(e, map_node_names::kIdAttribute, "");
  // Only a first value: LinkSetupRecord replaces it with the full key of group, entry and set-up.
  s.keyText = s.id;
  s.SetKind(kind);
  s.auxValue = XmlExt::GetInt(e, n::kSetupValue1, 0);
  s.targetCount = XmlExt::GetInt(e, n::kSetupValue2, 0);
  // Costs 1 if the file says nothing; an explicit 0 is accepted.
  s.cost = XmlExt::GetInt(e, n::kSetupValue3, 1);
  if (s.cost < 0) {
    // A negative cost would give energy for starting the fight.
    Log::ErrorFormat("Fight {0} has a negative energy cost {1}; it costs 1", s.id, s.cost);
    s.cost = 1;
  }
  s.roundCount = XmlExt::GetInt(e, n::kSetupRounds, 2);
  s.roundSeconds = XmlExt::GetInt(e, n::kSetupRoundTime, 60);
  s.roundHeal = XmlExt::GetFloat(e, n::kSetupRoundHeal, FightSetup::kFullRoundHeal);
  // The check for a finite value is needed besides the comparison, because NaN <= 0 is false and
  // infinity is above 0.
  if (!std::isfinite(s.roundHeal) || s.roundHeal <= 0.0f) {
    // A round must not start with a fighter at no health.
    Log::ErrorFormat("Fight set-up {0}: roundHeal {1} is not above 0, full health used", s.id,
                     XmlExt::GetString(e, n::kSetupRoundHeal, ""));
    s.roundHeal = FightSetup::kFullRoundHeal;
  }
  // The defaults come from the entry, so a set-up that leaves out these texts takes over its
  // entry's.
  s.subtitle = XmlExt::GetString(e, n::kSetupText1, default1);
  s.textD = XmlExt::GetString(e, n::kSetupText2, default2);
  s.floatA = XmlExt::GetFloat(e, n::kSetupF1, -1.0f);
  s.floatB = XmlExt::GetFloat(e, n::kSetupF2, 1.0f);
  s.floatC = XmlExt::GetFloat(e, n::kSetupF3, -1.0f);
  s.title = XmlExt::GetString(e, n::kSetupItemText, "");
  s.flagA = XmlExt::GetBool(e, n::kSetupFlag, false);
  s.textE = XmlExt::GetString(e, n::kSetupText6, "");
  s.arenaTextA = XmlExt::GetString(e, n::kSetupArena, "");
  s.duration = XmlExt::GetLong(e, n::kSetupDuration, 0);
  // Fights of kind 0 and 18 do not count towards progress; all other kinds do.
  s.countsProgress = kind != 0 && kind != 18;
  // The 16 bits are stored in a signed field, so large levels look negative: 40000 is held as
  // -25536. Readers must cast to uint16_t first, as ReadSetupPreparations does.
  s.shortA = static_cast<std::int16_t>(
      Clamp16(Inherited(e, n::kMinLevel, entry ? entry->GetInheritedValue1() : 0)));
  s.shortB = static_cast<std::int16_t>(
      Clamp16(Inherited(e, n::kMaxLevel, entry ? entry->GetInheritedValue2() : 0)));
  if (entry) {
    s.owner = entry;
    s.entryType = entry->GetType();
  }

  std::size_t count = 0;
  for (pugi::xml_node child : e.child(n::kOpponents).children()) {
    if (child.type() != pugi::node_element) continue;
    if (++count > kMaxOpponents) {
      Log::ErrorFormat("Set-up {0} has more than {1} opponents; the rest is ignored", s.id,
                       kMaxOpponents);
      break;
    }
    s.AddOpponent(ParseOpponent(child, s.id));
  }

  // The counter starts again for each list, so every list has its own limit. Conditions beyond it
  // are dropped without a log entry.
  count = 0;
  for (pugi::xml_node child : e.child(n::kConditions).children()) {
    if (child.type() != pugi::node_element) continue;
    if (++count > kMaxChildren) break;
    // A condition that leaves out its kind and source becomes a comparison against the record.
    SetupCondition condition;
    condition.Kind = XmlExt::GetInt(child, n::kConditionKind, SetupCondition::kCompareKind);
    condition.Source = XmlExt::GetInt(child, n::kConditionSource, SetupCondition::kRecordSource);
    condition.Target = XmlExt::GetInt(child, n::kConditionTarget, 0);
    condition.Comparison = XmlExt::GetInt(child, n::kConditionCompare, 0);
    condition.SetKeyText(XmlExt::GetString(child, n::kConditionKey, ""));
    s.conditions.push_back(std::move(condition));
  }

  if (pugi::xml_node items = e.child(n::kItems)) {
    std::vector<FightModifierPtr> list;
    FightModifierFactory::LoadList(items, list);
    for (const auto& item : list) {
      // The loaded list may contain null items, which must not reach the set-up.
      if (item) s.AddEntry(item);
    }
  }

  // One reward set per stage; the exponents scale the file's amounts and factors by powers of ten.
  const int amountScale = std::clamp(XmlExt::GetInt(e, n::kAmountScale, 0), 0, kMaxRewardScale);
  // Both exponents are held between 0 and kMaxRewardScale, so a negative one counts as 0 and
  // leaves the amounts unscaled.
  const int factorScale = std::clamp(XmlExt::GetInt(e, n::kFactorScale, 0), 0, kMaxRewardScale);
  s.rewardWindow = XmlExt::GetString(e.child(n::kRewards), n::kWindowObject, "");
  count = 0;
  for (pugi::xml_node child : e.child(n::kRewards).children()) {
    if (child.type() != pugi::node_element) continue;
    if (++count > kMaxChildren) {
      Log::ErrorFormat("Set-up {0} has too many reward stages; the rest is ignored", s.id);
      break;
    }
    // The position in this list follows the order of the elements in the file, so reordering them
    // changes which stage gets which reward.
    s.stageRewardSets.push_back(std::make_shared<RewardSet>(child, amountScale, factorScale));
  }

  // Relies on shortA and shortB being set above, as the preparations take their level range from
  // them.
  ReadSetupPreparations(s, e, kind);
  // The tier values follow the player's level from here on (NotifyKeyedEntries).
  const auto& profile = Profile();
  // Comes last, when opponents, rewards and preparations are all in place. Without a profile the
  // level is taken as 0.
  s.UpdateLevel(profile ? profile->GetLevel() : 0);
}

// The same element means different things by kind: three factors and raid records for kind 21, a
// list of preparations for the others.
void GameData::ReadSetupPreparations(FightSetup& s, pugi::xml_node e, std::int32_t kind) {
  std::size_t count = 0;
  pugi::xml_node prep = e.child(n::kPrep);
  if (!prep) {
    Log::ErrorFormat("Set-up {0} has no preparations element", s.id);
    return;
  }
  if (kind == 21) {
    // Null if the set-up was not created by MakeSetup for a raid, in which case nothing is read.
    auto* raid = dynamic_cast<RaidFightSetup*>(&s);
    if (!raid) {
      Log::ErrorFormat("Set-up {0} of a raid is not a raid set-up; its parameters are not read", s.id);
      return;
    }
    RaidParameters parameters;
    parameters.first = XmlExt::GetFloat(prep, n::kRaidR1, 0.0f);
    parameters.second = XmlExt::GetFloat(prep, n::kRaidR2, 0.0f);
    parameters.third = XmlExt::GetFloat(prep, n::kRaidR3, 0.0f);
    count = 0;
    for (pugi::xml_node child : prep.children()) {
      if (child.type() != pugi::node_element) continue;
      if (++count > kMaxChildren) {
        Log::ErrorFormat("Set-up {0} has too many raid records; the rest is ignored", s.id);
        break;
      }
      parameters.AddRecord(std::make_shared<RaidRecord>(child));
    }
    // Handed over in one step after all records are collected, so the set-up does not see a
    // partial list.
    raid->SetRaidParameters(std::move(parameters));
    return;
  }
  // Undoes the signed storage: -25536 becomes 40000 again. A direct conversion to int32_t would
  // keep the minus sign.
  const int32_t minLevel = static_cast<std::uint16_t>(s.shortA);
  const int32_t maxLevel = static_cast<std::uint16_t>(s.shortB);
  count = 0;
  for (pugi::xml_node child : prep.children()) {
    if (child.type() != pugi::node_element) continue;
    if (++count > kMaxChildren) {
      Log::ErrorFormat("Set-up {0} has too many preparations; the rest is ignored", s.id);
      break;
    }
    s.AddPreparation(std::make_shared<FightPreparation>(child, minLevel, maxLevel));
  }
}

// Passes a new player level to all registered set-ups; does nothing while there is no game object.
void GameData::NotifyKeyedEntries(std::int32_t level) {
  if (!Exists()) return;
  // A copy: a set-up's update must not see the registry change under it.
  const std::vector<FightSetupPtr> setups = Instance().Setups();
  // The copied shared pointers also keep each set-up alive until the loop is done, even if an
  // update unregisters it. Null places left by UnregisterSetup are skipped.
  for (const auto& setup : setups) {
    if (setup) setup->UpdateLevel(level);
  }
}

// Registering the same set-up twice keeps a single place in the list, though its record is linked
// and evaluated again.
void GameData::RegisterSetup(const FightSetupPtr& setup) {
  auto& d = definitions_;
  // The size before the push is the index the set-up will get: with three in the list it is stored
  // as 3 and lands at 3.
  if (d.setup_positions.emplace(setup.get(), d.setups.size()).second) d.setups.push_back(setup);
  // Before the records are ready nothing is linked here; LoadLinkedRecords does it for all set-ups
  // at once.
  if (RecordsReady()) {
    LinkSetupRecord(*setup);
    EvaluateSetup(*setup);
  }
}

// Leaves an empty place in the list instead of closing the gap, so the stored positions of the
// other set-ups stay right and no search is needed.
void GameData::UnregisterSetup(const FightSetupPtr& setup) {
  // The record must not point at a set-up that may go.
  if (auto record = GetSetupRecord(*setup); record && record->GetSetup() == setup.get()) {
    record->SetSetup(nullptr);
  }
  auto& d = definitions_;
  const auto at = d.setup_positions.find(setup.get());
  // A set-up that is not registered, or no longer, ends here, so the hole is counted only once.
  if (at == d.setup_positions.end()) return;
  d.setups[at->second].reset();
  d.setup_positions.erase(at);
  ++d.setup_holes;
}

// Closes the holes and renumbers the rest: with A, null, B the position of B changes from 2 to 1.
// It must not run while something iterates over the list, since the elements move.
void GameData::CompactSetups() {
  auto& d = definitions_;
  if (d.setup_holes == 0) return;
  std::erase_if(d.setups, [](const FightSetupPtr& setup) { return !setup; });
  // Positions of removed set-ups were erased in UnregisterSetup, so overwriting the remaining ones
  // is enough.
  for (std::size_t i = 0; i < d.setups.size(); ++i) d.setup_positions[d.setups[i].get()] = i;
  d.setup_holes = 0;
}

// Builds the key from group, entry and set-up id, with empty parts if there is no owner. The key
// is set even without a profile or a saved record, because BookResult needs it to create or find
// the record later.
void GameData::LinkSetupRecord(FightSetup& setup) {
  auto entry = GetSetupOwner(setup);
  const std::string group = entry ? entry->GetGroupId() : std::string();
  const std::string entryId = entry ? entry->GetId() : std::string();
  setup.key = std::make_shared<TextKey>(group, entryId, setup.id);
  setup.keyText = setup.key->ToString();
  const auto& profile = Profile();
  if (!profile) return;
  // A set-up that has no saved record yet is left without one; BookResult links it after the first
  // result.
  if (auto record = profile->FindRecordByKey(*setup.key)) SetSetupRecord(setup, record);
}

}  // namespace riposte
