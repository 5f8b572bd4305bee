/*
 * Keeps one root component alive across scene loads and turns the engine's callbacks on it into
 * static events. The events, the quit flags and the terminate reason live in a function-local
 * static, not in the component, so listeners can subscribe before a root exists and stay
 * subscribed after it is destroyed. Instance creates the root on demand, while Terminate works
 * without one.
 */
#include "core/startup/app_root.h"

#include <functional>
#include <mutex>

#include "core/core_hosts.h"
#include "foundation/log.h"
#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"
#include "platform/ui/event_system.h"

namespace riposte {
namespace {

struct RootState {
  engine::Ref<AppRoot> instance;
  engine::Event<bool> onPause;
  engine::Event<> onFrame;
  engine::Event<> onQuit;
  engine::Event<> onAppEvent;
  bool quitting = false;
  bool terminated = false;
  std::string reason;
  std::string supportTag;
};

RootState& State() {
  static RootState s;
  return s;
}

}  // namespace

void AppRoot::Create() {
  RootState& s = State();
  if (s.instance) return;
  auto host = engine::GameObject::Create(kHostName);
  // The recorded instance is what makes later calls return early; OnDestroy clears it, after which
  // the next call builds a new root.
  s.instance = host->AddComponent<AppRoot>();
  engine::Object::DontDestroyOnLoad(host);
  // Once per process: the relay outlives every root.
  static const bool relayed = (engine::EventSystem::UntakenPress().Add(&s, [] { RaiseUntakenTouch(); }), true);
  (void)relayed;
}

engine::Ref<AppRoot> AppRoot::Instance() {
  Create();
  return State().instance;
}

void AppRoot::Terminate(const std::string& reason) {
  RootState& s = State();
  std::string line = "The game ends";
  if (!reason.empty()) line += ": " + reason;
  if (!s.supportTag.empty()) line += " (support tag " + s.supportTag + ")";
  Log::Error(line);
  // Flag and reason are set before the quit request, so code that runs because of the quit can
  // already read them. An empty reason is stored as "terminated", and a second call overwrites the
  // first reason.
  s.terminated = true;
  s.reason = reason.empty() ? std::string("terminated") : reason;
  engine::Application::Quit();
}

bool AppRoot::Terminated() { return State().terminated; }
const std::string& AppRoot::TerminateReason() { return State().reason; }
void AppRoot::SetSupportTag(std::string tag) { State().supportTag = std::move(tag); }

engine::Event<bool>& AppRoot::OnPause() { return State().onPause; }
engine::Event<>& AppRoot::OnFrame() { return State().onFrame; }
engine::Event<>& AppRoot::OnQuit() { return State().onQuit; }
engine::Event<>& AppRoot::OnAppEvent() { return State().onAppEvent; }
void AppRoot::RaiseAppEvent() { State().onAppEvent.Invoke(); }
bool AppRoot::IsQuitting() { return State().quitting; }

void AppRoot::Start() {
  engine::Application::set_targetFrameRate(kTargetFrameRate);
  engine::Application::set_runInBackground(!engine::Application::isMobilePlatform());
  Log::Info("Install mode: " + std::to_string(static_cast<int>(engine::Application::installMode())));
  if (!engine::Application::installerName().empty()) Log::Info("Installer: " + engine::Application::installerName());
  Log::Info("Sleep time-out: " + std::to_string(engine::Screen::sleepTimeout()));
}

void AppRoot::Update() { State().onFrame.Invoke(); }

void AppRoot::OnApplicationPause(bool paused) {
  Log::Info(paused ? "Application paused" : "Application resumed");
  isPaused_ = paused;
  // Listeners hear of both directions, and on a return they run before the resume hook, which is
  // skipped when pausing.
  State().onPause.Invoke(paused);
  if (paused) return;
  if (auto hook = CoreHosts::Current().resume) hook();
}

void AppRoot::OnApplicationQuit() {
  // The flag goes up after the handlers, so a quit handler that asks IsQuitting still gets false.
  State().onQuit.Invoke();
  State().quitting = true;
}

void AppRoot::OnDestroy() {
  // Only the recorded root clears the reference; destroying another AppRoot component leaves it in
  // place.
  if (State().instance.get() == this) State().instance = nullptr;
}

// Assigns into the same static object, so references to the events stay valid although their
// listeners are dropped.
void AppRoot::ResetForTests() { State() = RootState(); }

}  // namespace riposte
