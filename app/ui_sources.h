#pragma once
// What the interface reads of the game: the template context's game source over the profile and
// the rules, and the fight's controller slots. Installed once at start-up.

namespace riposte::app {

void InstallUiGameSources();

}  // namespace riposte::app
