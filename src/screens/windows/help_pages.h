#pragma once
// The help buttons of the hub's menu and of the settings: the platform's help pages, or the
// message that this platform has none.
namespace riposte {

void ShowHelpPages();

}  // namespace riposte
