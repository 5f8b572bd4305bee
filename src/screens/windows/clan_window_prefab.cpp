/*
 * Passes the clan window's class, path and type name to the shared registration.
 */
#include "screens/windows/clan_window_prefab.h"

#include "online/clans/clan_window.h"
#include "screens/internal/windows/window_prefab.h"

namespace riposte {

void ClanWindowPrefab::Register() { window_prefab::RegisterWithOwnParts<ClanWindow>(kPrefabPath, kTypeName); }

}  // namespace riposte
