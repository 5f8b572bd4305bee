#pragma once
// What the interface reads of the game: the template context's game source over the profile and
// the rules, and the fight's controller slots. Installed once at start-up.
#include <memory>

namespace riposte {
class ControllerSlots;
class TemplateGameSource;
}

namespace riposte::app {

void InstallUiGameSources();
// The fight's controller slots by the controller assignments (`UiHosts::controllerSlots`).
std::shared_ptr<const ControllerSlots> MakeControllerSlots();
// The template context's game values over the profile and the rules (`UiHosts::templateGame`).
std::shared_ptr<TemplateGameSource> MakeTemplateSource();

}  // namespace riposte::app
