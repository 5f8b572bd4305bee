#pragma once
// The game rules' calls on the current profile and the game object for fight entry and result,
// in one place: each answers as for no profile when none is loaded.
#include <cstdint>
#include <memory>
#include <string>

#include "content/rules/reward_totals.h"
#include "fight/setup/fight_setup.h"

namespace riposte {
class MapNode;
}  // namespace riposte

namespace riposte::profile_link {

bool HasProfile();
// Finds the profile's saved record of the fight by its key, creating it when missing, and links
// it to the fight.
void LinkFightRecord(FightSetup& fight);
void SetCurrentFight(const std::string& key);
std::string GetCurrentFight();
// The set-up of a key text (group|entry|set-up), none when no set-up has it.
FightSetupPtr FindFightByKey(const std::string& key);
bool HasMarkerItem();
int64_t GetEnergy();
void SetRecordStartTime(FightSetup& fight, int64_t time);
void SetLastSequentialFight(const std::string& key);
// The fight record's seeds: drawn when missing, renewed after a kind-7 win.
bool RecordHasSeeds(const FightSetup& fight);
int32_t RecordSeed(const FightSetup& fight);
void RenewRecordSeeds(FightSetup& fight);
int64_t RecordSecondTime(const FightSetup& fight);
int64_t RecordWinTime(const FightSetup& fight);
int64_t RecordLossTime(const FightSetup& fight);
// Experience with level-ups, coins, gems, named resources, counters and items; 1 when the
// player reached a new level.
int ApplyRewardTotals(const RewardTotals& totals);
void RequestSave();
// Nodes whose look changed with a result: kept once each until the flush completes them.
void MarkNodeChanged(const std::shared_ptr<MapNode>& node);
void FlushChangedNodes();
int64_t GetTime();
std::string KeyText(const FightSetup& fight);

// kind-7 nodes: every timed entry's fight records take the fight record's second time, so that
// all timed fights count from the same last win.
void ShareSecondTimeWithTimedEntries(const FightSetup& fight);

}  // namespace riposte::profile_link
