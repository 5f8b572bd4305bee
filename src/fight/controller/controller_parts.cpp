// While a part is absent (null) every call answers the neutral value.
#include "fight/controller/controller_parts.h"

#include "fight/fighter/fighter.h"
#include "fight/runtime/rule_runtime.h"
#include "fight/selector/move_selector.h"

namespace riposte {
namespace parts {

std::shared_ptr<RuleRuntime> MakeRules() { return std::make_shared<RuleRuntime>(); }
std::shared_ptr<MoveSelector> MakeSelector(FightController& controller) { (void)controller; return std::make_shared<MoveSelector>(); }
std::shared_ptr<FightEventTracker> MakeTracker(FightController& controller, FightSetup& setup) { (void)controller; (void)setup; return {}; }
std::shared_ptr<FightStatistics> MakeStatistics() {  return {}; }
void RulesTick(RuleRuntime* rules) {
  if (rules) rules->Tick();
}
void RulesAfterTick(RuleRuntime* rules) {
  if (rules) rules->EndTick();
}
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
  if (type == 1) {
    payload = fighter.fightState;
  } else if (const FighterEventArgs* args = fighter.GetEventArgs()) {
    payload = args->label;
  }
  selector->OnFightEvent(type, fighter, 0, std::move(payload));
}
void SelectorCommandCleared(MoveSelector* selector, Fighter& fighter) {
  if (selector) selector->OnCommandCleared(fighter);
}
void TrackerStartRound(FightEventTracker* tracker, int32_t round) { (void)tracker; (void)round;  }
void TrackerSetRoundFlag(FightEventTracker* tracker, bool on) { (void)tracker; (void)on;  }
void TrackerEndRound(FightEventTracker* tracker) { (void)tracker;  }
void TrackerOnEvent(FightEventTracker* tracker, int32_t type, int32_t side, FightResult& result) { (void)tracker; (void)type; (void)side; (void)result;  }
void TrackerResetState(FightEventTracker* tracker) { (void)tracker;  }
void TrackerApplyRoundSettings(FightEventTracker* tracker, FightSetup& setup) { (void)tracker; (void)setup;  }
void TrackerApplyLoadout(FightEventTracker* tracker, FighterLoadout& loadout, bool playerSide) { (void)tracker; (void)loadout; (void)playerSide;  }
void TrackerApplyRoundStart(FightEventTracker* tracker, FightController& controller) { (void)tracker; (void)controller;  }
void TrackerCollectGrants(FightEventTracker* tracker, bool playerSide, std::vector<EffectPtr>& effects) { (void)tracker; (void)playerSide; (void)effects;  }
void StatsSetup(FightStatistics* statistics, FightSetup& setup, FighterLoadout& player, int32_t kind) { (void)statistics; (void)setup; (void)player; (void)kind;  }
void StatsRecordRoundWin(FightStatistics* statistics, int32_t timeUsed, float health, bool flagged, bool afterKnockdown) { (void)statistics; (void)timeUsed; (void)health; (void)flagged; (void)afterKnockdown;  }
void StatsEndRound(FightStatistics* statistics) { (void)statistics;  }
void StatsCount(FightStatistics* statistics, const std::string& key, int32_t amount) { (void)statistics; (void)key; (void)amount;  }
void StatsCountCombo(FightStatistics* statistics, int32_t length) { (void)statistics; (void)length;  }
void StatsEndFight(FightStatistics* statistics, int32_t winsNeeded) { (void)statistics; (void)winsNeeded;  }
void StatsCommit(FightStatistics* statistics, bool early) { (void)statistics; (void)early;  }
void ResetMovesForFight() {   }
std::shared_ptr<MoveData> FirstMoveOfGroup(const std::string& group) { (void)group; return {}; }

}  // namespace parts
}  // namespace riposte
