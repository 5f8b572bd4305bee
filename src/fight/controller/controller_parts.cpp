// While a part is absent (null) every call answers the neutral value.
#include "fight/internal/controller/controller_parts.h"

#include <algorithm>
#include <memory>

#include "content/moves/move_data.h"
#include "fight/controller/fight_controller.h"
#include "fight/fighter/fighter.h"
#include "fight/runtime/rule_runtime.h"
#include "fight/selector/move_selector.h"
#include "fight/internal/tracking/fight_event_tracker.h"
#include "fight/tracking/fight_statistics.h"

namespace riposte {
namespace parts {

std::shared_ptr<RuleRuntime> MakeRules() { return std::make_shared<RuleRuntime>(); }
std::shared_ptr<MoveSelector> MakeSelector(FightController& controller) { (void)controller; return std::make_shared<MoveSelector>(); }
// The tracker is handed a bare pointer to the controller, so it must not use it after the
// controller is gone.
std::shared_ptr<FightEventTracker> MakeTracker(FightController& controller, FightSetup& setup) {
  return std::make_shared<FightEventTracker>(&controller, setup);
}
std::shared_ptr<FightStatistics> MakeStatistics() { return std::make_shared<FightStatistics>(); }
void RulesTick(RuleRuntime* rules) {
  if (rules) rules->Tick();
}
void RulesAfterTick(RuleRuntime* rules) {
  if (rules) rules->EndTick();
}
// The amount reaches the rules as a flag: 1 and 500 both arrive as true, and just 0 arrives as
// false.
void RulesFire(RuleRuntime* rules, Fighter& fighter, int32_t kind, int32_t amount) {
  if (rules) rules->Fire(fighter.AsSubject(), kind, amount != 0);
}
void RulesSetContextMove(RuleRuntime* rules, const MoveData* move) {
  if (rules) rules->GetContext().Set(rule_keys::kMove, move);
}
void RulesSetContextInt(RuleRuntime* rules, const std::string& key, int32_t value) {
  if (rules) rules->GetContext().Set(key, value);
}
void RulesRegisterFighter(RuleRuntime* rules, Fighter& fighter) {
  if (rules) rules->RegisterFighter(fighter.AsSubject());
}
void RulesRemoveFighter(RuleRuntime* rules, Fighter& fighter) {
  if (rules) rules->RemoveFighter(fighter.AsSubject());
}
void RulesClear(RuleRuntime* rules) {
  if (rules) rules->ClearRuleSets();
}
void RulesClearActive(RuleRuntime* rules) {
  if (rules) rules->StopAll();
}
void RulesResetRound(RuleRuntime* rules) { (void)rules;  }
// Turns the shared fighter list into the plain subject pointers the runtime takes. Empty slots are
// skipped, as AsSubject cannot be called through a null pointer; with no fighters the runtime
// still gets its reset, with an empty list.
void RulesResetForRound(RuleRuntime* rules, const std::vector<std::shared_ptr<Fighter>>& fighters) {
  if (!rules) return;
  std::vector<const RuleSubject*> subjects;
  for (const auto& f : fighters) {
    if (f) subjects.push_back(f->AsSubject());
  }
  rules->ResetForRound(subjects);
}
void ReleaseSkeletonPool() {   }
void SelectorPreTick(MoveSelector* selector) {
  if (selector) selector->PreTick();
}
void SelectorPostTick(MoveSelector* selector) {
  if (selector) selector->PostTick();
}
void SelectorAddFighter(MoveSelector* selector, Fighter& fighter) {
  if (selector) selector->AddFighter(fighter);
}
void SelectorRemoveFighter(MoveSelector* selector, Fighter& fighter) {
  if (selector) selector->RemoveFighter(fighter);
}
void SelectorSetFighters(MoveSelector* selector, const std::vector<std::shared_ptr<Fighter>>& fighters) {
  if (selector) selector->SetFighters(fighters);
}
void SelectorClear(MoveSelector* selector) {
  if (selector) selector->Clear();
}
void SelectorClearQueues(MoveSelector* selector) {
  if (selector) selector->ClearQueues();
}
void SelectorFightEvent(MoveSelector* selector, int32_t type, Fighter& fighter) {
  if (!selector) return;
  // The payload: the fight state just set (type 1), else the event object's label.
  std::any payload;
  // The type held in the payload depends on the event type, so a receiver has to choose its
  // any_cast by type: the fighter's fightState for type 1, the label of the event object for the
  // others.
  if (type == 1) {
    payload = fighter.fightState;
  } else if (const FighterEventArgs* args = fighter.GetEventArgs()) {
    payload = args->label;
  }
  // When the type is not 1 and the fighter has no event object, the event still goes out, with a
  // payload that holds no value.
  selector->OnFightEvent(type, fighter, 0, std::move(payload));
}
void SelectorCommandCleared(MoveSelector* selector, Fighter& fighter) {
  if (selector) selector->OnCommandCleared(fighter);
}
void TrackerStartRound(FightEventTracker* tracker, int32_t round) {
  if (tracker) tracker->StartRound(round);
}
void TrackerSetRoundFlag(FightEventTracker* tracker, bool on) {
  if (tracker) tracker->enabled = on;
}
void TrackerEndRound(FightEventTracker* tracker) {
  if (tracker) tracker->EndRound();
}
void TrackerOnEvent(FightEventTracker* tracker, int32_t type, int32_t side, FightResult& result) {
  if (tracker) tracker->OnEvent(type, side, result);
}
void TrackerResetState(FightEventTracker* tracker) {
  if (tracker) tracker->ResetState();
}
void TrackerApplyRoundSettings(FightEventTracker* tracker, FightSetup& setup) {
  if (tracker) tracker->ApplyRoundSettings(setup);
}
// The two sides are treated differently: the player's loadout gets texts, name entries and the
// player's exclusions, the opponent's gets just its exclusions. StartTracker calls this once for
// each side, after the round settings are applied.
void TrackerApplyLoadout(FightEventTracker* tracker, FighterLoadout& loadout, bool playerSide) {
  if (!tracker) return;
  if (playerSide) {
    tracker->ApplyLoadoutTexts(&loadout);
    tracker->ApplyNameEntries(&loadout);
    tracker->ApplyExclusions(&loadout, tracker->GetPlayerExclusions());
  } else {
    tracker->ApplyExclusions(&loadout, tracker->GetOpponentExclusions());
  }
}
// Name entries and the round set-up go in before the round start, and the HUD switches come last.
// The context gathers the controller's current fighters, loadouts, arena and result.
void TrackerApplyRoundStart(FightEventTracker* tracker, FightController& controller) {
  if (!tracker) return;
  tracker->ApplyNameEntries(&controller.GetPlayerLoadout());
  tracker->ApplyRoundSetup();
  // The context lives on this stack frame, so its address must not be kept once ApplyRoundStart
  // has returned.
  RoundContext context;
  context.opponent = controller.GetOpponentFighter();
  context.player = controller.GetPlayerFighter();
  context.playerLoadout = &controller.GetPlayerLoadout();
  context.opponentLoadout = &controller.GetOpponentDefinition();
  context.arena = &controller.GetArena();
  context.result = &controller.GetResult();
  tracker->ApplyRoundStart(context);
  tracker->ApplyHudSwitches();
}
// The loadout's own isPlayer flag picks the entry list, so the caller passes no side. With no
// entries the loadout is left untouched.
void TrackerEquipItems(FightEventTracker* tracker, FighterLoadout& loadout, int32_t round) {
  if (!tracker) return;
  const auto& entries =
      loadout.isPlayer ? tracker->GetPlayerItemEntries() : tracker->GetOpponentItemEntries();
  if (entries.empty()) return;
  // Ownership is refreshed before the grants are gathered, so that equipping works on up-to-date
  // entries.
  tracker->RefreshOwnedItems(entries);
  std::vector<ItemGrantPtr> grants;
  for (const auto& entry : entries) {
    // The cast gives null for an entry that is not an ItemGrantSource, and such an entry is left
    // out.
    if (auto grant = std::dynamic_pointer_cast<ItemGrantSource>(entry)) grants.push_back(grant);
  }
  // The round is raised to at least 1, because the controller's roundNumber is 0 before the first
  // round: 0 becomes 1, while 3 stays 3.
  loadout.EquipFromEntries(grants, false, std::max<int32_t>(1, round));
}
// Appends the side's grants to the caller's list, then removes the excluded effects from the whole
// list. Effects that were already in the list can therefore be removed too.
void TrackerCollectGrants(FightEventTracker* tracker, bool playerSide, std::vector<EffectPtr>& effects) {
  if (!tracker) return;
  const auto& grants = playerSide ? tracker->GetPlayerGrants() : tracker->GetOpponentGrants();
  effects.insert(effects.end(), grants.begin(), grants.end());
  const auto& excluded = playerSide ? tracker->GetPlayerExclusions() : tracker->GetOpponentExclusions();
  if (excluded.empty()) return;
  // ApplyExclusions writes into a loadout, so a throwaway one collects the excluded effects and
  // the fighter's real loadout stays unchanged.
  FighterLoadout scratch;
  tracker->ApplyExclusions(&scratch, excluded);
  FighterLoadout::RemoveExcludedEffects(effects, scratch.excludedEffects);
}
// Reads the controller's setup and playerLoadout, so the constructor must have stored both before
// it calls this. It skips the call for a standalone raid.
void StatsSetup(FightStatistics* statistics, FightController& controller) {
  if (!statistics) return;
  FightRulesHost& host = FightHosts::Rules();
  FightSetup& setup = controller.GetSetup();
  statistics->Setup(host.GetStatisticDefinitions(setup), controller.playerLoadout,
                    controller.GetKind(), host.GetDifficultyRatio(setup));
  FightController* owner = &controller;
  // The handler captures a bare controller pointer, so it must not be run after the controller is
  // gone. Progress entries without a definition are passed over, since the milestone is reported
  // by the definition's id.
  statistics->AddHandler(FightStatistics::kCountedKey,
                         FightStatistics::Callback(owner, [owner](const StatisticProgress& entry) {
                           if (entry.def) owner->OnMilestoneCounted(entry.def->id, entry.count);
                         }));
}
// Time and health are counted for every round win reported here; the other two counters depend on
// their flags and can both go up for the same win.
void StatsRecordRoundWin(FightStatistics* statistics, int32_t timeUsed, float health, bool flagged,
                         bool afterKnockdown) {
  if (!statistics) return;
  statistics->CountRoundWinTime(timeUsed);
  statistics->CountRoundWinHealth(health);
  if (flagged) statistics->CountFlaggedRoundWin();
  if (afterKnockdown) statistics->CountWinAfterStagger();
}
void StatsEndRound(FightStatistics* statistics) {
  if (statistics) statistics->EndRound();
}
void StatsCountCombo(FightStatistics* statistics, int32_t length) {
  if (statistics) statistics->CountCombo(length);
}
void StatsCommit(FightStatistics* statistics, bool early) {
  if (statistics) statistics->Commit(early);
}
void ResetMovesForFight() {   }
// Gives the first move in the order AppendNamed lists them, or null when the group yields none.
// ForceKnockOut depends on that null to report that it did nothing.
std::shared_ptr<MoveData> FirstMoveOfGroup(const std::string& group) {
  FightStatics::MoveList moves;
  FightStatics::AppendNamed(group, moves);
  return moves.empty() ? nullptr : moves.front();
}

}  // namespace parts
}  // namespace riposte
