/*
 * Answers every call of the headless kit at once, on the caller's stack, and holds the
 * process-wide state behind the static methods: the installed kit, the settings and the state
 * event. Each is a function-local static, built at its first use. The virtual methods here read no
 * settings and raise no StateChanged.
 */
#include "platform/social/social_kit.h"

#include <utility>

#include "platform/engine/debug.h"
#include "platform/engine/test_resets.h"

namespace social {
namespace {

std::shared_ptr<SocialKit>& Installed() {
  static std::shared_ptr<SocialKit> kit;
  // A static initialiser, so the reset is registered once, by the first access to the kit slot.
  static const bool reset_added = [] {
    engine::TestResets::Add("social.social_kit", [] { SocialKit::ResetForTests(); });
    return true;
  }();
  (void)reset_added;
  return kit;
}

KitSettings& Configured() {
  static KitSettings settings;
  return settings;
}

constexpr const char* kNotInitialized = "not initialised";

}  // namespace

void SocialKit::Initialize(const KitSettings&, Done done) {
  engine::Debug::Log("Social kit: no network on this platform, not initialised");
  // An empty std::function throws when called, so a caller may pass none.
  if (done) done();
}

void SocialKit::Activate() { engine::Debug::Log("Social kit: application activated"); }

void SocialKit::LogInWithReadPermissions(Done done) {
  engine::Debug::Log("Social kit: not initialised, the log-in fails");
  if (done) done();
}

void SocialKit::Share(const FeedShare&, Replied replied) {
  engine::Debug::Log("Social kit: not initialised, the share fails");
  if (replied) replied(KitReply{kNotInitialized, {}});
}

void SocialKit::RequestUserData(const std::string&, Replied replied) {
  if (replied) replied(KitReply{kNotInitialized, {}});
}

void SocialKit::ReportPurchase(float, const std::string&) {
  engine::Debug::Log("Social kit: not initialised, no purchase reported");
}

void SocialKit::AppRequest(const std::string&, const std::string&, std::function<void(bool)> done) {
  engine::Debug::Log("Social kit: not initialised, the request fails");
  if (done) done(false);
}

SocialKit& SocialKit::Current() {
  // Built on demand: after Install(nullptr) or a reset the next call makes a fresh headless kit.
  // The reference does not own the kit, so don't keep it across an Install.
  if (!Installed()) Installed() = std::make_shared<SocialKit>();
  return *Installed();
}

void SocialKit::Install(std::shared_ptr<SocialKit> kit) { Installed() = std::move(kit); }

const KitSettings& SocialKit::Settings() { return Configured(); }

void SocialKit::Configure(KitSettings settings) { Configured() = std::move(settings); }

engine::Event<>& SocialKit::StateChanged() {
  static engine::Event<> event;
  return event;
}

void SocialKit::ResetForTests() {
  Installed().reset();
  Configured() = KitSettings{};
  StateChanged().Clear();
}

}  // namespace social
