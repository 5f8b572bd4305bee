#pragma once
// Developer keys on the current fight: pause and single step, forced knock-outs, round retry
// and restart, meter and combo boosts, forced criticals, invulnerability and hiding the user
// interface. The controller enables it and its exit disables it. Keys act only in debug mode
// and while the developer console's overlay is hidden.
#include <cstdint>
#include <string_view>

namespace riposte {

// The names that keep a canvas shown when the interface is hidden (lower case, contained in
// the canvas object's name).
namespace fight_controls_names {
inline constexpr std::string_view kKeptCanvases[] = {"console", "debug", "overlay"};
}  // namespace fight_controls_names

class FightControls {
 public:
  static bool IsEnabled();
  // The build's developer mode.
  static bool IsAllowed();
  static void Enable();
  static void Disable();
  static bool IsConsoleHidden();
  // An engine key code; false for an unmapped key or while the console shows.
  static bool OnKeyDown(int32_t key);
  // The key's command (0 for none).
  static int32_t CommandForKey(int32_t key);
  static bool OnCommand(int32_t command);
  static void ToggleUi();
  static bool IsUiVisible();
  static void ResetForTests();
};

}  // namespace riposte
