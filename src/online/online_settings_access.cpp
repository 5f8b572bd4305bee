/*
 * Reads the settings anew on each call; without a content service the result is a
 * default-constructed OnlineSettings.
 */
#include "online/online_settings_access.h"

#include "core/services/game_content.h"
#include "data/content_service.h"

namespace riposte {

OnlineSettings CurrentOnlineSettings() {
  if (auto content = GameContent::Service()) return content->GetOnlineSettings();
  return OnlineSettings{};
}

}  // namespace riposte
