/*
 * Posts actions to the engine's queue, relays focus and pause to two handler lists, and writes log
 * lines from other threads through the same queue. One static state holds the component, the
 * disabled flag and both lists, while the log switches have a state of their own. EnsureCreated
 * decides once between a live component and a disabled queue. A log call checks its switch,
 * formats the line on the calling thread and enqueues the write, so a disabled queue also drops
 * log lines.
 */
#include "core/services/main_thread_queue.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "foundation/date_time.h"
#include "foundation/log.h"
#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/main_thread_queue.h"
#include "platform/engine/number_format.h"

namespace riposte {
namespace {

// Only `disabled` is atomic, because Enqueue reads it from any thread. The lists have no lock, so
// handlers are added, removed and relayed on one thread.
struct QueueState {
  engine::Ref<MainThreadQueue> instance;
  bool created = false;
  std::atomic<bool> disabled{false};
  std::vector<MainThreadQueue::Handler> first;
  std::vector<MainThreadQueue::Handler> second;
};

QueueState& S() {
  static QueueState s;
  return s;
}

// Relies on the delegate's equality, and keeps the order in which handlers were first added.
void AddOnce(std::vector<MainThreadQueue::Handler>& list, const MainThreadQueue::Handler& handler) {
  for (const auto& h : list) {
    if (h == handler) return;
  }
  list.push_back(handler);
}

void RemoveFrom(std::vector<MainThreadQueue::Handler>& list, const MainThreadQueue::Handler& handler) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (*it == handler) {
      // Erasing invalidates the iterator, so the loop must end here; AddOnce leaves at most one
      // match anyway.
      list.erase(it);
      return;
    }
  }
}

// Each handler has its own guard, so one that throws is logged and the later ones still get the
// flag. A handler removed during the relay is still called this time, because the copy holds it.
void Relay(const std::vector<MainThreadQueue::Handler>& list, bool flag) {
  const auto handlers = list;  // a handler may change the list
  for (const auto& h : handlers) {
    try {
      h(flag);
    } catch (const std::exception& e) {
      Log::Error(std::string("Application callback failed: ") + e.what());
    } catch (...) {
      Log::Error("Application callback failed");
    }
  }
}

// Atomic because threads that log read the switches while another may set them. Both start off.
struct ThreadLogState {
  std::atomic<bool> info{false};
  std::atomic<bool> warnings{false};
};

ThreadLogState& L() {
  static ThreadLogState s;
  return s;
}

}  // namespace

void MainThreadQueue::EnsureCreated() {
  QueueState& s = S();
  // A component that was destroyed leaves `created` set but no instance, so the next call builds a
  // new host. A disabled queue stays disabled until ResetForTests, even if play starts later.
  if (s.created && (s.instance || s.disabled)) return;
  s.created = true;
  if (!engine::Application::isPlaying()) {
    s.disabled = true;
    return;
  }
  auto host = engine::GameObject::Create(kHostName);
  s.instance = host->AddComponent<MainThreadQueue>();
  engine::Object::DontDestroyOnLoad(host);
}

engine::Ref<MainThreadQueue> MainThreadQueue::Instance() { return S().instance; }
bool MainThreadQueue::Disabled() { return S().disabled; }

void MainThreadQueue::Enqueue(std::function<void()> action) {
  if (!action) throw std::invalid_argument("action");
  // The action is dropped without a log line. Before EnsureCreated has run the flag is false, so
  // actions are posted even though there is no component yet.
  if (S().disabled) return;
  engine::MainThreadQueue::Post(std::move(action));
}

// The component is checked twice: here, and again when the posted action runs, since it may be
// destroyed in between. In that case the routine is dropped.
void MainThreadQueue::StartRoutine(engine::Routine routine) {
  if (!S().instance) return;
  // `mutable` lets the action move its captured routine out, so it is good for one run.
  Enqueue([routine = std::move(routine)]() mutable {
    if (auto queue = S().instance) queue->StartCoroutine(std::move(routine));
  });
}

// Counts the engine's whole queue, including work that was not posted through this class.
bool MainThreadQueue::QueueEmpty() { return engine::MainThreadQueue::PendingCount() == 0; }

void MainThreadQueue::AddFirstHandler(const Handler& handler) { AddOnce(S().first, handler); }
void MainThreadQueue::RemoveFirstHandler(const Handler& handler) { RemoveFrom(S().first, handler); }
void MainThreadQueue::AddSecondHandler(const Handler& handler) { AddOnce(S().second, handler); }
void MainThreadQueue::RemoveSecondHandler(const Handler& handler) { RemoveFrom(S().second, handler); }

void MainThreadQueue::Awake() { engine::Object::DontDestroyOnLoad(gameObject()); }

void MainThreadQueue::OnDestroy() {
  // A second component that is destroyed must not clear the registered one.
  if (S().instance.get() == this) S().instance = nullptr;
}

void MainThreadQueue::OnApplicationFocus(bool focused) { Relay(S().first, focused); }
void MainThreadQueue::OnApplicationPause(bool paused) { Relay(S().second, paused); }

// Actions already posted stay in the engine's queue.
void MainThreadQueue::ResetForTests() {
  QueueState& s = S();
  s.instance = nullptr;
  s.created = false;
  s.disabled = false;
  s.first.clear();
  s.second.clear();
}

// --- ThreadLog ---

void ThreadLog::EnableInfo() { L().info = true; }
// One switch for both Warn and WarnNetwork.
void ThreadLog::EnableWarnings() { L().warnings = true; }

// At 9:05:07, "[thread] ", "" and "lost" give "[thread] [09:05:07] lost".
std::string ThreadLog::Format(const std::string& a, const std::string& b, const std::string& c) {
  const DateTime now = DateTime::Now();
  auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  return a + "[" + two(now.Hour()) + ":" + two(now.Minute()) + ":" + two(now.Second()) + "] " + b + c;
}

std::string ThreadLog::DescribeCode(const CodeRecord* record) {
  if (record == nullptr) return "no result record";
  return "result code " + engine::FormatInt(record->code) + " received";
}

void ThreadLog::Info(const std::string& message) {
  if (!L().info) return;
  // Formatted before queueing, so the time is that of the event and not of the later write.
  const std::string line = Format("", "", message);
  MainThreadQueue::Enqueue([line] { Log::Info(line); });
}

void ThreadLog::Warn(const std::string& message) {
  if (!L().warnings) return;
  const std::string line = Format("[thread] ", "", message);
  MainThreadQueue::Enqueue([line] { Log::Warning(line); });
}

void ThreadLog::WarnNetwork(const std::string& message) {
  if (!L().warnings) return;
  const std::string line = Format("[network] ", "", message);
  MainThreadQueue::Enqueue([line] { Log::Warning(line); });
}

void ThreadLog::ResetForTests() {
  L().info = false;
  L().warnings = false;
}

}  // namespace riposte
