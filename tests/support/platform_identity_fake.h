/*
 * Commands such as sign-in and loading append a fixed phrase to one shared list in call order,
 * while achievement reports and backup bytes go to lists of their own, so the order between lists
 * is not kept. Queries answer from public fields or fixed text. Nothing here changes those fields:
 * SignIn leaves `signedIn` as the test set it.
 */
#pragma once
// A platform service that records what reaches it: achievement reports, sign-ins, the
// progress backup's calls. Support and the sign-in state are settable.
#include <cstdint>
#include <string>
#include <vector>

#include "core/features/platform_game_service.h"

namespace riposte::testing {

class RecordingGameService : public PlatformGameService {
 public:
  void Initialize() override { calls.push_back("initialize"); }
  void Operation2() override { calls.push_back("operation2"); }
  bool IsAvailable() override { return available; }
  bool IsSignInPending() override { return pending; }
  void SignIn() override { calls.push_back("sign in"); }
  void SignOut() override { calls.push_back("sign out"); }
  bool IsSignedIn() override {
    // This query leaves an entry, unlike the availability and pending ones, so an exact comparison
    // of `calls` must count each time it was asked.
    calls.push_back("signed in?");
    return signedIn;
  }
  void LoadAchievements() override { calls.push_back("load achievements"); }
  void ShowPlatformUi() override { calls.push_back("show ui"); }
  void ResetAchievements() override { calls.push_back("reset achievements"); }
  void UnlockAchievement(const std::string& id) override { sent.push_back({id, 0, 0}); }
  void ReportAchievementProgress(const std::string& id, int64_t current, int64_t total) override {
    sent.push_back({id, current, total});
  }
  void RequestProgress() override { calls.push_back("request progress"); }
  // The number is dropped; the bytes are kept for each call, even when empty or repeated.
  void StoreProgress(const std::vector<std::uint8_t>& bytes, int64_t) override { stored.push_back(bytes); }
  std::string GetPlayerId() override { return "player-key"; }
  std::string GetIdentityToken() override { return "login-id"; }

  bool available = true;
  bool signedIn = true;
  bool pending = false;
  std::vector<std::string> calls;
  // Completions come as (id, 0, 0).
  std::vector<AchievementReport> sent;
  std::vector<std::vector<std::uint8_t>> stored;
};

}  // namespace riposte::testing
