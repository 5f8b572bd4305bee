#pragma once
// Window 26, the league window, built by code: the window look of the screens with the
// window's two tabs, status line and standings list in the body.
namespace riposte {

struct LeagueWindowPrefab {
  // Registers the prefab and the window class under window 26's type name (once).
  static void Register();
};

}  // namespace riposte
