#pragma once
// What the tutorial shows over the game: screen 2 carries the registered root `hub` with a
// `fight` button that enters the definitions' first set-up (until the hub's own button takes
// the path), the dimming overlay and the pointer have their look, and windows and the marked
// button draw above the dimming.
namespace riposte::app {

inline constexpr const char* kHubTargetName = "hub";
inline constexpr const char* kFightTargetName = "fight";
inline constexpr const char* kFightCaption = "hub_fight";
// Drawing orders: the dimming over the screens, the marked button and the windows over it.
inline constexpr int kDimmingOrder = 10;
inline constexpr int kMarkedOrder = 15;
inline constexpr int kWindowsOrder = 20;

void InstallTutorialView();

}  // namespace riposte::app
