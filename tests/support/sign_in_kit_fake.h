#pragma once
// A sign-in kit that records what reaches it: authentications, reports (id and percent),
// loads, resets, the achievements view and the banner. An authentication is answered at once
// with `authenticates` set, else by Authenticated; a report by `reports`. The player and the
// loaded achievements are settable.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/native/sign_in_kit.h"

namespace riposte::testing {

class RecordingSignInKit : public native::SignInKit {
 public:
  void Authenticate(Done done) override {
    calls.push_back("authenticate");
    if (authenticates) {
      Answer(std::move(done), *authenticates);
      return;
    }
    pending.push_back(std::move(done));
  }
  bool IsAuthenticated() override { return authenticated; }
  std::string PlayerId() override { return authenticated ? playerId : std::string(); }
  void ReportProgress(const std::string& id, double percent, Done done) override {
    reported.push_back({id, percent});
    if (done) done(reports);
  }
  void LoadAchievements(Loaded loaded) override {
    calls.push_back("load");
    if (loaded) loaded(achievements);
  }
  void ShowAchievements() override { calls.push_back("show"); }
  void ResetAchievements(Done done) override {
    calls.push_back("reset");
    if (done) done(true);
  }
  void ShowCompletionBanner(bool on) override { calls.push_back(on ? "banner on" : "banner off"); }
  void LoadProgress() override { calls.push_back("load progress"); }
  void SaveProgress(std::size_t) override { calls.push_back("save progress"); }

  // Answers the oldest authentication.
  void Authenticated(bool success) {
    if (pending.empty()) return;
    Done done = std::move(pending.front());
    pending.pop_front();
    Answer(std::move(done), success);
  }

  struct Report {
    std::string id;
    double percent;
  };
  std::optional<bool> authenticates;
  bool authenticated = false;
  bool reports = true;
  std::string playerId = "G:1234567890";
  std::vector<native::KitAchievement> achievements;
  std::vector<std::string> calls;
  std::vector<Report> reported;
  std::deque<Done> pending;

 private:
  void Answer(Done done, bool success) {
    authenticated = success;
    if (done) done(success);
  }
};

}  // namespace riposte::testing
