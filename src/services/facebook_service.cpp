#include "services/facebook_service.h"

#include "platform/native/social_kits.h"

namespace riposte {

FacebookService& FacebookService::get_Instance() {
  static FacebookService service;
  return service;
}

bool FacebookService::get_IsInitialized() const { return native::SocialKit::Current().IsInitialized(); }

engine::Event<>& FacebookService::StateChanged() const { return native::SocialKit::StateChanged(); }

void FacebookService::Init() { native::SocialKit::Current().LogIn(); }

void FacebookService::LogOut() { native::SocialKit::Current().LogOut(); }

void FacebookService::AppRequest(const std::string& message, const std::string& title) {
  native::SocialKit::Current().AppRequest(message, title);
}

engine::Event<bool>& FacebookService::Completed() const { return native::SocialKit::Result(); }

}  // namespace riposte
