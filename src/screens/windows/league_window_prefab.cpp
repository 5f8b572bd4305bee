/*
 * Passes the league window's prefab path and type name to the shared registration template.
 */
#include "screens/windows/league_window_prefab.h"

#include "online/seasons/league_window.h"
#include "screens/internal/windows/window_prefab.h"

namespace riposte {

void LeagueWindowPrefab::Register() {
  window_prefab::RegisterWithOwnParts<LeagueWindow>(LeagueWindow::kPrefabPath, LeagueWindow::kTypeName);
}

}  // namespace riposte
