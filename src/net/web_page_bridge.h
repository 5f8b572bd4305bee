#pragma once
// The component through which the game talks to the web page that hosts it: calls into the
// page's script (Application::ExternalCall) and the page's answers, which arrive as engine
// messages to this component. It keeps the player's own record as the current social user;
// on a mobile build no page exists, no answer arrives and the current user stays none.
//
// One bridge on one object ("[WebPageBridge]", kept across scenes), made by Init. Every page
// message goes through a registered message; a malformed one throws out of its handler (the
// engine's message boundary logs it) and changes nothing. Main thread.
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
  static constexpr const char* kUserRecordMessage = "OnUserRecord";
  static constexpr const char* kUserListMessage = "OnUserList";
  static constexpr const char* kFlagMessage = "OnFlagMessage";
  static constexpr const char* kTextMessage = "OnTextMessage";
  static constexpr const char* kSecondTextMessage = "OnSecondTextMessage";
  static constexpr const char* kSwitchOnMessage = "OnSwitchOn";
  static constexpr const char* kSwitchOffMessage = "OnSwitchOff";
  static constexpr const char* kResolutionMessage = "OnResolutionMessage";
  static constexpr const char* kCall3Function = "gameCall3";
  static constexpr const char* kCall1Function = "gameCall1";
  static constexpr const char* kNotifyFunction = "gameNotify";
  static constexpr const char* kQueryFunction = "gameQuery";
  static constexpr const char* kObjectName = "[WebPageBridge]";

  // Every slot the page's answers reach; a missing one is skipped.
  struct Handlers {
    std::function<void(bool success, const std::string& value)> result;  // the login result
    std::function<void(const SocialUser&)> user;
    std::function<void(const std::map<std::string, SocialUser>&)> firstList;
    std::function<void(const std::map<std::string, SocialUser>&)> secondList;
    std::function<void(bool)> flag;
    std::function<void(bool)> switched;
    std::function<void(const std::string&)> text;
    std::function<void(const std::string&)> secondText;
  };

  // Finds or makes the bridge's object, replaces a bridge already on it, and keeps the new one
  // as Instance with the handlers; the ready callback is told each login result.
  static engine::Ref<WebPageBridge> Init(Handlers handlers, std::function<void(bool)> ready);
  static engine::Ref<WebPageBridge> Create(Handlers handlers, std::function<void(bool)> ready) {
    return Init(std::move(handlers), std::move(ready));
  }
  static engine::Ref<WebPageBridge> Instance() { return instance_; }

  static const std::optional<SocialUser>& CurrentUser() { return current_user_; }
  static void SetCurrentUser(std::optional<SocialUser> user) { current_user_ = std::move(user); }

  void Awake() override;
  void set_handlers(Handlers handlers) { handlers_ = std::move(handlers); }

  // Page calls.
  void CallWithArguments(const std::vector<std::string>& arguments);
  void RequestLogin();
  void RequestFriends();
  void SendFlag(bool flag);
  void CallPage3(const std::string& first, const std::string& second, const std::string& third);
  void CallPage1(const std::string& value);
  // An info line, then the page's notify function.
  void NotifyPage();
  void QueryPage();

  // Page answers (also reachable as engine messages).
  // The first answer that contains '|' initialises the bridge: "<status>|<value>" to OnResult.
  void OnFirstAnswer(const std::string& text);
  virtual void OnResult(const std::string& status, const std::string& value);
  void OnListAnswer(const std::string& text);
  void OnFlagAnswer(const std::string& text);
  void OnFlagMessage(const std::string& text) { OnFlagAnswer(text); }
  // The player's own record: becomes the current user when its id is the one the login
  // announced; the user handler hears it either way. A malformed record throws.
  void OnUserRecord(const std::string& text);
  void OnUserList(const std::string& text);
  void OnTextMessage(const std::string& text);
  void OnSecondTextMessage(const std::string& text);
  void OnSwitchOn();
  void OnSwitchOff();
  // "<width>|<height>[|...]": a windowed resolution. Fewer than two parts or a part that is no
  // whole number throws and changes nothing.
  void OnResolutionMessage(const std::string& text);

  bool initialised() const { return initialised_; }
  bool IsReady() const { return initialised_; }
  const std::string& value() const { return value_; }
  const std::string& expectedUserId() const { return value_; }

  // The current user and the instance go; the ready callback stays.
  static void ResetStatics();
  static void ResetStaticState() { ResetStatics(); }
  // Everything, the ready callback too.
  static void ResetForTests();

 private:
  static inline std::optional<SocialUser> current_user_;
  static inline engine::Ref<WebPageBridge> instance_;
  static inline std::function<void(bool)> result_listener_;
  Handlers handlers_;
  std::string value_;
  bool initialised_ = false;
};

// The names of the same component elsewhere in the game.
using SocialBridge = WebPageBridge;
using PageBridge = WebPageBridge;

}  // namespace riposte
