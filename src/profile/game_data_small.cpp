// Small members of the game object: the stage group test, the input option and the social
// user record.
#include "content/saved/input_settings.h"
#include "content/saved/settings_store.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "profile/purchase_record_store.h"

namespace riposte {

bool GameData::IsStageGroupAllowed(std::int32_t group) {
  const std::int32_t slot = MenuChoice();
  return slot == 0 || slot == group;
}

std::int32_t GameData::GetInputOption() { return InputSettings::GetOption(); }

bool GameData::SetInputOption(std::int32_t option) {
  if (!InputSettings::SetOption(option)) return false;
  if (const auto& settings = Settings()) settings->RequestSave(false);
  return true;
}

void GameData::OnSocialUserRecord(const OnlineValues* record) {
  if (const auto& profile = Profile()) profile->GetOnlineValues().CopyFrom(record);
}

}  // namespace riposte
