#pragma once
// Screen 5: the fight screen. It creates the fight's controller when the scene-loading sequence
// hands it the prepared fight, begins the first round, steps the controller once per rendered
// frame and ends the fight when the screen is left. No fight logic of its own.
#include <memory>
#include <vector>

#include "core/screens/simple_screen.h"
#include "fight/controller/fight_controller.h"
#include "fight_view/fight_screen_presenter.h"

namespace riposte {

class FightScene : public SimpleScreen<FightScene, 5> {
 public:
  const char* TypeName() const override { return "FightScene"; }

  FightController* GetController() const { return controller_.get(); }
  engine::Ref<FightScreenPresenter> GetPresenter() const { return presenter_; }
  // The controller of the pending set-up. Without one: logged, the hub (screen 2) is shown and
  // no controller is made.
  FightController* CreateController(FightSetupPtr setup, LoadoutPtr player, std::vector<LoadoutPtr> opponents);
  // SetupRound, then one update.
  void Begin();
  void Update() override;
  // Sets the ready flag, then leaves the fight.
  void Exit();
  void SetLayersVisible(const std::vector<bool>& layers);
  void OnDestroy() override;

 private:
  void ConnectPresenter();
  void DisconnectPresenter();

  std::unique_ptr<FightController> controller_;
  engine::Ref<FightScreenPresenter> presenter_;
};

}  // namespace riposte
