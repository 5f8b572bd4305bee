/*
 * Registers three clan windows through one shared helper, pairing each class with its path from
 * the header and the type name that the class itself declares.
 */
#include "screens/windows/clan_search_prefabs.h"

#include "online/clans/clan_search_windows.h"
#include "online/clans/new_clan_raid_window.h"
#include "screens/internal/windows/window_prefab.h"

namespace riposte {

void ClanSearchPrefabs::Register() {
  window_prefab::RegisterWithOwnParts<NewClanRaidWindow>(kNewRaidPath, NewClanRaidWindow::kTypeName);
  window_prefab::RegisterWithOwnParts<ClanSearchWindow>(kSearchPath, ClanSearchWindow::kTypeName);
  window_prefab::RegisterWithOwnParts<NoClanWindow>(kNoClanPath, NoClanWindow::kTypeName);
}

}  // namespace riposte
