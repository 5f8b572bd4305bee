#pragma once
// The screen base's services as the game core provides them: the scene loader's first-screen
// check and current id, the screen manager's arguments and open/close notifications, and the
// scene transition and key input through the screen host (`GenericHosts::screen`).
#include "generic/screen_services.h"

namespace riposte {

class CoreScreenServices : public ScreenServices {
 public:
  bool CheckFirstScreen(int screenId) override;
  void SetCurrentScreenId(int screenId) override;
  std::any CurrentRequestArgs() override;
  void OnScreenOpened(GameScreenBase& screen) override;
  void OnScreenClosed(GameScreenBase& screen) override;
  bool HasSceneTransition() override;
  void ScreenShown(int screenId) override;
  void AddKeyDown(const KeyHandler& handler) override;
  void RemoveKeyDown(const KeyHandler& handler) override;
};

}  // namespace riposte
