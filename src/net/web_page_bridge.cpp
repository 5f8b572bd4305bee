#include "net/web_page_bridge.h"

#include <stdexcept>

#include "device/debug_log.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/number_format.h"
#include "platform/engine/screen.h"
#include "platform/engine/text_format.h"

namespace riposte {

namespace {

int32_t ResolutionPart(const std::string& part) {
  int32_t value = 0;
  if (!engine::TryParseInt32(part, engine::NumberStyles::Integer, value))
    throw std::invalid_argument("resolution part is not a whole number: " + part);
  return value;
}

}  // namespace

engine::Ref<WebPageBridge> WebPageBridge::Init(Handlers handlers, std::function<void(bool)> ready) {
  auto object = engine::GameObject::Find(kObjectName);
  if (!object) {
    object = engine::GameObject::Create(kObjectName);
    engine::Object::DontDestroyOnLoad(object);
  }
  if (auto old = object->GetComponent<WebPageBridge>()) engine::Object::DestroyImmediate(old);
  auto bridge = object->AddComponent<WebPageBridge>();
  instance_ = bridge;
  bridge->set_handlers(std::move(handlers));
  // Told whether each result the page reports was a success.
  result_listener_ = std::move(ready);
  return bridge;
}

void WebPageBridge::Awake() {
  RegisterMessage(kFirstAnswerMessage, [this](const std::string& t) { OnFirstAnswer(t); });
  RegisterMessage(kListAnswerMessage, [this](const std::string& t) { OnListAnswer(t); });
  RegisterMessage(kFlagAnswerMessage, [this](const std::string& t) { OnFlagAnswer(t); });
  RegisterMessage(kFlagMessage, [this](const std::string& t) { OnFlagMessage(t); });
  RegisterMessage(kUserRecordMessage, [this](const std::string& t) { OnUserRecord(t); });
  RegisterMessage(kUserListMessage, [this](const std::string& t) { OnUserList(t); });
  RegisterMessage(kTextMessage, [this](const std::string& t) { OnTextMessage(t); });
  RegisterMessage(kSecondTextMessage, [this](const std::string& t) { OnSecondTextMessage(t); });
  RegisterMessage(kSwitchOnMessage, [this](const std::string&) { OnSwitchOn(); });
  RegisterMessage(kSwitchOffMessage, [this](const std::string&) { OnSwitchOff(); });
  RegisterMessage(kResolutionMessage, [this](const std::string& t) { OnResolutionMessage(t); });
}

void WebPageBridge::CallPage3(const std::string& first, const std::string& second,
                              const std::string& third) {
  engine::Application::ExternalCall(kCall3Function, {first, second, third});
}

void WebPageBridge::CallPage1(const std::string& value) {
  engine::Application::ExternalCall(kCall1Function, {value});
}

void WebPageBridge::NotifyPage() {
  engine::Debug::Log("Web page bridge: notifying the page");
  engine::Application::ExternalCall(kNotifyFunction);
}

void WebPageBridge::QueryPage() {
  engine::Application::ExternalCall(kQueryFunction);
}

void WebPageBridge::OnUserRecord(const std::string& text) {
  const SocialUser user = SocialUser::Parse(text);
  if (user.id() == value_) current_user_ = user;
  if (handlers_.user) handlers_.user(user);
}

void WebPageBridge::OnUserList(const std::string& text) {
  auto users = SocialUser::ParseList(text);
  if (handlers_.firstList) handlers_.firstList(users);
}

void WebPageBridge::OnTextMessage(const std::string& text) {
  if (handlers_.text) handlers_.text(text);
}

void WebPageBridge::OnSecondTextMessage(const std::string& text) {
  if (handlers_.secondText) handlers_.secondText(text);
}

void WebPageBridge::OnSwitchOn() {
  if (handlers_.switched) handlers_.switched(true);
}

void WebPageBridge::OnSwitchOff() {
  if (handlers_.switched) handlers_.switched(false);
}

void WebPageBridge::OnResolutionMessage(const std::string& text) {
  const size_t bar = text.find('|');
  if (bar == std::string::npos) throw std::out_of_range("resolution needs width|height: " + text);
  const size_t next = text.find('|', bar + 1);
  const int32_t width = ResolutionPart(text.substr(0, bar));
  const int32_t height = ResolutionPart(
      text.substr(bar + 1, next == std::string::npos ? next : next - bar - 1));
  engine::Screen::SetResolution(width, height, false, 0);
  DevLog::Info(engine::Format("Web page resolution {0} x {1}", width, height));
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

void WebPageBridge::ResetStatics() {
  current_user_.reset();
  instance_ = nullptr;
}

void WebPageBridge::ResetForTests() {
  ResetStatics();
  result_listener_ = nullptr;
}

}  // namespace riposte
