#pragma once
// The platform's player service over the sign-in kit: signs the local player in, asks the
// Game Center verifier for the identity data the game server checks, and reports achievements.
// Its answers leave through PlatformGameService's events. A sign-in ends with one
// SignInFinished: true once the identity data arrived (or while the verifier still holds it
// from an earlier sign-in), false when the player refused or the verifier gave up. The
// progress kept with the platform is not kept here: its load and save only log. Achievement
// progress is computed in 64 bits and clamped to 0..100. The player id and the identity data
// are never logged. Main thread.
#include <cstdint>
#include <string>
#include <vector>

#include "core/features/platform_game_service.h"

namespace riposte {

class GameCenterAuth : public PlatformGameService {
 public:
  static constexpr int32_t kVerificationRetries = 3;

  // current × 100 / total in whole numbers, 0 for a total of 0 or less, clamped to 0..100.
  static float ProgressPercent(int64_t current, int64_t total);

  void Initialize() override;
  void Operation2() override;
  bool IsAvailable() override { return true; }
  // The profile load never waits on it: the sign-in ends through SignInFinished.
  bool IsSignInPending() override { return false; }
  void SignIn() override;
  void SignOut() override;
  bool IsSignedIn() override;
  void LoadAchievements() override;
  void ShowPlatformUi() override;
  void ResetAchievements() override;
  void UnlockAchievement(const std::string& id) override;
  void ReportAchievementProgress(const std::string& id, int64_t current, int64_t total) override;
  void RequestProgress() override;
  void StoreProgress(const std::vector<std::uint8_t>& bytes, int64_t value) override;
  std::string GetPlayerId() override;
  std::string GetIdentityToken() override;

  // The kit's answers.
  static void Verify(bool success);
  static void OnVerified();
  static void OnVerificationFailed();
  static void OnAchievementsLoaded(const std::vector<PlatformAchievement>& achievements);
  static void OnAchievementUnlocked(const std::string& id);
  static void OnProgressReported(const std::string& id, double percent);
  static void OnAchievementsReset(bool success);
};

}  // namespace riposte
