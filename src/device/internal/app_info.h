#pragma once
// Small platform queries: the device class (phone, tablet, console, desktop), the editor check,
// a per-platform name and colour packing. Main thread.
#include <string>

namespace riposte {

enum class DeviceClass : int {
  Undetermined = 0,
  Unknown = 1,
  Phone = 2,
  Tablet = 3,  // a handheld on iOS or Android with a diagonal of 6.5 inches or more
  Console = 4,
  Desktop = 5,
};

class AppInfo {
 public:
  static constexpr float kTabletDiagonalInches = 6.5f;

  // Determines the class from the device type and the screen's diagonal and keeps it.
  static void DetectDeviceClass();
  // The kept class; detected on first use. Rotation and resolution changes do not change it.
  static int GetDeviceClass();
  static bool IsTablet();
  static bool IsPhone();
  // In the editor outside play mode; always false in a built player.
  static bool IsEditorNotPlaying();
  // A name for the macOS editor and player, Windows player and editor, iPhone and Android;
  // empty for every other platform.
  static std::string PlatformName();
  // R * 65536 + G * 256 + B with each component's integer part of c * 255 (not clamped).
  static int PackRgb(float r, float g, float b);

  static void ResetForTests();  // back to undetermined
};

}  // namespace riposte
