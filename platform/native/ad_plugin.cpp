/*
 * Game calls are encoded as JSON and leave through Send, which picks the installed native side or
 * a temporary headless one. Answers re-enter at Deliver, which parses the text and raises a single
 * event. With the headless side this round trip finishes on the caller's stack, so a listener has
 * to be attached before RequestAd is called. The installed side and the started flag share one
 * function-local State, while the events live in statics of their own; no lock guards either.
 */
#include "platform/native/ad_plugin.h"

#include <nlohmann/json.hpp>

#include "platform/engine/debug.h"
#include "platform/engine/test_resets.h"

namespace native {
namespace {

struct State {
  std::shared_ptr<AdPlugin::NativeSide> side;
  bool started = false;
};

// Each test starts from the headless side with no listeners.
void AddReset() {
  // The static's initialiser runs once, so the reset is registered a single time although S() and
  // the event accessors all call this.
  static const bool added = [] {
    engine::TestResets::Add("native.ad_plugin", [] { AdPlugin::ResetForTests(); });
    return true;
  }();
  (void)added;
}

State& S() {
  AddReset();
  static State state;
  return state;
}

void Send(const std::string& message) {
  // Copying the shared pointer keeps the side alive during Receive, even if that call installs
  // another one.
  if (const auto side = S().side) {
    side->Receive(message);
    return;
  }
  AdPlugin::NativeSide headless;
  headless.Receive(message);
}

}  // namespace

void AdPlugin::NativeSide::Receive(const std::string& message) {
  // With exceptions off, malformed text gives a discarded value, which is not an object, so the
  // next check covers both cases.
  const auto call = nlohmann::json::parse(message, nullptr, false);
  if (!call.is_object()) return;
  const auto name = call.find(MediationMessage::kCall);
  const auto format = call.find(MediationMessage::kFormat);
  // Calls other than an ad request end here without an answer. The end() tests come before the
  // dereferences they protect.
  if (name == call.end() || *name != MediationMessage::kRequest || format == call.end() || !format->is_number_integer()) {
    return;
  }
  MediationEvent none;
  none.kind = MediationEvent::Kind::AdNotAvailable;
  none.format = format->get<int>();
  // The answer passes through Parse like any other message, so the format must lie in 0 to 255:
  // RequestAd(300) ends in a logged refusal and raises no callback.
  Deliver(MediationMessage::Write(none));
}

void AdPlugin::Install(std::shared_ptr<NativeSide> side) { S().side = std::move(side); }

// The events outlive every listener: placements held by other statics leave them at exit.
engine::Event<const MediationAd&>& AdPlugin::AdAvailable() {
  AddReset();
  static auto& event = *new engine::Event<const MediationAd&>();
  return event;
}
engine::Event<int>& AdPlugin::AdNotAvailable() {
  AddReset();
  static auto& event = *new engine::Event<int>();
  return event;
}
engine::Event<const std::string&>& AdPlugin::RequestFailed() {
  AddReset();
  static auto& event = *new engine::Event<const std::string&>();
  return event;
}
engine::Event<const MediationAd&>& AdPlugin::AdStarted() {
  AddReset();
  static auto& event = *new engine::Event<const MediationAd&>();
  return event;
}
engine::Event<const MediationResult&>& AdPlugin::AdFinished() {
  AddReset();
  static auto& event = *new engine::Event<const MediationResult&>();
  return event;
}
engine::Event<const std::string&>& AdPlugin::ErrorText() {
  AddReset();
  static auto& event = *new engine::Event<const std::string&>();
  return event;
}

void AdPlugin::SetSetting(std::string_view name, bool on) { Send(MediationMessage::Setting(name, on)); }

void AdPlugin::Start(std::string_view appId, std::string_view userId, std::string_view token) {
  // Set before sending, so a side that answers from inside Receive already sees IsStarted() as
  // true. It records that Start was called, not that the native side succeeded.
  S().started = true;
  Send(MediationMessage::Start(appId, userId, token));
}

bool AdPlugin::IsStarted() { return S().started; }

void AdPlugin::RequestAd(int format) { Send(MediationMessage::Request(format)); }

void AdPlugin::ShowAd(const MediationAd& ad) { Send(MediationMessage::Show(ad)); }

void AdPlugin::SendUserData(std::string_view key, bool value) { Send(MediationMessage::UserData(key, value)); }

bool AdPlugin::Deliver(std::string_view message) {
  std::string why;
  const auto event = MediationMessage::Parse(message, &why);
  if (!event) {
    engine::Debug::LogWarning("Ads: a native message was refused: " + why);
    return false;
  }
  // Parse fills just the payload that belongs to the kind. Listeners get references into this
  // local event, so one that keeps an ad or a result must copy it.
  switch (event->kind) {
    case MediationEvent::Kind::AdAvailable: AdAvailable().Invoke(event->ad); break;
    case MediationEvent::Kind::AdNotAvailable: AdNotAvailable().Invoke(event->format); break;
    case MediationEvent::Kind::RequestFailed: RequestFailed().Invoke(event->text); break;
    case MediationEvent::Kind::AdStarted: AdStarted().Invoke(event->ad); break;
    case MediationEvent::Kind::AdFinished: AdFinished().Invoke(event->result); break;
    case MediationEvent::Kind::ErrorText: ErrorText().Invoke(event->text); break;
  }
  return true;
}

void AdPlugin::ResetForTests() {
  // A fresh State drops the side and the flag together; the events live outside it and are cleared
  // one by one.
  S() = State();
  AdAvailable().Clear();
  AdNotAvailable().Clear();
  RequestFailed().Clear();
  AdStarted().Clear();
  AdFinished().Clear();
  ErrorText().Clear();
}

}  // namespace native
