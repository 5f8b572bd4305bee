#include "services/facebook_service.h"

#include "platform/native/social_kits.h"

namespace riposte {

FacebookService& FacebookService::get_Instance() {
  static FacebookService service;
  return service;
}

bool FacebookService::get_IsInitialized() const { return native::SocialKit::Current().IsInitialized(); }

engine::Event<>& FacebookService::StateChanged() const { return native::SocialKit::StateChanged(); }

}  // namespace riposte
