/*
 * Counts, per tab, what the collection screen marks as new or waiting. Count picks one counting
 * function by tab number and Total adds them all up. Nothing is cached, so each call walks the
 * current lists again and shows a change at once.
 */
#include "profile/profile_badge_counts.h"

#include <algorithm>

#include "content/rules/achievements.h"
#include "content/rules/rule_state.h"
#include "fight/loadout/move_list.h"
#include "profile/game_data.h"
#include "profile/inventory.h"
#include "profile/level_choice_track.h"
#include "profile/player_profile.h"

namespace riposte {
namespace {

int32_t OpenTrackEntries(int32_t level) {
  int32_t count = 0;
  for (const ChoiceSlotPtr& slot : LevelChoiceTrack::Instance().GetSlots()) {
    // With open slots at levels 3, 5 and 8, a player at level 5 gets 2.
    if (slot && slot->GetState() == ChoiceSlot::kOpen && slot->GetLevel() <= level) ++count;
  }
  return count;
}

int32_t ClaimableAchievements() {
  int32_t count = 0;
  for (const AchievementTrack& group : RuleState::GetAchievementTracks().Tracks()) {
    for (const AchievementStagePtr& stage : group.stages) count += stage && stage->claimable ? 1 : 0;
  }
  return count;
}

// The unlockable moves the profile still holds as new.
int32_t NewMoves(const PlayerProfile& profile) {
  int32_t count = 0;
  const std::vector<std::string>& names = profile.GetSeenNames();
  // Walks the unlockable moves and not the names, so a name that belongs to no such move adds
  // nothing.
  for (const LoadoutMove& move : MoveList::Instance().OfKind(MoveList::kUnlockKind)) {
    if (std::find(names.begin(), names.end(), move.id) != names.end()) ++count;
  }
  return count;
}

int32_t NewOwnedItems(PlayerProfile& profile, const std::string& kind) {
  int32_t count = 0;
  for (const ItemRecordPtr& record : profile.GetInventory().FindByCategory(kind, "", true)) {
    // A record adds 1 however many copies it holds, and a record with a count of 0 adds nothing.
    if (record && record->GetCount() > 0 && record->GetDefinition() && record->GetDefinition()->IsNew()) ++count;
  }
  return count;
}

}  // namespace

int32_t ProfileBadgeCounts::Count(int tab, const std::string& ownedKind) {
  const auto& profile = GameData::Profile();
  switch (tab) {
    case 0:
      // Without a profile the level is 0, so entries that need a higher level stay uncounted.
      return OpenTrackEntries(profile ? profile->GetProtectedInt() : 0);
    case 1:
      return profile ? NewMoves(*profile) : 0;
    case 2:
      return ClaimableAchievements();
    case 3:
      return profile ? NewOwnedItems(*profile, ownedKind) : 0;
    default:
      return 0;
  }
}

int32_t ProfileBadgeCounts::Total(const std::string& ownedKind) {
  int32_t total = 0;
  // The kind matters to tab 3 alone; the others ignore it.
  for (int tab = 0; tab < kTabs; ++tab) total += Count(tab, ownedKind);
  return total;
}

}  // namespace riposte
