#pragma once
// What the quest steps ask of the screens: the card of step kind 71 is the screens' card view,
// the panels a payment refreshes are the hub's.
// The input lock, sounds and stage finishes keep the steps' own default paths.
#include <functional>

#include "quests/scripted_step.h"

namespace riposte::app {

class GameStepHooks : public StepHooks {
 public:
  // The card view from its prefab, closing once with the callback.
  void ShowCard(std::function<void()> onClosed) override;
  // The hub, when one is shown, refreshes its panels (a payment changed what they count).
  void RefreshScreenPanels() override;
};

void InstallStepHooks();

}  // namespace riposte::app
