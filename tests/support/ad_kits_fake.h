#pragma once
// The two ads kits, recording: the mediation plug-in's native side keeps every message it is
// sent and answers only when the test says (the answers go through AdPlugin::Deliver as the
// native side writes them); the offer-wall kit connects when the test lets it and records each
// call by placement name.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/native/ad_plugin.h"
#include "platform/native/offerwall_kit.h"

namespace riposte::testing {

class RecordingMediationSide : public native::AdPlugin::NativeSide {
 public:
  // Installs a recording side for the test; the headless one comes back between tests.
  static std::shared_ptr<RecordingMediationSide> Install() {
    auto side = std::make_shared<RecordingMediationSide>();
    native::AdPlugin::Install(side);
    return side;
  }
  void Receive(const std::string& message) override { messages.push_back(message); }

  // The native side's answers.
  static bool Available(int format, std::string id = "ad") {
    return Send(Event(native::MediationEvent::Kind::AdAvailable, format, std::move(id)));
  }
  static bool NotAvailable(int format) {
    auto e = Event(native::MediationEvent::Kind::AdNotAvailable, format);
    e.format = format;
    return Send(e);
  }
  static bool Failed(std::string error) {
    auto e = Event(native::MediationEvent::Kind::RequestFailed, 0);
    e.text = std::move(error);
    return Send(e);
  }
  static bool Started(int format, std::string id = "ad") {
    return Send(Event(native::MediationEvent::Kind::AdStarted, format, std::move(id)));
  }
  static bool Finished(int format, native::MediationStatus status = native::MediationStatus::Completed) {
    auto e = Event(native::MediationEvent::Kind::AdFinished, format);
    e.result = {format, status, "done"};
    return Send(e);
  }

  // The messages whose call is `call` ("request", "show", ...).
  std::vector<std::string> Calls(const std::string& call) const {
    std::vector<std::string> out;
    const std::string marker = std::string("\"call\":\"") + call + "\"";
    for (const auto& m : messages) {
      if (m.find(marker) != std::string::npos) out.push_back(m);
    }
    return out;
  }

  std::vector<std::string> messages;

 private:
  static native::MediationEvent Event(native::MediationEvent::Kind kind, int format, std::string id = "") {
    native::MediationEvent e;
    e.kind = kind;
    e.ad = {format, std::move(id)};
    return e;
  }
  static bool Send(const native::MediationEvent& e) {
    return native::AdPlugin::Deliver(native::MediationMessage::Write(e));
  }
};

class RecordingOfferwallKit : public native::OfferwallKit {
 public:
  static std::shared_ptr<RecordingOfferwallKit> Install() {
    auto kit = std::make_shared<RecordingOfferwallKit>();
    native::OfferwallKit::Install(kit);
    return kit;
  }

  bool IsConnected() override { return connected; }
  // Connects at once when `connects` is set.
  void Connect(const std::string& key) override {
    calls.push_back("connect " + key);
    if (!connects) return;
    connected = true;
    ConnectSuccess().Invoke();
  }
  void SetTextSetting(const std::string& name, const std::string& value) override {
    calls.push_back("setting " + name + "=" + value);
  }
  void SetSwitch(const std::string& name, bool on) override {
    calls.push_back("switch " + name + (on ? " on" : " off"));
  }
  void SetUserId(const std::string& id) override { calls.push_back("user " + id); }
  std::shared_ptr<Placement> CreatePlacement(const std::string& name) override {
    calls.push_back("create " + name);
    return std::make_shared<Placement>(name);
  }
  void RequestContent(Placement& p) override { calls.push_back("request " + p.Name()); }
  bool IsContentAvailable(const Placement& p) override { return content.count(p.Name()) != 0; }
  bool IsContentReady(const Placement& p) override { return content.count(p.Name()) != 0; }
  void ShowContent(Placement& p) override { calls.push_back("show " + p.Name()); }

  // The kit's events for a placement name.
  static void Succeed(const std::string& name) { RequestSuccess().Invoke(Placement(name)); }
  static void Fail(const std::string& name) { RequestFailure().Invoke(Placement(name), "no fill"); }
  static void Shown(const std::string& name) { ContentShow().Invoke(Placement(name)); }
  static void Dismissed(const std::string& name) { ContentDismiss().Invoke(Placement(name)); }

  bool connects = true;
  bool connected = false;
  // Names whose requests bring content.
  std::set<std::string> content;
  std::vector<std::string> calls;
};

}  // namespace riposte::testing
