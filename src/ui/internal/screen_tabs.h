#pragma once
// What the navigation bar's screen tabs show: per screen a caption alias and the icons of the
// normal, selected and open states (screens 2, 3, 4, 6 and 7; every other number has empty
// texts), which screens get a tab, and the screen of a scene name for the scripted steps.
#include <string>
#include <string_view>

namespace riposte {

class ScreenTabs {
 public:
  static std::string GetLabel(int screen);
  static std::string GetIcon(int screen);
  static std::string GetSelectedIcon(int screen);
  static std::string GetCurrentIcon(int screen);
  // 2 to 8: the tab bar adds a tab only for these.
  static bool IsTabScreen(int screen) { return screen >= 2 && screen <= 8; }
  // 2 to 6.
  static bool IsMainTabScreen(int screen) { return screen >= 2 && screen <= 6; }
  // The screen of a scene name; any other name logs an error and gives 10 (no screen).
  static int ToScreenId(std::string_view sceneName);
};

}  // namespace riposte
