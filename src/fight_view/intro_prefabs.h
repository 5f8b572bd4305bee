#pragma once
// The prefabs of the views that bring the fighters on, built by code: the intro banner and
// the two versus panels (the plain one and the fight screen's own, which the fight entry picks
// by its alternative flag). Each is laid out on the interface's reference resolution.
namespace riposte {

struct IntroPrefabs {
  static constexpr const char* kIntroBannerPrefab = "ui/fight/intro_banner";
  static constexpr const char* kVersusPanelPrefab = "ui/fight/versus_panel";
  static constexpr const char* kFightVersusPanelPrefab = "ui/fight/fight_versus_panel";
  // Object names the tests and the runner's scripts look for.
  static constexpr const char* kLeftSideObject = "LeftSide";
  static constexpr const char* kRightSideObject = "RightSide";
  static constexpr const char* kComputerMarkObject = "ComputerMark";
  static constexpr const char* kVersusMarkText = "VS";
  static constexpr const char* kComputerMarkText = "CPU";
  // Where the banner's portraits start, off the screen's sides, and where they stop.
  static constexpr float kPortraitStartX = 1700.0f;
  static constexpr float kPortraitTargetX = 560.0f;
  static void Register();
};

}  // namespace riposte
