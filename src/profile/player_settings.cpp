/*
 * Reads and changes the player's level and full-scale choices, keeping the level text cached in
 * one static state. Reads go from that cache to the profile's named values, and the device's
 * highest level caps the result. SetLevel writes cache and profile, then hands the capped level to
 * LevelName; StepLevel is built on it. Apply must run after another profile is loaded, because the
 * cache doesn't notice the change by itself. The vibration switch goes straight to the settings
 * store and touches neither cache nor profile.
 */
#include "profile/player_settings.h"

#include <memory>
#include <utility>

#include "content/saved/settings_store.h"
#include "data/config_loader.h"
#include "data/master_settings.h"
#include "data/platform.h"
#include "device/build_config.h"
#include "device/device_info.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "profile/profile_hosts.h"
#include "profile/profile_value_names.h"

namespace riposte {
namespace {

namespace v = profile_value_names;

struct PlayerSettingsState {
  // Empty means not loaded yet, so GetStoredLevel asks the profile again as long as it stays
  // empty.
  std::string cached_level;
};

PlayerSettingsState& SharedPlayerSettingsState() {
  static PlayerSettingsState state;
  return state;
}

void TellFullScale(bool on) {
  if (const auto& hook = ProfileHosts::Current().fullScale) hook(on);
}

}  // namespace

std::string PlayerSettings::HighestLevel() { return DeviceInfo::Collect(); }
// Full scale by default only on a phone-sized touch screen: a large screen, or one that is not a
// phone's or a tablet's, shows the controls at their smaller scale.
bool PlayerSettings::DeviceFlag() { return BuildConfig::IsLargeScreen() || !Platform::IsMobile(); }

bool PlayerSettings::ReadFullScale() {
  const auto& profile = GameData::Profile();
  if (!profile) return !DeviceFlag();
  // Set before IsLargeControls is asked, so the device default is in place for that read.
  PlayerProfile::LargeControlsDefault() = !DeviceFlag();
  return profile->IsLargeControls();
}

void PlayerSettings::SetFullScale(bool on) {
  if (const auto& profile = GameData::Profile()) profile->SetLargeControls(on);
  // The hook is told even without a profile; the choice then takes effect but is stored nowhere.
  TellFullScale(on);
}

const std::string& PlayerSettings::GetStoredLevel() {
  if (SharedPlayerSettingsState().cached_level.empty())
    SharedPlayerSettingsState().cached_level = LoadLevel();
  return SharedPlayerSettingsState().cached_level;
}

std::string PlayerSettings::LoadLevel() {
  const auto& profile = GameData::Profile();
  if (!profile) return {};
  if (!profile->HasNamedValue(v::kLevelSetting)) SetLevel(HighestLevel());
  return profile->GetNamedValue(v::kLevelSetting);
}

void PlayerSettings::SetLevel(const std::string& text) {
  // The cache is filled first because GetLevel below reads it back through GetStoredLevel; a stale
  // text there would put the old level in force.
  SharedPlayerSettingsState().cached_level = text;
  if (const auto& profile = GameData::Profile()) {
    profile->SetNamedValue(v::kLevelSetting, text);
    profile->RequestSave(false);
  }
  LevelName::SetCurrent(GetLevel());
}

std::string PlayerSettings::GetLevel() {
  const std::string highest = HighestLevel();
  const std::string& stored = GetStoredLevel();
  if (!stored.empty() && LevelName::ToRank(stored) <= LevelName::ToRank(highest)) return stored;
  return highest;
}

std::string PlayerSettings::NextLevel(std::string_view current) {
  const std::string highest = HighestLevel();
  std::string next = LevelName::Select(current, highest);
  // Returning the current text unchanged is how StepLevel learns that there is no step to take,
  // and it then saves nothing.
  if (LevelName::IsLower(next, highest)) return std::string(current);
  return next;
}

bool PlayerSettings::StepLevel() {
  const std::string current = GetLevel();
  const std::string next = NextLevel(current);
  if (next == current) return false;
  SetLevel(next);
  return true;
}

// The switch is the controllers' vibration, the same saved level the options screen lists: on at
// any level above off, switched on at the strongest.
bool PlayerSettings::GetStoreSwitch() {
  const auto& settings = GameData::Settings();
  return settings && settings->GetVibrationLevel() > 0;
}

void PlayerSettings::ToggleStoreSwitch() {
  // The earlier strength is not remembered: a level between off and the maximum goes to 0, and the
  // next toggle gives the maximum.
  if (const auto& settings = GameData::Settings())
    settings->SetVibrationLevel(GetStoreSwitch() ? 0 : SettingsStore::kMaxVibrationLevel);
}

int PlayerSettings::LevelToIndex(std::string_view text) {
  switch (LevelName::ToRank(text)) {
    case 2:
      return 1;
    case 0:
      return 0;
    default:
      return -1;
  }
}

std::string PlayerSettings::IndexToLevel(int index) {
  // The control has no position for rank 1, so index 1 takes text 2, the reverse of LevelToIndex.
  if (index == 1) return LevelName::kTexts[2];
  if (index == 0) return LevelName::kTexts[0];
  return {};
}

void PlayerSettings::Apply() {
  // Dropped first, or the level of the previously loaded profile would be used again. LevelName
  // must then be set before the level entries are applied, since they read it.
  SharedPlayerSettingsState().cached_level.clear();
  LevelName::SetCurrent(GetLevel());
  ConfigLoader::ApplyLevelEntries();
  TellFullScale(ReadFullScale());
}

void PlayerSettings::ResetForTests() {
  SharedPlayerSettingsState() = PlayerSettingsState();
  LevelName::SetCurrent("");
}

}  // namespace riposte
