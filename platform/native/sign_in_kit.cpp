/*
 * Supplies the headless sign-in kit and the slot that holds the kit in use. Its requests are
 * answered before they return, so a caller's callback runs inside the call itself. Current fills
 * an empty slot with a headless kit, which is how Install with null or a reset brings that kit
 * back.
 */
#include "platform/native/sign_in_kit.h"

#include <string>
#include <utility>

#include "platform/engine/debug.h"
#include "platform/engine/test_resets.h"
#include "platform/engine/number_format.h"

namespace native {
namespace {

std::shared_ptr<SignInKit>& Installed() {
  static std::shared_ptr<SignInKit> kit;
  // Registered on first use of the slot, and only once; until then there is no kit to reset.
  static const bool reset_added = [] {
    engine::TestResets::Add("native.sign_in_kit", [] { SignInKit::ResetForTests(); });
    return true;
  }();
  (void)reset_added;
  return kit;
}

// An empty std::function throws when called, so callers that want no answer may pass one.
void Answer(const SignInKit::Done& done, bool value) {
  if (done) done(value);
}

}  // namespace

void SignInKit::Authenticate(Done done) {
  engine::Debug::Log("Sign-in kit: no platform player here, authentication refused");
  Answer(done, false);
}

void SignInKit::ReportProgress(const std::string&, double, Done done) { Answer(done, false); }

void SignInKit::LoadAchievements(Loaded loaded) {
  if (loaded) loaded({});
}

void SignInKit::ShowAchievements() { engine::Debug::Log("Sign-in kit: no achievements view here"); }

void SignInKit::ResetAchievements(Done done) { Answer(done, false); }

void SignInKit::ShowCompletionBanner(bool on) {
  engine::Debug::Log(std::string("Sign-in kit: completion banner ") + (on ? "on" : "off"));
}

void SignInKit::LoadProgress() { engine::Debug::Log("Sign-in kit: no progress kept with the platform"); }

void SignInKit::SaveProgress(std::size_t bytes) {
  engine::Debug::Log("Sign-in kit: progress of " + engine::FormatInt(static_cast<int64_t>(bytes)) + " bytes not kept with the platform");
}

SignInKit& SignInKit::Current() {
  if (!Installed()) Installed() = std::make_shared<SignInKit>();
  return *Installed();
}

void SignInKit::Install(std::shared_ptr<SignInKit> kit) { Installed() = std::move(kit); }

void SignInKit::ResetForTests() { Installed().reset(); }

}  // namespace native
