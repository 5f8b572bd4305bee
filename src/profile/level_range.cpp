/*
 * Tests the current profile's level against the range, with no profile counting as outside.
 */
#include "profile/level_range.h"

#include "profile/game_data.h"
#include "profile/player_profile.h"

namespace riposte {

bool LevelRange::Contains() const {
  const auto& profile = GameData::Profile();
  return profile && Contains(profile->GetLevel());
}

}  // namespace riposte
