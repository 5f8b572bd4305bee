/*
 * Runs log-in, sharing and app requests as chains of kit callbacks that end in the Completed
 * event. A share or app request made while logged out is parked in share_ or request_, passes
 * through Init and LogIn, and is picked up by AfterLogIn, which sends it on. Each kind has one
 * slot, so a later request replaces a parked one. The app-event functions use the same kit without
 * touching the service and turn standard exceptions into log lines.
 */
#include "services/facebook_service.h"

#include <exception>
#include <utility>

#include "device/build_config.h"
#include "platform/engine/coroutine_scheduler.h"
#include "platform/engine/debug.h"
#include "platform/engine/number_format.h"
#include "platform/engine/routine.h"
#include "platform/engine/time.h"
#include "platform/social/social_kit.h"

namespace riposte {
namespace {

social::SocialKit& FacebookServiceKit() {
  return social::SocialKit::Current();
}

// The whole elapsed time counts: a frame that jumps past a minute ends the wait too.
engine::Routine LogOutWait(FacebookService& service) {
  const double start = engine::Time::realtimeSinceStartupAsDouble();
  while (FacebookServiceKit().IsLoggedIn() && engine::Time::realtimeSinceStartupAsDouble() - start <
                                                  FacebookService::kLogOutWaitSeconds) {
    co_yield nullptr;
  }
  // The kit is asked again because the loop can end for either reason: a log-out that completes
  // just as the limit passes still counts as done.
  const bool done = !FacebookServiceKit().IsLoggedIn();
  if (!done) engine::Debug::LogWarning("Social: the log-out did not finish in time");
  service.Completed().Invoke(done);
  service.StateChanged().Invoke();
}

}  // namespace

FacebookService& FacebookService::get_Instance() {
  // Made on first use and kept until the program ends, so the kit's callbacks can hold its this
  // pointer across frames.
  static FacebookService service;
  return service;
}

bool FacebookService::get_IsLoggedIn() const {
  return FacebookServiceKit().IsLoggedIn();
}

bool FacebookService::get_IsInitialized() const {
  return FacebookServiceKit().IsInitialized();
}

engine::Event<>& FacebookService::StateChanged() const { return social::SocialKit::StateChanged(); }

const std::optional<FacebookUserInfo>& FacebookService::UserInfo() { return get_Instance().userInfo_; }

void FacebookService::SetUserInfo(std::optional<FacebookUserInfo> info) { get_Instance().userInfo_ = std::move(info); }

void FacebookService::Init(std::optional<ShareRequest> share) {
  // Also clears: a call without a share drops one parked earlier. A parked app request is left
  // alone, which AppRequest relies on.
  share_ = std::move(share);
  if (FacebookServiceKit().IsInitialized()) {
    LogIn();
    return;
  }
  FacebookServiceKit().Initialize(social::SocialKit::Settings(), [this] { LogIn(); });
}

void FacebookService::LogIn() {
  // Also reached from Initialize's callback, which may follow a failed start. The parked requests
  // are dropped so that a later log-in does not send them.
  if (!FacebookServiceKit().IsInitialized()) {
    share_.reset();
    request_.reset();
    completed_.Invoke(false);
    return;
  }
  FacebookServiceKit().LogInWithReadPermissions([this] { AfterLogIn(); });
}

void FacebookService::AfterLogIn() {
  // A moved-from optional still counts as holding a value, so the reset after each move is what
  // empties the slot. Both slots are emptied before any event goes out, since a listener of
  // Completed may start an operation that parks a request of its own.
  std::optional<ShareRequest> share = std::move(share_);
  share_.reset();
  std::optional<AppRequestText> request = std::move(request_);
  request_.reset();
  if (!FacebookServiceKit().IsLoggedIn()) {
    completed_.Invoke(false);
    return;
  }
  // A share goes before an app request. Either one raises Completed from its own reply, so true is
  // raised here just for a plain log-in, and then before StateChanged.
  if (share) {
    Share(*share);
  } else if (request) {
    SendAppRequest(request->message, request->title);
  } else {
    completed_.Invoke(true);
  }
  StateChanged().Invoke();
  RequestUserInfo();
}

void FacebookService::Share(const ShareRequest& share) {
  if (!FacebookServiceKit().IsLoggedIn()) {
    request_.reset();
    Init(share);
    return;
  }
  const social::FeedShare feed{share.pictureUrl, share.title, share.caption, share.description, share.linkUrl};
  FacebookServiceKit().Share(
      feed, [this](const social::KitReply& reply) { completed_.Invoke(reply.error.empty()); });
}

void FacebookService::LogOut() {
  if (!FacebookServiceKit().IsLoggedIn()) {
    // Nothing to wait for: both events go out at once, in the same order as at the end of
    // LogOutWait.
    completed_.Invoke(true);
    StateChanged().Invoke();
    return;
  }
  FacebookServiceKit().LogOut();
  // The log-out call takes no callback, so a routine watches the log-in state frame by frame and
  // raises the events.
  engine::CoroutineScheduler::Main().Start(nullptr, LogOutWait(*this));
}

void FacebookService::RequestUserInfo() {
  FacebookServiceKit().RequestUserData(
      FacebookUserInfo::kQuery, [this](const social::KitReply& reply) {
        engine::Debug::Log("Social: user data answered");
        // On an error the user data read earlier stays and no event is raised.
        if (!reply.error.empty()) {
          engine::Debug::LogWarning("Social: user data not read: " + reply.error);
          return;
        }
        // Personal data: its size, not its text.
        engine::Debug::Log("Social: user data of " +
                           engine::FormatInt(static_cast<int64_t>(reply.raw.size())) + " bytes");
        // A reply of the wrong shape gives an empty text, not an error, so it replaces the earlier
        // data and is still announced. The data is stored before the event, so a listener that
        // calls UserInfo() sees the new value.
        const FacebookUserInfo info = FacebookUserInfo::FromReply(reply.raw);
        userInfo_ = info;
        userInfoReceived_.Invoke(info);
      });
}

void FacebookService::AppRequest(const std::string& message, const std::string& title) {
  if (FacebookServiceKit().IsLoggedIn()) {
    SendAppRequest(message, title);
    return;
  }
  // Parked before Init, which can reach LogIn within the same call. Passing no share also clears a
  // parked one, which would otherwise go first in AfterLogIn.
  request_ = AppRequestText{message, title};
  Init(std::nullopt);
}

void FacebookService::SendAppRequest(const std::string& message, const std::string& title) {
  FacebookServiceKit().AppRequest(message, title,
                                  [this](bool success) { completed_.Invoke(success); });
}

void FacebookService::ResetForTests() {
  FacebookService& service = get_Instance();
  service.share_.reset();
  service.completed_.Clear();
  service.userInfoReceived_.Clear();
  service.request_.reset();
  service.userInfo_.reset();
}

bool FacebookAppEvents::IsSupported() { return BuildConfig::IsIOS() || BuildConfig::IsAndroid(); }

void FacebookAppEvents::Start() {
  if (!IsSupported()) return;
  // Has its own try because it also runs from the kit's callback, where the outer try may already
  // have been left.
  const auto activate = [] {
    try {
      FacebookServiceKit().Activate();
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string("Social: activation failed: ") + e.what());
    }
  };
  try {
    if (FacebookServiceKit().IsInitialized()) {
      activate();
      return;
    }
    FacebookServiceKit().Initialize(social::SocialKit::Settings(), [activate] {
      if (FacebookServiceKit().IsInitialized()) {
        activate();
      } else {
        engine::Debug::LogError("Social: the kit did not initialise");
      }
    });
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("Social: the kit failed to start: ") + e.what());
  }
}

void FacebookAppEvents::LogPurchase(const std::string& currency, float amount) {
  if (!IsSupported()) return;
  // A purchase is not kept for later, so Start has to have brought the kit up before the first
  // one.
  if (!FacebookServiceKit().IsInitialized()) {
    engine::Debug::LogError("Social: the kit is not initialised, no purchase reported");
    return;
  }
  try {
    FacebookServiceKit().ReportPurchase(amount, currency);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("Social: the purchase report failed: ") + e.what());
  }
}

}  // namespace riposte
