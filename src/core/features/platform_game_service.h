#pragma once
// The game's view of the platform's player services: sign-in, the player's platform id and
// name, achievements and the progress backup. PlatformIdentity holds one implementation; this
// platform has none of its own, so the log-only one stands in. Main thread.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/event.h"

namespace riposte {

// One report to the achievement service: progress while current < target, else completion.
struct AchievementReport {
  std::string platformId;
  int64_t current = 0;
  int64_t target = 0;
  bool IsCompletion() const { return current >= target; }
};
using AchievementRecord = AchievementReport;

// One achievement as the platform keeps it.
struct PlatformAchievement {
  std::string id;
  double percent = 0.0;
  bool completed = false;
};

class PlatformGameService {
 public:
  virtual ~PlatformGameService() = default;

  virtual void Initialize() = 0;
  virtual void Operation2() = 0;
  virtual bool IsAvailable() = 0;
  // Consulted while the profile loads at start-up: the platform is still signing in.
  virtual bool IsSignInPending() = 0;
  virtual void SignIn() = 0;
  virtual void SignOut() = 0;
  virtual bool IsSignedIn() = 0;
  virtual void LoadAchievements() = 0;
  virtual void ShowPlatformUi() = 0;
  virtual void ResetAchievements() = 0;
  virtual void UnlockAchievement(const std::string& id) = 0;
  virtual void ReportAchievementProgress(const std::string& id, int64_t current, int64_t total) = 0;
  // The progress backup: its answer comes back as ProgressLoaded, the store's as ProgressStored.
  virtual void RequestProgress() = 0;
  virtual void StoreProgress(const std::vector<std::uint8_t>& bytes, int64_t value) = 0;
  // The player's platform id and the identity token the game server checks: never logged.
  virtual std::string GetPlayerId() = 0;
  virtual std::string GetIdentityToken() = 0;

  // Told when the profile's counters were flushed, so open stages may be reported; none:
  // nothing happens.
  std::function<void()> countersFlushed;

  // The platform's answers, for whoever waits on them.
  // True only when the platform's identity data arrived.
  static engine::Event<bool>& SignInFinished();
  static engine::Event<bool>& SignInCompleted() { return SignInFinished(); }
  static engine::Event<>& SignedOut();
  static engine::Event<>& PlatformViewClosed();
  static engine::Event<const std::vector<PlatformAchievement>&>& AchievementsLoaded();
  static engine::Event<bool>& AchievementsReset();
  static engine::Event<const std::string&>& AchievementUnlocked();
  // The achievement's id and its progress in percent.
  static engine::Event<const std::string&, double>& ProgressReported();
  // The stored progress handed back: the version of the game that stored it, and its bytes.
  static engine::Event<const std::string&, const std::vector<std::uint8_t>&>& ProgressLoaded();
  static engine::Event<bool>& ProgressStored();
  // The platform's reply to a stored progress, as a text for the player.
  static engine::Event<const std::string&>& ProgressSaved();
  static void ResetEventsForTests();
};

// For a platform without a player service: nothing is available, nothing signs in, and every
// call that does something writes one log line (its texts carry no id or key of the player
// beyond the achievement ids).
class LogOnlyGameService : public PlatformGameService {
 public:
  void Initialize() override;
  void Operation2() override;
  bool IsAvailable() override { return false; }
  bool IsSignInPending() override { return false; }
  void SignIn() override;
  void SignOut() override;
  bool IsSignedIn() override { return false; }
  void LoadAchievements() override {}
  void ShowPlatformUi() override;
  // Raises AchievementsReset with true before it returns.
  void ResetAchievements() override;
  void UnlockAchievement(const std::string& id) override;
  void ReportAchievementProgress(const std::string& id, int64_t current, int64_t total) override;
  void RequestProgress() override;
  void StoreProgress(const std::vector<std::uint8_t>& bytes, int64_t value) override;
  std::string GetPlayerId() override { return {}; }
  std::string GetIdentityToken() override { return {}; }

  // Shaped like the platform's own callbacks (sign-in result, achievements loaded, one unlocked,
  // one's progress in percent) so that a platform's answers can be followed in the log; nothing
  // registers them on this platform.
  static void OnSignInResult(bool success);
  static void OnAchievementsLoaded();
  static void OnAchievementUnlocked(const std::string& id);
  static void OnAchievementProgress(const std::string& id, int percent);
};

}  // namespace riposte
