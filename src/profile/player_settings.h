#pragma once
// The player's choices of the settings window: the level setting (one of the level texts,
// always capped by the highest level the device table gives this device), the full-scale flag
// of the fight HUD's controls and the settings store's switch. The level lives in the current
// profile's named values; the level in force is handed to LevelName, where the configuration's
// level entries read it. Main thread.
#include <functional>
#include <string>
#include <string_view>

namespace riposte {

class PlayerSettings {
 public:
  // The device's highest level (the device text of the base configuration).
  static std::string HighestLevel();
  // The device description's flag whose inverse is the full-scale default: a large screen, or
  // a platform that is not a phone's or a tablet's.
  static bool DeviceFlag();

  static bool ReadFullScale();
  static bool IsFullScale() { return ReadFullScale(); }
  // Stored with a deferred save and handed to the full-scale hook.
  static void SetFullScale(bool on);
  static void ToggleFullScale() { SetFullScale(!IsFullScale()); }

  // The cached level text, read from the profile once (LoadLevel).
  static const std::string& GetStoredLevel();
  // Stores the device's highest level first when the profile holds none.
  static std::string LoadLevel();
  // Cache and profile, with a deferred save; the level in force goes to LevelName.
  static void SetLevel(const std::string& text);
  // The stored level unless it is empty or ranks above the device's highest level, else that.
  static std::string GetLevel();
  // The next level the device allows after `current`; `current` itself when the next would
  // rank above the device's highest level.
  static std::string NextLevel(std::string_view current);
  // Moves to the next level; whether it changed.
  static bool StepLevel();

  // The settings window's switch: the controllers' vibration on or off.
  static bool GetStoreSwitch();
  static void ToggleStoreSwitch();

  // The settings window's two-position control: rank 2 is 1, rank 0 is 0, anything else -1;
  // and back (other indexes give the empty text).
  static int LevelToIndex(std::string_view text);
  static std::string IndexToLevel(int index);

  // After the profile loaded: the device default of the full scale, the level in force to
  // LevelName (and the level entries applied under it), the full scale to the fight HUD
  // (`ProfileHosts::fullScale`; none: nothing told).
  static void Apply();

  static void ResetForTests();
};

}  // namespace riposte
