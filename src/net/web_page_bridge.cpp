#include "net/web_page_bridge.h"

#include "platform/engine/application.h"

namespace riposte {

void WebPageBridge::Awake() {
  RegisterMessage(kFirstAnswerMessage, [this](const std::string& t) { OnFirstAnswer(t); });
  RegisterMessage(kListAnswerMessage, [this](const std::string& t) { OnListAnswer(t); });
  RegisterMessage(kFlagAnswerMessage, [this](const std::string& t) { OnFlagAnswer(t); });
}

void WebPageBridge::CallWithArguments(const std::vector<std::string>& arguments) {
  std::string joined;
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (i) joined += kArgumentSeparator;
    joined += arguments[i];
  }
  engine::Application::ExternalCall(kCallFunction, {std::move(joined)});
}

void WebPageBridge::RequestLogin() {
  engine::Application::ExternalCall(kLoginFunction);
}

void WebPageBridge::RequestFriends() {
  engine::Application::ExternalCall(kFriendsFunction);
}

void WebPageBridge::SendFlag(bool flag) {
  engine::Application::ExternalCall(kFlagFunction, {flag ? kTrueText : kFalseText});
}

void WebPageBridge::OnFirstAnswer(const std::string& text) {
  if (initialised_) return;
  const size_t bar = text.find('|');
  if (bar == std::string::npos) return;
  initialised_ = true;
  const size_t next = text.find('|', bar + 1);
  OnResult(text.substr(0, bar),
           text.substr(bar + 1, next == std::string::npos ? next : next - bar - 1));
}

void WebPageBridge::OnResult(const std::string& status, const std::string& value) {
  value_ = value;
  const bool success = status == kSuccessStatus;
  if (handlers_.result) handlers_.result(success, value);
  if (result_listener_) result_listener_(success);
}

void WebPageBridge::OnListAnswer(const std::string& text) {
  auto users = SocialUser::ParseList(text);
  if (handlers_.secondList) handlers_.secondList(users);
}

void WebPageBridge::OnFlagAnswer(const std::string& text) {
  if (handlers_.flag) handlers_.flag(text == kTrueText);
}

void WebPageBridge::ResetForTests() {
  current_user_.reset();
  result_listener_ = nullptr;
}

}  // namespace riposte
