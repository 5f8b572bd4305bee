#pragma once
// The controller's calls on the fight's other parts: the rule runtime, the move selector, the
// event tracker, the statistics and the move library. Each answers the neutral value while its
// part is absent (a null pointer), so the controller's flow reads as its step lists.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fight/loadout/fighter_loadout.h"

namespace riposte {

class Fighter;
class FightController;
class FightSetup;
class RuleRuntime;
class MoveSelector;
class FightEventTracker;
class FightStatistics;
class MoveData;
struct FightResult;

namespace parts {

// Making the parts of a controller (null while a part's class is absent).
std::shared_ptr<RuleRuntime> MakeRules();
std::shared_ptr<MoveSelector> MakeSelector(FightController& controller);
std::shared_ptr<FightEventTracker> MakeTracker(FightController& controller, FightSetup& setup);
std::shared_ptr<FightStatistics> MakeStatistics();

// Rule runtime.
void RulesTick(RuleRuntime* rules);
void RulesAfterTick(RuleRuntime* rules);
void RulesFire(RuleRuntime* rules, Fighter& fighter, int32_t kind, int32_t amount);
void RulesSetContextMove(RuleRuntime* rules, const MoveData* move);
void RulesSetContextInt(RuleRuntime* rules, const std::string& key, int32_t value);
void RulesRegisterFighter(RuleRuntime* rules, Fighter& fighter);
void RulesRemoveFighter(RuleRuntime* rules, Fighter& fighter);
void RulesClear(RuleRuntime* rules);
void RulesClearActive(RuleRuntime* rules);
void RulesResetRound(RuleRuntime* rules);
void RulesResetForRound(RuleRuntime* rules, const std::vector<std::shared_ptr<Fighter>>& fighters);
void ReleaseSkeletonPool();

// Move selector.
void SelectorPreTick(MoveSelector* selector);
void SelectorPostTick(MoveSelector* selector);
void SelectorAddFighter(MoveSelector* selector, Fighter& fighter);
void SelectorRemoveFighter(MoveSelector* selector, Fighter& fighter);
void SelectorSetFighters(MoveSelector* selector, const std::vector<std::shared_ptr<Fighter>>& fighters);
void SelectorClear(MoveSelector* selector);
void SelectorClearQueues(MoveSelector* selector);
void SelectorFightEvent(MoveSelector* selector, int32_t type, Fighter& fighter);
void SelectorCommandCleared(MoveSelector* selector, Fighter& fighter);

// Event tracker.
void TrackerStartRound(FightEventTracker* tracker, int32_t round);
void TrackerSetRoundFlag(FightEventTracker* tracker, bool on);
void TrackerEndRound(FightEventTracker* tracker);
void TrackerOnEvent(FightEventTracker* tracker, int32_t type, int32_t side, FightResult& result);
void TrackerResetState(FightEventTracker* tracker);
void TrackerApplyRoundSettings(FightEventTracker* tracker, FightSetup& setup);
void TrackerApplyLoadout(FightEventTracker* tracker, FighterLoadout& loadout, bool playerSide);
void TrackerApplyRoundStart(FightEventTracker* tracker, FightController& controller);
// Equips the loadout with its side's item entries for the round (owned records looked up again).
void TrackerEquipItems(FightEventTracker* tracker, FighterLoadout& loadout, int32_t round);
void TrackerCollectGrants(FightEventTracker* tracker, bool playerSide, std::vector<EffectPtr>& effects);

// Statistics.
void StatsSetup(FightStatistics* statistics, FightController& controller);
void StatsRecordRoundWin(FightStatistics* statistics, int32_t timeUsed, float health, bool flagged,
                         bool afterKnockdown);
void StatsEndRound(FightStatistics* statistics);
void StatsCountCombo(FightStatistics* statistics, int32_t length);
void StatsCommit(FightStatistics* statistics, bool early);

// Move library.
void ResetMovesForFight();
std::shared_ptr<MoveData> FirstMoveOfGroup(const std::string& group);

}  // namespace parts
}  // namespace riposte
