// Fight set-up states, group states and the queries over the three group lists.
#include <algorithm>
#include <optional>

#include "core/screens/screen_manager.h"
#include "core/services/game_content.h"
#include "data/content_service.h"
#include "fight/controller/fight_controller.h"
#include "fight/runtime/raid_fight_setup.h"
#include "foundation/log.h"
#include "profile/definition_names.h"
#include "profile/game_data.h"
#include "profile/map_node.h"
#include "profile/player_profile.h"
#include "profile/progress_record.h"
#include "profile/sequential_map_node.h"
#include "profile/setup_links.h"

namespace riposte {
namespace {

// The braces call all three getters before the walk starts, so a search may build the second list
// even when the match is in the first. The first match in list order wins.
template <typename Test>
EntryGroupPtr FindGroup(GameData& data, Test test) {
  for (auto* list : {&data.GetFirstGroups(), &data.GetSecondGroups(), &data.GetThirdGroups()}) {
    for (const auto& group : *list) {
      if (test(*group)) return group;
    }
  }
  return nullptr;
}

}  // namespace

std::vector<EntryGroupPtr>& GameData::GetFirstGroups() {
  return Instance().definitions_.first_groups;
}

// An empty list counts as not built yet, so a source that yields no groups is read again on each
// call.
std::vector<EntryGroupPtr>& GameData::GetSecondGroups() {
  auto& data = Instance();
  if (data.definitions_.second_groups.empty()) data.RebuildSecondGroups(true, true);
  return data.definitions_.second_groups;
}

std::vector<EntryGroupPtr>& GameData::GetThirdGroups() {
  return Instance().definitions_.third_groups;
}

EntryGroupPtr GameData::FindFlaggedGroup() {
  return FindGroup(Instance(), [](const EntryGroup& g) { return g.Flag != 0; });
}

EntryGroupPtr GameData::FindGroupByName(std::string_view name) {
  return FindGroup(Instance(), [name](const EntryGroup& g) { return g.Name == name; });
}

// Owners are compared by address, so an entry read anew does not match set-ups of its predecessor.
// A null entry gives an empty result.
std::vector<FightSetupPtr> GameData::GetSetupsOfEntry(const ItemEntry* entry) {
  std::vector<FightSetupPtr> result;
  for (const auto& setup : Instance().Setups()) {
    if (entry && GetSetupOwner(*setup).get() == entry) result.push_back(setup);
  }
  return result;
}

// The first part of the key names the group, the second the entry inside it; the third, the set-up
// id, plays no part here.
std::shared_ptr<ItemEntry> GameData::FindEntryForKey(const TextKey& key) {
  if (key.IsEmpty()) return nullptr;
  EntryGroupPtr group = FindGroupByName(key.GetFirst());
  if (!group) return nullptr;
  return group->FindEntry(key.GetSecond());
}

// Registered set-ups are tried first, by key prefix. With an empty third part the first one under
// that prefix answers; with a third part "b" only the one whose id is "b" does.
FightSetupPtr GameData::FindByKey(const TextKey& key) {
  if (key.IsEmpty()) return nullptr;
  const std::string prefix = key.GetPrefix();
  // The set-up id decides among the set-ups of one entry; without one the entry's first answers.
  for (const auto& setup : Instance().Setups()) {
    if (!setup->key || setup->key->GetPrefix() != prefix) continue;
    if (key.GetThird().empty() || setup->id == key.GetThird()) return setup;
  }
  // Reached when no registered set-up matched: the entry itself is asked, for its first fight or
  // for the one with the id.
  auto entry = FindEntryForKey(key);
  if (!entry) return nullptr;
  if (key.GetThird().empty()) return entry->GetFight(0);
  return entry->FindFightById(key.GetThird());
}

FightSetupPtr GameData::FindByKeyText(std::string_view text) { return FindByKey(TextKey(text)); }

// The current value c is on the left, the target t on the right. With both at 3, comparisons 0, 1
// and 4 hold while 2 and 3 fail. An unknown comparison is logged and passes, so it does not block
// a set-up.
bool GameData::CompareCondition(std::int32_t c, std::int32_t t, std::int32_t comparison) {
  switch (comparison) {
    case 0: return c >= t;
    case 1: return c <= t;
    case 2: return c > t;
    case 3: return c < t;
    case 4: return c == t;
    default:
      Log::ErrorFormat("Unknown set-up condition comparison {0}", comparison);
      return true;
  }
}

// An unknown kind passes outright, but an unknown source is still compared, with a current value
// of 0. A missing profile or record also counts as 0: under comparison 0 a target of 1 fails and a
// target of 0 holds.
bool GameData::CheckCondition(const SetupCondition& condition) {
  if (condition.Kind != SetupCondition::kCompareKind) {
    Log::ErrorFormat("Unknown set-up condition kind {0}", condition.Kind);
    return true;
  }
  std::int32_t current = 0;
  if (condition.Source == SetupCondition::kRecordSource) {
    const auto& profile = Profile();
    if (profile) {
      if (auto record = profile->FindRecordByKey(condition.Key)) current = record->GetOpenCount();
    }
  } else {
    Log::ErrorFormat("Unknown set-up condition source {0}", condition.Source);
  }
  return CompareCondition(current, condition.Target, condition.Comparison);
}

// All conditions must hold; an empty list is true, so a set-up without conditions gets state 2.
bool GameData::CheckConditions(const std::vector<SetupCondition>& conditions) {
  for (const auto& condition : conditions) {
    if (!CheckCondition(condition)) return false;
  }
  return true;
}

// State 1 means opened often enough, 2 that the conditions hold, 3 that they do not. With a target
// count of 3, an open count of 3 gives state 1, while 2 leaves the decision to the conditions. A
// target below 1, a missing record or kind 7 goes straight to the conditions.
void GameData::EvaluateSetup(FightSetup& setup) {
  const std::int32_t n = setup.targetCount;
  const auto record = GetSetupRecord(setup);
  const std::int32_t k = setup.GetKind();
  if (record && n >= 1 && k != 7) {
    if (k == 9) {
      // For kind 9 the sequential node's own rule replaces both the count and the conditions; with
      // any other owner the conditions decide.
      if (auto* node = dynamic_cast<SequentialMapNode*>(GetSetupOwner(setup).get())) {
        node->RefreshFightState(setup);
        return;
      }
    } else if (record->GetOpenCount() >= n) {
      // Kinds 10, 11 and 20 have no rule of their own: done is done.
      setup.state = 1;
      return;
    }
  }
  setup.state = CheckConditions(setup.conditions) ? 2 : 3;
}

void GameData::EvaluateAllSetups() {
  // A state rule may register set-ups: walk a copy.
  const auto setups = Setups();
  for (const auto& setup : setups) EvaluateSetup(*setup);
}

// Reads the members, not the getters: GetSecondGroups would start a rebuild on an empty list, and
// the rebuild itself calls this method.
void GameData::RefreshGroupStates() {
  for (auto* list : {&definitions_.first_groups, &definitions_.second_groups,
                     &definitions_.third_groups}) {
    for (const auto& group : *list) group->RefreshState();
  }
}

// Set-ups go first, so a group that looks at them while refreshing finds their new states.
void GameData::RefreshSetupStates() {
  auto& data = Instance();
  data.EvaluateAllSetups();
  data.RefreshGroupStates();
}

// The record is linked to the set-up before the refresh, because EvaluateSetup reads its open
// count through that link. The refresh runs even when nothing was marked, and the result is then
// null.
std::shared_ptr<ProgressRecord> GameData::MarkSetupRecord(FightSetup& setup, bool opened) {
  std::shared_ptr<ProgressRecord> record;
  const auto& profile = Profile();
  if (profile && setup.key) {
    if (opened) {
      profile->MarkRecordOpened(*setup.key);
      record = profile->FindRecordByKey(*setup.key);
    } else {
      record = profile->MarkRecordCompleted(*setup.key);
    }
    if (record) {
      record->SetLevel(profile->GetLevel());
      SetSetupRecord(setup, record);
    }
  }
  RefreshSetupStates();
  return record;
}

void GameData::RebuildSecondGroups(bool groups, bool extra) {
  (void)extra;
  if (!groups) return;
  // The definitions' own source comes first, then the online document served now, then the one
  // kept from an earlier read.
  pugi::xml_node definitions = definitions_.second_source;
  if (!definitions) {
    const auto content = GameContent::Service();
    std::shared_ptr<const pugi::xml_document> served = content ? content->GetOnlineGroups() : nullptr;
    // The document read before stays while its entries may still be held.
    if (served) definitions_.served_groups = served;
    if (definitions_.served_groups) definitions = definitions_.served_groups->document_element();
  }
  // The script context's fight key is empty while the groups are read anew.
  ScriptKeySwap swap;
  // A raid boss round being played keeps its parameters in the set-up read anew.
  std::optional<TextKey> raidKey;
  RaidParameters raidParameters;
  const ScreenManager* screens = ScreenManager::Existing();
  const int screen = screens ? screens->GetCurrentScreen() : 0;
  FightController* fight = FightController::Current();
  // Key and parameters are copied out by value, because the old groups and their fights are
  // dropped below.
  if ((screen == 2 || screen == 5) && fight && fight->GetSetupPtr() && fight->GetSetupPtr()->GetKind() == 21) {
    const auto* raid = dynamic_cast<const RaidFightSetup*>(fight->GetSetupPtr().get());
    if (raid && raid->key) {
      raidKey = *raid->key;
      raidParameters = raid->GetRaidParameters();
    }
  }
  // The flat entry list holds these entries too, so they are taken out of it before the groups go;
  // otherwise it would keep entries of groups that no longer exist.
  for (const auto& group : definitions_.second_groups) {
    for (const auto& entry : group->Entries) {
      entry->UnloadFights();
      auto& entries = definitions_.entries;
      entries.erase(std::remove(entries.begin(), entries.end(), entry), entries.end());
    }
  }
  definitions_.second_groups.clear();
  pugi::xml_node container = definitions.child(definition_names::kItemGroup)
                                 .child(definition_names::kRecords);
  // The old groups are already gone here, so a source without the container leaves the list empty.
  if (!container) return;
  for (pugi::xml_node child : container.children()) {
    if (child.type() != pugi::node_element) continue;
    // The limit counts groups read, not child nodes: text and comments were skipped before it.
    if (definitions_.second_groups.size() >= kMaxChildren) break;
    definitions_.second_groups.push_back(ReadEntryGroup(child, true));
  }
  RefreshGroupStates();
  if (!raidKey) return;
  FightSetupPtr found = FindByKey(*raidKey);
  auto* raid = dynamic_cast<RaidFightSetup*>(found.get());
  if (!raid) {
    Log::ErrorFormat("The raid set-up {0} is gone after the rebuild", raidKey->ToString());
    return;
  }
  // The parameters go in before the controller receives the set-up, so it does not get the freshly
  // read one without them.
  raid->SetRaidParameters(std::move(raidParameters));
  if (FightController* current = FightController::Current()) current->SetSetup(found);
}

}  // namespace riposte
