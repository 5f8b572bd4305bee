#pragma once
// Screen ids and their scene names: 0 loader, 1 outside the screen bookkeeping, 2 hub, 3 list
// and detail, 4 clan and raid, 5 fight, 6 to 8 further screens, 10 no screen.
#include <any>
#include <array>
#include <string>
#include <string_view>

namespace riposte {

class ScreenIds {
 public:
  static constexpr int kLoader = 0;
  static constexpr int kOutside = 1;
  static constexpr int kHub = 2;
  static constexpr int kList = 3;
  static constexpr int kClan = 4;
  static constexpr int kFight = 5;
  static constexpr int kFightResult = 6;
  static constexpr int kOptions = 7;
  static constexpr int kLinked = 8;
  static constexpr int kNone = 10;
  static constexpr int kSceneCount = 9;

  static const std::array<const char*, kSceneCount>& SceneNames();
  // The scene name of ids 0 to 8; any other id logs an error and gives the empty text.
  static std::string GetSceneName(int id);
  // The id of a scene name (the inverse of GetSceneName); any other name logs an error and gives
  // kNone.
  static int Parse(std::string_view name);
};

// The argument record a screen is shown with: its number, a data object and two texts (the hub
// tabs and the pack purchase short of gems build one). Screen 3 reads the number as the section
// to open and the data as the chosen item's number; the screen manager builds one when it
// reopens that screen.
struct ScreenArgs {
  int screen = 0;
  std::any data;
  std::string first;
  std::string second;
};
using ShopScreenArgs = ScreenArgs;

}  // namespace riposte
