#pragma once
// The service start-up once the service settings are read: the profile service's requester
// runs it (app/ installs it). The analytics context takes the settings' addresses and its
// signing salt, the event recorder reports the last session and starts a new one, and the
// start request goes out; its reply (StartReplyHandler) answers the requester, exactly once.
// Settings that could not be read end the game through the fatal dialog. Main thread.
#include <functional>
#include <string_view>

#include "services/analytics.h"

namespace riposte {

class ServiceStartup {
 public:
  using Done = std::function<void()>;

  // The secrets-file entry of the forms' signing salt (never logged, never built in).
  static constexpr std::string_view kSaltEntry = "analytics_salt";
  static constexpr std::string_view kFatalMessage = "The game's service settings could not be read";
  static constexpr std::string_view kNoAddressText = "no service address";

  // ok: the settings were read. `done` runs once: after the start reply, or at once when the
  // settings failed (the fatal dialog is up).
  static void OnSettingsRead(bool ok, Done done);
  // The settings reader's back-office addresses into the analytics context.
  static void CopySettings();
  // The signing salt from the secrets file; the first call holds (Analytics::Init).
  static void InitAnalytics();
  // The start request with the platform identity text; the reply reaches `onReply`.
  static void SendStartRequest(std::function<void(const StartReply&)> onReply);
};

}  // namespace riposte
