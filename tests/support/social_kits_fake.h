#pragma once
// Platform kits that record what reaches them. The social network's kit: its initialised state
// is settable (raising its state event), an initialisation succeeds unless `initializes` is
// off, and each log-in, log-out, share and app request is recorded in `asked` and answered
// when the test says (at once with `answer` set, else by Report, oldest first); user-data
// reads are recorded in `queries` and answered by ReplyUserData. The help pages record each
// opening.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/native/social_kits.h"

namespace riposte::testing {

class RecordingSocialKit : public native::SocialKit {
 public:
  bool IsInitialized() override { return initialized; }
  bool IsLoggedIn() override { return loggedIn; }
  void SetInitialized(bool on) {
    initialized = on;
    StateChanged().Invoke();
  }
  void Initialize(const social::KitSettings& settings, Done done) override {
    initializedWith.push_back(settings.appId);
    initialized = initializes;
    if (done) done();
  }
  void Activate() override { ++activations; }
  void LogInWithReadPermissions(Done done) override {
    Asked("log in", [this, done](bool ok) {
      loggedIn = ok;
      if (done) done();
    });
  }
  void LogOut() override {
    Asked("log out", [this](bool ok) {
      if (ok) loggedIn = false;
    });
  }
  void Share(const social::FeedShare& share, Replied replied) override {
    Asked("share " + share.linkUrl, [replied](bool ok) {
      if (replied) replied(social::KitReply{ok ? "" : "refused", ""});
    });
  }
  void RequestUserData(const std::string& query, Replied replied) override {
    queries.push_back(query);
    userData.push_back(std::move(replied));
  }
  void ReportPurchase(float amount, const std::string& currency) override {
    purchases.push_back({amount, currency});
  }
  void AppRequest(const std::string& message, const std::string& title, std::function<void(bool)> done) override {
    Asked("request " + title + ": " + message, std::move(done));
  }
  // The outcome of the oldest action not yet answered; nothing when none waits.
  void Report(bool success) {
    if (pending_.empty()) return;
    auto next = std::move(pending_.front());
    pending_.pop_front();
    if (next) next(success);
  }
  // The oldest user-data read's reply: the raw text, or a failure with the error text.
  void ReplyUserData(const std::string& raw, const std::string& error = {}) {
    if (userData.empty()) return;
    auto replied = std::move(userData.front());
    userData.pop_front();
    if (replied) replied(social::KitReply{error, raw});
  }

  bool initialized = false;
  bool initializes = true;
  bool loggedIn = false;
  int activations = 0;
  std::optional<bool> answer;
  std::vector<std::string> asked;
  std::vector<std::string> initializedWith;
  std::vector<std::string> queries;
  std::deque<Replied> userData;
  struct Purchase {
    float amount;
    std::string currency;
  };
  std::vector<Purchase> purchases;

 private:
  void Asked(std::string what, std::function<void(bool)> answerWith) {
    asked.push_back(std::move(what));
    if (answer) {
      if (answerWith) answerWith(*answer);
      return;
    }
    pending_.push_back(std::move(answerWith));
  }
  std::deque<std::function<void(bool)>> pending_;
};

// A platform with help pages, recording what it was asked to show.
class RecordingSupportKit : public native::SupportKit {
 public:
  bool HasPages() const override { return true; }
  void ShowFaqs(const std::string& metadata) override { shown.push_back(metadata); }
  void RegisterMetadata(const std::string& json) override { registered.push_back(json); }
  void ShowConversation(const std::string& config) override { conversations.push_back(config); }
  void ShowRateAlert(const std::string& address) override { alerts.push_back(address); }
  std::vector<std::string> shown;
  std::vector<std::string> registered;
  std::vector<std::string> conversations;
  std::vector<std::string> alerts;
};

}  // namespace riposte::testing
