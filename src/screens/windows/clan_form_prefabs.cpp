#include "screens/windows/clan_form_prefabs.h"

#include "online/clans/clan_profile_window.h"
#include "online/clans/create_clan_window.h"
#include "screens/internal/windows/window_prefab.h"

namespace riposte {

void ClanFormPrefabs::Register() {}

}  // namespace riposte
