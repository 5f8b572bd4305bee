/*
 * Registers the raid round window's prefab and class through the shared own-parts helper.
 */
#include "screens/windows/raid_window_prefab.h"

#include "online/raids/raid_window.h"
#include "screens/internal/windows/window_prefab.h"

namespace riposte {

void RaidWindowPrefab::Register() { window_prefab::RegisterWithOwnParts<RaidWindow>(kPrefabPath, kTypeName); }

}  // namespace riposte
