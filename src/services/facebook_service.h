#pragma once
// The social network's player-facing features over the platform's social kit: log in (and
// share when asked), share a link to the feed (logging in first when needed), log out, read
// the user's data and send an app request. Each operation ends with exactly one Completed;
// StateChanged follows a successful log-in and every log-out. A log-out the kit has not
// finished within kLogOutWaitSeconds of elapsed time ends with false. FacebookAppEvents starts
// the kit with the application's settings and reports purchases. Main thread.
#include <optional>
#include <string>

#include "platform/engine/event.h"
#include "services/facebook_user_info.h"

namespace riposte {

// A link to share: the picture address, the link's name (title), caption and description, and
// the link's address.
struct ShareRequest {
  std::string pictureUrl;
  std::string title;
  std::string caption;
  std::string description;
  std::string linkUrl;
};

class FacebookService {
 public:
  static constexpr double kLogOutWaitSeconds = 10.0;

  static FacebookService& get_Instance();
  bool get_IsLoggedIn() const;
  // Whether the kit is initialised.
  bool get_IsInitialized() const;

  engine::Event<>& StateChanged() const;
  engine::Event<bool>& Completed() { return completed_; }
  engine::Event<const FacebookUserInfo&>& UserInfoReceived() { return userInfoReceived_; }
  // The last user data read; none before the first read.
  static const std::optional<FacebookUserInfo>& UserInfo();
  static void SetUserInfo(std::optional<FacebookUserInfo> info);

  // Log in, then share when a request is given.
  void Init(std::optional<ShareRequest> share = std::nullopt);
  void Share(const ShareRequest& share);
  void LogOut();
  void RequestUserInfo();
  // An app request with the message under the title, logging in first when needed.
  void AppRequest(const std::string& message, const std::string& title);

  static void ResetForTests();

 private:
  void LogIn();
  void AfterLogIn();
  void SendAppRequest(const std::string& message, const std::string& title);

  struct AppRequestText {
    std::string message;
    std::string title;
  };
  std::optional<ShareRequest> share_;
  std::optional<AppRequestText> request_;
  std::optional<FacebookUserInfo> userInfo_;
  engine::Event<bool> completed_;
  engine::Event<const FacebookUserInfo&> userInfoReceived_;
};

// The kit's start and the purchase reports, on the platforms the network supports (iOS and
// Android); elsewhere neither does anything. A failing kit is logged and the game goes on.
class FacebookAppEvents {
 public:
  static constexpr const char* kPurchaseCurrency = "USD";

  static bool IsSupported();
  // Initialises the kit with its settings (or activates the application when it already is).
  static void Start();
  static void LogPurchase(const std::string& currency, float amount);
};

}  // namespace riposte
