// Achievement tracks advanced from the profile's counts; deferred stages wait for the fight's end.
#include "content/rules/achievements.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "rules/game_rules.h"

namespace riposte {

// Advances achievement tracks by an amount, starting from the profile's count. Deferred stages
// gather in one list shared by the whole process; confirming marks them reached and empties it, so
// confirming twice changes nothing more.
std::vector<AchievementStagePtr>& GameRules::PendingAchievementStages() {
  static std::vector<AchievementStagePtr> pending;
  return pending;
}

AchievementStagePtr GameRules::AdvanceAchievement(const TrackedCounter& counter, int64_t amount) {
  const auto& profile = GameData::Profile();
  // Without a profile the count is taken as 0.
  const int64_t count = profile ? profile->GetCounter(counter.id) : 0;
  return AdvanceAchievementTrack(GetAchievementTracks(), counter, count, amount, PendingAchievementStages());
}

void GameRules::ConfirmPendingAchievements() {
  for (const auto& stage : PendingAchievementStages()) stage->reached = true;
  PendingAchievementStages().clear();
}

}  // namespace riposte
