#pragma once
// Windows 27 and 28, the season leaderboards and the season finish, built by code: the window
// look of the screens with the parts each window makes for itself.
namespace riposte {

struct SeasonWindowsPrefab {
  // Registers both prefabs and window classes under their type names (once), before the
  // stand-ins are registered.
  static void Register();
};

}  // namespace riposte
