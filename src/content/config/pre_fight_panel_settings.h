#pragma once
// The pre-fight panels' timing: how often the two views of a panel swap and how long the fade
// takes, which view comes first (0: the first), and how fast a too-wide reward strip swings
// (radians per frame). Held here, below the panels, because the configuration reads it.
namespace riposte {

struct PreFightPanelSettings {
  float swapInterval = 3.0f;
  float fadeTime = 0.4f;
  int firstViewSwitch = 0;
  float swingSpeed = 0.01f;

  static PreFightPanelSettings& Get() {
    static PreFightPanelSettings settings;
    return settings;
  }
  static void ResetForTests() { Get() = PreFightPanelSettings(); }
};

}  // namespace riposte
