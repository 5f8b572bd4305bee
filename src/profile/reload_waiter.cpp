/*
 * Waits for a sign-in result or a time-out and passes the outcome to one callback. Start
 * subscribes to the result and starts the host's timer; OnSignInResult and OnTimeOut end the wait.
 * The counter run_ ties a time-out to its own wait: Start, Stop and a time-out each move it on, so
 * a late one no longer matches and is ignored.
 */
#include "profile/reload_waiter.h"

#include <fmt/format.h>

#include "foundation/log.h"
#include "profile/game_data.h"
#include "profile/profile_hosts.h"

namespace riposte {
namespace {

const ReloadWaiter::Host& CurrentHost() {
  return ProfileHosts::Current().reloadWait;
}

}  // namespace

ReloadWaiter::~ReloadWaiter() {
  callback_ = nullptr;
  // Only a running wait holds the handler and the host's wait.
  if (IsRunning()) Stop();
}

void ReloadWaiter::Start(Callback callback) {
  Stop();
  callback_ = std::move(callback);
  const Host& host = CurrentHost();
  const float seconds =
      static_cast<float>(host.waitMilliseconds ? host.waitMilliseconds() : 0) / 1000.0f;
  Log::Info(fmt::format("Waiting {} s for the sign-in result", seconds));
  if (host.unsubscribeSignIn) host.unsubscribeSignIn();
  if (host.subscribeSignIn) host.subscribeSignIn([this](bool signedIn) { OnSignInResult(signedIn); });
  const std::uint64_t run = ++run_;
  if (!host.startWait) {
    OnTimeOut(run);
    return;
  }
  auto stop = host.startWait(seconds, [this, run] { OnTimeOut(run); });
  // A wait that ended at once has already moved the run on.
  if (run == run_) stopWait_ = std::move(stop);
}

void ReloadWaiter::OnTimeOut(std::uint64_t run) {
  if (run != run_) return;
  Log::Info("The sign-in result did not come in time");
  if (CurrentHost().unsubscribeSignIn) CurrentHost().unsubscribeSignIn();
  stopWait_ = nullptr;
  ++run_;
  // The callback stays set.
  if (callback_) callback_(false);
}

void ReloadWaiter::Stop() {
  if (CurrentHost().unsubscribeSignIn) CurrentHost().unsubscribeSignIn();
  ++run_;
  if (stopWait_) {
    // Moved out before the call, so a Stop made from inside it finds nothing left to stop.
    auto stop = std::move(stopWait_);
    stopWait_ = nullptr;
    stop();
  }
}

void ReloadWaiter::OnSignInResult(bool signedIn) {
  Log::Info(fmt::format("Sign-in result: {}", signedIn));
  // Stopping comes first, so the time-out cannot report a second outcome while the follow-ups run.
  Stop();
  const Host& host = CurrentHost();
  // Without hooks the game object's own follow-ups run.
  if (signedIn) {
    if (host.signedIn) {
      host.signedIn();
    } else {
      GameData::ApplyRuleAction(1);
    }
  } else if (host.notSignedIn) {
    host.notSignedIn();
  } else {
    GameData::MarkNotificationPrompt();
  }
  if (host.unsubscribeSignIn) host.unsubscribeSignIn();
  Complete(signedIn);
}

void ReloadWaiter::Complete(bool result) {
  // The member is cleared before the call, so a callback that starts a new wait does not have its
  // new callback wiped afterwards.
  Callback callback = std::move(callback_);
  callback_ = nullptr;
  if (callback) callback(result);
}

}  // namespace riposte
