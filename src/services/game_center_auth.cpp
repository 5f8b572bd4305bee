/*
 * Passes sign-in and achievement calls to the sign-in kit and turns its answers into events.
 * SignIn leads to Verify, directly when the player is already authenticated and through the kit's
 * callback otherwise. Verify then turns to the identity verifier, and the data it holds,
 * OnVerified or OnVerificationFailed closes the sign-in. The answer handlers are static and the
 * class keeps no state of its own, so no callback holds a service object.
 */
#include "services/game_center_auth.h"

#include <exception>
#include <limits>

#include "foundation/log.h"
#include "net/game_center_verification.h"
#include "platform/engine/number_format.h"
#include "platform/native/sign_in_kit.h"

namespace riposte {
namespace {

native::SignInKit& GameCenterAuthKit() {
  return native::SignInKit::Current();
}

void LoadFromKit() {
  GameCenterAuthKit().LoadAchievements([](const std::vector<native::KitAchievement>& loaded) {
    // The entries are copied into the game's own type, so listeners of AchievementsLoaded do not
    // depend on the kit's.
    std::vector<PlatformAchievement> achievements;
    achievements.reserve(loaded.size());
    for (const native::KitAchievement& a : loaded)
      achievements.push_back({a.id, a.percent, a.completed});
    GameCenterAuth::OnAchievementsLoaded(achievements);
  });
}

}  // namespace

float GameCenterAuth::ProgressPercent(int64_t current, int64_t total) {
  // Percentages are rounded down: 1 of 3 gives 33 and 999 of 1000 gives 99. A result of 100 comes
  // just from the next check, so an unfinished achievement is not reported as complete.
  if (total <= 0 || current <= 0) return 0.0f;
  if (current >= total) return 100.0f;
  // current < total here; the product fits unless current is beyond a hundredth of the range.
  int64_t percent = 0;
  if (current <= std::numeric_limits<int64_t>::max() / 100) {
    percent = current * 100 / total;
  } else {
    // Multiplying first would overflow here, so current is divided by a hundredth of total,
    // rounded up to keep the result below 100. For 5e18 of 8e18 the divisor is 8e16 and the result
    // 62. The divisor cannot be 0, as total is larger than an already huge current.
    percent = current / (total / 100 + (total % 100 != 0 ? 1 : 0));
  }
  if (percent < 0) percent = 0;
  if (percent > 100) percent = 100;
  return static_cast<float>(percent);
}

void GameCenterAuth::Initialize() {
  Log::Info("Game Center: service made");
  GameCenterAuthKit().ShowCompletionBanner(true);
}

void GameCenterAuth::Operation2() { Log::Info("Game Center: second operation (no effect)"); }

void GameCenterAuth::SignIn() {
  Log::Info("Game Center: signing in");
  // Verify is called directly, so a repeated sign-in takes the same path and still ends with
  // SignInFinished.
  if (IsSignedIn()) {
    Verify(true);
    return;
  }
  GameCenterAuthKit().Authenticate(&GameCenterAuth::Verify);
}

void GameCenterAuth::SignOut() { Log::Info("Game Center: sign-out asked (the platform keeps the player)"); }

bool GameCenterAuth::IsSignedIn() {
  return GameCenterAuthKit().IsAuthenticated();
}

void GameCenterAuth::Verify(bool success) {
  Log::Info(std::string("Game Center: authenticated: ") + (success ? "true" : "false"));
  const engine::Ref<GameCenterVerification> verifier = GameCenterVerification::Instance();
  if (!success) {
    // The reset comes before the event, so listeners of the failure run after it.
    verifier->Reset();
    SignInFinished().Invoke(false);
    return;
  }
  if (!verifier->Json().empty()) {
    // The verifier asks nothing while it holds the data: the sign-in is done with it.
    Log::Info("Game Center: identity data already held");
    SignInFinished().Invoke(true);
  } else {
    verifier->Request(&GameCenterAuth::OnVerified, &GameCenterAuth::OnVerificationFailed, kVerificationRetries);
  }
  // Runs without waiting for the verifier, so AchievementsLoaded and SignInFinished can come in
  // either order, and a failed verification does not stop the load.
  LoadFromKit();
}

void GameCenterAuth::OnVerified() { SignInFinished().Invoke(true); }

void GameCenterAuth::OnVerificationFailed() {
  Log::Warning("Game Center: identity verification failed");
  SignInFinished().Invoke(false);
}

void GameCenterAuth::LoadAchievements() { LoadFromKit(); }

void GameCenterAuth::ShowPlatformUi() {
  GameCenterAuthKit().ShowAchievements();
}

void GameCenterAuth::ResetAchievements() {
  GameCenterAuthKit().ResetAchievements(&GameCenterAuth::OnAchievementsReset);
}

void GameCenterAuth::UnlockAchievement(const std::string& id) {
  try {
    // An unlock is a progress report of 100 percent. The id is captured by value because the
    // answer may come after the caller's string is gone.
    GameCenterAuthKit().ReportProgress(id, 100.0, [id](bool success) {
      if (success) {
        OnAchievementUnlocked(id);
      } else {
        Log::Info("Game Center: achievement not reported: " + id);
      }
    });
  } catch (const std::exception&) {
    // A failing report costs the player nothing: the next one sends it again.
  }
}

void GameCenterAuth::ReportAchievementProgress(const std::string& id, int64_t current, int64_t total) {
  const double percent = ProgressPercent(current, total);
  // The event carries the rounded percentage that was sent, so 1 of 3 is announced as 33. Reaching
  // 100 this way raises ProgressReported, not AchievementUnlocked.
  GameCenterAuthKit().ReportProgress(id, percent, [id, percent](bool success) {
    if (success) {
      OnProgressReported(id, percent);
    } else {
      Log::Info("Game Center: progress not reported: " + id + " at " + engine::FormatDouble(percent));
    }
  });
}

void GameCenterAuth::RequestProgress() {
  Log::Info("Game Center: no progress kept with the platform");
  GameCenterAuthKit().LoadProgress();
}

void GameCenterAuth::StoreProgress(const std::vector<std::uint8_t>& bytes, int64_t value) {
  (void)value;
  Log::Info("Game Center: progress not kept with the platform");
  // Just the size is handed to the kit; the bytes themselves go no further.
  GameCenterAuthKit().SaveProgress(bytes.size());
}

std::string GameCenterAuth::GetPlayerId() {
  return GameCenterAuthKit().PlayerId();
}

// Reads what the verifier holds without starting a request. An empty text means no data, the same
// test Verify makes.
std::string GameCenterAuth::GetIdentityToken() { return GameCenterVerification::Instance()->Json(); }

void GameCenterAuth::OnAchievementsLoaded(const std::vector<PlatformAchievement>& achievements) {
  Log::Info("Game Center: " + engine::FormatInt(static_cast<int64_t>(achievements.size())) + " achievements loaded");
  AchievementsLoaded().Invoke(achievements);
}

void GameCenterAuth::OnAchievementUnlocked(const std::string& id) {
  Log::Info("Game Center: achievement unlocked: " + id);
  AchievementUnlocked().Invoke(id);
}

void GameCenterAuth::OnProgressReported(const std::string& id, double percent) {
  Log::Info("Game Center: progress reported: " + id + " at " + engine::FormatDouble(percent));
  ProgressReported().Invoke(id, percent);
}

void GameCenterAuth::OnAchievementsReset(bool success) {
  Log::Info(std::string("Game Center: achievements reset: ") + (success ? "true" : "false"));
  AchievementsReset().Invoke(success);
}

}  // namespace riposte
