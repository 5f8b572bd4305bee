#pragma once
// Screen 2: the main menu, under the hub overlay. Its middle is the stage with the player's
// fighter in what it wears (`HubFighterView`), built when the screen shows.
#include "core/screens/simple_screen.h"
#include "screens/hub/hub_fighter_view.h"

namespace riposte {

class MainMenuScreen : public SimpleScreen<MainMenuScreen, 2> {
 public:
  const char* TypeName() const override { return "MainMenuScreen"; }
  engine::Ref<HubFighterView> stage;

 protected:
  void OnShown() override;
};

}  // namespace riposte
