/*
 * Passes the raid room's window class, path and type name to the shared registration.
 */
#include "screens/windows/clan_raid_room_prefab.h"

#include "online/clans/clan_raid_room_window.h"
#include "screens/internal/windows/window_prefab.h"

namespace riposte {

void ClanRaidRoomPrefab::Register() { window_prefab::RegisterWithOwnParts<ClanRaidRoomWindow>(kPrefabPath, kTypeName); }

}  // namespace riposte
