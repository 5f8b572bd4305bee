#pragma once
// The component through which the game talks to the web page that hosts it: calls into the
// page's script (Application::ExternalCall) and the page's answers, which arrive as engine
// messages to this component. It keeps the player's own record as the current social user;
// on a mobile build no page exists, no answer arrives and the current user stays none.
//
// This holds what the social user records need of the bridge; the page's login handling and
// the avatar loader join it later. Main thread.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/social_user.h"
#include "platform/engine/behaviour.h"

namespace riposte {

class WebPageBridge : public engine::MonoBehaviour {
 public:
  // The page's script functions and the fixed texts of the exchange.
  static constexpr const char* kCallFunction = "gameCall";
  static constexpr const char* kLoginFunction = "gameLogin";
  static constexpr const char* kFriendsFunction = "gameFriends";
  static constexpr const char* kFlagFunction = "gameFlag";
  static constexpr const char* kArgumentSeparator = ",";
  static constexpr const char* kTrueText = "true";
  static constexpr const char* kFalseText = "false";
  static constexpr const char* kSuccessStatus = "ok";
  // Engine messages the page sends.
  static constexpr const char* kFirstAnswerMessage = "OnFirstAnswer";
  static constexpr const char* kListAnswerMessage = "OnListAnswer";
  static constexpr const char* kFlagAnswerMessage = "OnFlagAnswer";

  struct Handlers {
    std::function<void(bool success, const std::string& value)> result;
    std::function<void(const SocialUser&)> user;
    std::function<void(const std::map<std::string, SocialUser>&)> firstList;
    std::function<void(const std::map<std::string, SocialUser>&)> secondList;
    std::function<void(bool)> flag;
  };

  static const std::optional<SocialUser>& CurrentUser() { return current_user_; }
  static void SetCurrentUser(std::optional<SocialUser> user) { current_user_ = std::move(user); }
  // Told whether each result the page reports was a success.
  static void SetResultListener(std::function<void(bool)> listener) {
    result_listener_ = std::move(listener);
  }

  void Awake() override;
  void set_handlers(Handlers handlers) { handlers_ = std::move(handlers); }

  // Page calls.
  void CallWithArguments(const std::vector<std::string>& arguments);
  void RequestLogin();
  void RequestFriends();
  void SendFlag(bool flag);

  // Page answers (also reachable as engine messages).
  // The first answer that contains '|' initialises the bridge: "<status>|<value>" to OnResult.
  void OnFirstAnswer(const std::string& text);
  virtual void OnResult(const std::string& status, const std::string& value);
  void OnListAnswer(const std::string& text);
  void OnFlagAnswer(const std::string& text);

  bool initialised() const { return initialised_; }
  const std::string& value() const { return value_; }

  static void ResetForTests();

 private:
  static inline std::optional<SocialUser> current_user_;
  static inline std::function<void(bool)> result_listener_;
  Handlers handlers_;
  std::string value_;
  bool initialised_ = false;
};

// The name of the same component in the social user records.
using SocialBridge = WebPageBridge;

}  // namespace riposte
