/*
 * Holds the one player service of the process and puts checks in front of it. Callers use the
 * static PlatformIdentity methods, which fetch the service, create the log-only one if none is
 * set, and pass a call on only when the platform is available or the player signed in. Answers
 * travel the other way, through process-wide events that are separate from the service object, so
 * subscriptions outlast a change of service. The log-only service writes a line for a request and,
 * apart from the achievements reset, raises no event.
 */
#include "core/features/platform_identity.h"

#include <utility>

#include "foundation/log.h"
#include "platform/engine/number_format.h"

namespace riposte {
namespace {

// The slot is empty until Create or Install fills it, and installing null empties it again.
std::shared_ptr<PlatformGameService>& Service() {
  static std::shared_ptr<PlatformGameService> service;
  return service;
}

}  // namespace

// Like the events below, it is built on first use and shared by all callers, so it can be
// subscribed to before a service exists.
engine::Event<bool>& PlatformGameService::SignInFinished() {
  static engine::Event<bool> event;
  return event;
}
engine::Event<>& PlatformGameService::SignedOut() {
  static engine::Event<> event;
  return event;
}
engine::Event<>& PlatformGameService::PlatformViewClosed() {
  static engine::Event<> event;
  return event;
}
engine::Event<const std::vector<PlatformAchievement>&>& PlatformGameService::AchievementsLoaded() {
  static engine::Event<const std::vector<PlatformAchievement>&> event;
  return event;
}
engine::Event<const std::string&>& PlatformGameService::AchievementUnlocked() {
  static engine::Event<const std::string&> event;
  return event;
}
engine::Event<const std::string&, double>& PlatformGameService::ProgressReported() {
  static engine::Event<const std::string&, double> event;
  return event;
}
engine::Event<bool>& PlatformGameService::AchievementsReset() {
  static engine::Event<bool> event;
  return event;
}
engine::Event<const std::string&, const std::vector<std::uint8_t>&>& PlatformGameService::ProgressLoaded() {
  static engine::Event<const std::string&, const std::vector<std::uint8_t>&> event;
  return event;
}
engine::Event<bool>& PlatformGameService::ProgressStored() {
  static engine::Event<bool> event;
  return event;
}
engine::Event<const std::string&>& PlatformGameService::ProgressSaved() {
  static engine::Event<const std::string&> event;
  return event;
}
// Covers the ten events above; a new one has to be added here too, or its handlers would carry
// over from one test to the next.
void PlatformGameService::ResetEventsForTests() {
  SignInFinished().Clear();
  SignedOut().Clear();
  PlatformViewClosed().Clear();
  AchievementsLoaded().Clear();
  AchievementsReset().Clear();
  AchievementUnlocked().Clear();
  ProgressReported().Clear();
  ProgressLoaded().Clear();
  ProgressStored().Clear();
  ProgressSaved().Clear();
}

void LogOnlyGameService::Initialize() { Log::Info("Platform service: none on this platform, calls are logged"); }
void LogOnlyGameService::Operation2() { Log::Info("Platform service: second operation"); }
void LogOnlyGameService::SignIn() { Log::Info("Platform service: sign-in asked"); }
void LogOnlyGameService::SignOut() { Log::Info("Platform service: sign-out asked"); }
void LogOnlyGameService::ShowPlatformUi() { Log::Info("Platform service: the platform's view asked"); }
void LogOnlyGameService::ResetAchievements() {
  Log::Info("Platform service: achievements reset");
  // The handlers run inside this call, before the caller gets control back.
  AchievementsReset().Invoke(true);
}
void LogOnlyGameService::UnlockAchievement(const std::string& id) {
  Log::Info("Platform service: achievement unlocked: " + id);
}
void LogOnlyGameService::ReportAchievementProgress(const std::string& id, int64_t current, int64_t total) {
  Log::Info("Platform service: achievement " + id + " at " + engine::FormatInt(current) + " of " +
            engine::FormatInt(total));
}
void LogOnlyGameService::RequestProgress() { Log::Info("Platform service: stored progress asked"); }
void LogOnlyGameService::StoreProgress(const std::vector<std::uint8_t>& bytes, int64_t value) {
  (void)value;
  // Only the size is logged, never the stored bytes.
  Log::Info("Platform service: progress of " + engine::FormatInt(static_cast<int64_t>(bytes.size())) +
            " bytes to store");
}

void LogOnlyGameService::OnSignInResult(bool success) {
  Log::Info(std::string("Platform service: sign-in answered: ") + (success ? "true" : "false"));
}
void LogOnlyGameService::OnAchievementsLoaded() { Log::Info("Platform service: achievements loaded"); }
void LogOnlyGameService::OnAchievementUnlocked(const std::string& id) {
  Log::Info("Platform service: unlock answered for " + id);
}
void LogOnlyGameService::OnAchievementProgress(const std::string& id, int percent) {
  Log::Info("Platform service: progress answered for " + id + " at " + engine::FormatInt(percent));
}

// The reference is good only while the service stays in the slot or is owned elsewhere; fetch it
// again after an Install instead of keeping it.
PlatformGameService& PlatformIdentity::Instance() {
  Create();
  return *Service();
}

void PlatformIdentity::Create() {
  if (Service()) return;
  // The slot is filled before Initialize runs, so an Initialize that asks for Instance finds this
  // service and does not start a second creation.
  Service() = std::make_shared<LogOnlyGameService>();
  Service()->Initialize();
}

// Replaces the service even if one was already created, and initialises the new one on each call.
// After null the next Instance makes a log-only service.
void PlatformIdentity::Install(std::shared_ptr<PlatformGameService> service) {
  Service() = std::move(service);
  if (Service()) Service()->Initialize();
}

// Only looks at the slot, unlike the calls below, which create a service on demand.
bool PlatformIdentity::HasService() { return Service() != nullptr; }

bool PlatformIdentity::IsSupported() { return Instance().IsAvailable(); }
bool PlatformIdentity::IsSignInPending() { return Instance().IsSignInPending(); }
void PlatformIdentity::Operation2() { Instance().Operation2(); }

// True means that the request was handed to the service, not that the player is signed in; the
// result arrives through SignInFinished. The log-only service is never available, so with it this
// returns false and its sign-in line is not written.
bool PlatformIdentity::SignIn() {
  if (!IsSupported()) return false;
  Instance().SignIn();
  return true;
}
bool PlatformIdentity::SignOut() {
  if (!IsSupported()) return false;
  Instance().SignOut();
  return true;
}
// Availability is asked first, so an unavailable service is never asked for its sign-in state. The
// reports and requests below rest on this check and return false when it fails.
bool PlatformIdentity::IsSignedIn() { return IsSupported() && Instance().IsSignedIn(); }

bool PlatformIdentity::ReportAchievement(const std::string& id) {
  if (!IsSignedIn()) return false;
  Instance().UnlockAchievement(id);
  return true;
}
bool PlatformIdentity::ReportProgress(const std::string& id, int64_t current, int64_t target) {
  if (!IsSignedIn()) return false;
  Instance().ReportAchievementProgress(id, current, target);
  return true;
}
bool PlatformIdentity::ShowPlatformUi() {
  if (!IsSignedIn()) return false;
  Instance().ShowPlatformUi();
  return true;
}
bool PlatformIdentity::Operation9() {
  if (!IsSignedIn()) return false;
  Instance().LoadAchievements();
  return true;
}
bool PlatformIdentity::Operation10() {
  if (!IsSignedIn()) return false;
  Instance().ResetAchievements();
  return true;
}
// An empty text stands for not signed in, so callers must handle it.
std::string PlatformIdentity::GetPlayerKey() { return IsSignedIn() ? Instance().GetPlayerId() : std::string(); }
std::string PlatformIdentity::GetIdentityToken() {
  return IsSignedIn() ? Instance().GetIdentityToken() : std::string();
}

// The results are ignored: without a signed-in player the reports are dropped here, not kept for
// later.
void PlatformIdentity::ReportAchievements(const std::vector<AchievementReport>& reports) {
  for (const AchievementReport& r : reports) {
    // 3 of 10 goes out as progress; 10 of 10 and 12 of 10 both unlock the achievement. A target of
    // 0 with a current value of 0 also unlocks it.
    if (r.current < r.target) {
      ReportProgress(r.platformId, r.current, r.target);
    } else {
      ReportAchievement(r.platformId);
    }
  }
}

void PlatformIdentity::FlushCounters() {
  // Without this check Instance would create a log-only service just to find that it has no hook.
  if (!HasService()) return;
  if (const auto& hook = Instance().countersFlushed) hook();
}

}  // namespace riposte
