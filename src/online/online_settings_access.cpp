#include "online/online_settings_access.h"

#include "core/services/service_locator.h"
#include "data/content_service.h"

namespace riposte {

OnlineSettings CurrentOnlineSettings() {
  if (auto content = ServiceLocator::ContentService()) return content->GetOnlineSettings();
  return OnlineSettings{};
}

}  // namespace riposte
