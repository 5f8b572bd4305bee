#pragma once
// The guarded facade over the platform's player service: the service is made once (the
// log-only one on this platform; tests install recording ones), operations that need platform
// support ask IsSupported first, and those that need a signed-in player ask IsSignedIn. A
// refused operation does nothing and answers false or the empty text; the facade logs nothing.
// The progress backup reaches the service directly, without a guard (Instance). Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/features/platform_game_service.h"

namespace riposte {

class PlatformIdentity {
 public:
  // The service, made (and initialised) when missing.
  static PlatformGameService& Instance();
  // Makes the platform's service once; a second call does nothing.
  static void Create();
  // Replaces the service (initialised here); null: the next use makes the platform's again.
  static void Install(std::shared_ptr<PlatformGameService> service);
  // Whether a service is made or installed.
  static bool HasService();

  static bool IsSupported();
  static bool IsSignInPending();
  static void Operation2();
  static bool SignIn();
  static bool SignOut();
  static bool IsSignedIn();
  static bool ReportAchievement(const std::string& id);
  static bool ReportProgress(const std::string& id, int64_t current, int64_t target);
  static bool ShowPlatformUi();
  static bool Operation9();
  static bool Operation10();
  // The player's platform id and the identity token, each only while signed in (else empty).
  static std::string GetPlayerKey();
  static std::string GetIdText() { return GetPlayerKey(); }
  static std::string GetIdentityToken();
  static std::string GetLoginId() { return GetIdentityToken(); }
  static engine::Event<bool>& SignInFinished() { return PlatformGameService::SignInFinished(); }
  // Each record in order: progress while current < target, else completion.
  static void ReportAchievements(const std::vector<AchievementReport>& reports);

  // The profile's counters flushed: the service's `countersFlushed` is told (none, or no
  // service made: nothing happens).
  static void FlushCounters();
};

}  // namespace riposte
