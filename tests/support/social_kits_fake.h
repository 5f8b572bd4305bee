#pragma once
// Platform kits that record what reaches them: the social network's initialised state is
// settable (raising its state event) and its actions are recorded and answered when the test
// says (at once with `answer` set, else by Report); the help pages record each opening.
#include <optional>
#include <string>
#include <vector>

#include "platform/native/social_kits.h"

namespace riposte::testing {

class RecordingSocialKit : public native::SocialKit {
 public:
  bool IsInitialized() override { return initialized; }
  void SetInitialized(bool on) {
    initialized = on;
    StateChanged().Invoke();
  }
  void LogIn() override { Asked("log in"); }
  void LogOut() override { Asked("log out"); }
  void AppRequest(const std::string& message, const std::string& title) override {
    Asked("request " + title + ": " + message);
  }
  // The outcome of the action asked last.
  void Report(bool success) { Result().Invoke(success); }

  bool initialized = false;
  std::optional<bool> answer;
  std::vector<std::string> asked;

 private:
  void Asked(std::string what) {
    asked.push_back(std::move(what));
    if (answer) Report(*answer);
  }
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
