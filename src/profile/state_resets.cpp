// The test resets of this library, in the order they run (foundation/state_resets.h).
#include "foundation/state_resets.h"
#include "profile/data_folder.h"
#include "profile/game_data.h"
#include "profile/level_choice_track.h"
#include "profile/player_settings.h"
#include "profile/profile_service.h"

namespace riposte {
namespace {

bool AddProfileResets() {
  const auto add = [](const char* name, void (*reset)()) { AddStateReset(ResetLayer::kProfile, name, reset); };
  // The game's state first: its stores leave the save scheduler before that is emptied.
  add("profile.game_data", [] { GameData::Reset(); });
  add("profile.data_folder", [] { DataFolder::ResetForTests(); });
  add("profile.level_choice_track", [] { LevelChoiceTrack::ResetForTests(); });
  add("profile.player_settings", [] { PlayerSettings::ResetForTests(); });
  add("profile.profile_service", [] { ProfileService::ResetForTests(); });
  return true;
}

}  // namespace
}  // namespace riposte

extern "C" {
extern const bool riposte_profile_state_resets;
const bool riposte_profile_state_resets = riposte::AddProfileResets();
}
