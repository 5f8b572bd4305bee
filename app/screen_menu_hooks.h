#pragma once
// The screen menu over the running game: its hooks pause the current fight and hide its HUD
// while the menu is open, and the menu is made once, under the interface root's panels, when
// the first screen is shown.
namespace riposte::app {

void InstallScreenMenu();

}  // namespace riposte::app
