#include "platform/social/social_kit.h"

#include <utility>

#include "platform/engine/debug.h"

namespace social {
namespace {

std::shared_ptr<SocialKit>& Installed() {
  static std::shared_ptr<SocialKit> kit;
  return kit;
}

}  // namespace

void SocialKit::LogIn() {
  engine::Debug::Log("Social kit: not initialised, the log-in fails");
  Result().Invoke(false);
}

void SocialKit::LogOut() { Result().Invoke(true); }

void SocialKit::AppRequest(const std::string&, const std::string&) {
  engine::Debug::Log("Social kit: not initialised, the request fails");
  Result().Invoke(false);
}

SocialKit& SocialKit::Current() {
  if (!Installed()) Installed() = std::make_shared<SocialKit>();
  return *Installed();
}

void SocialKit::Install(std::shared_ptr<SocialKit> kit) { Installed() = std::move(kit); }

engine::Event<>& SocialKit::StateChanged() {
  static engine::Event<> event;
  return event;
}

engine::Event<bool>& SocialKit::Result() {
  static engine::Event<bool> event;
  return event;
}

void SocialKit::ResetForTests() {
  Installed().reset();
  StateChanged().Clear();
  Result().Clear();
}

}  // namespace social
