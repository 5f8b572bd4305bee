#pragma once
// The screen menu over the running game: its hooks pause the current fight and hide its HUD
// while the menu is open, and the menu is made once, on a canvas of its own kept across scenes,
// when the first screen is shown. In a fight the start action stays the fight's own pause.
#include <memory>

#include "ui/widgets/screen_menu_panel.h"

namespace riposte::app {

void InstallScreenMenu();
// The menu's hooks over the running fight (`UiHosts::screenMenu`).
std::shared_ptr<ScreenMenuPanel::Hooks> MakeScreenMenuHooks();

}  // namespace riposte::app
