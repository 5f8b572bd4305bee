/*
 * Builds the fighter stage under this screen's transform when none is held yet, then runs the base
 * class's show step.
 */
#include "screens/main_menu_screen.h"

namespace riposte {

void MainMenuScreen::OnShown() {
  if (!stage) stage = HubFighterView::Build(transform());
  SimpleScreen::OnShown();
}

}  // namespace riposte
