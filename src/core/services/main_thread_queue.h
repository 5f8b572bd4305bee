#pragma once
// Work from any thread to the main thread, and the relay of the application's focus and pause
// callbacks to two handler lists. The actions go into the engine's one locked queue, which the
// player loop drains at the start of every frame in queue order; each action runs behind its own
// guard, so one that throws is logged and the rest of its batch still runs. Actions queued while
// a batch runs wait for the next frame.
#include <functional>
#include <memory>

#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/engine/routine.h"

namespace riposte {

class MainThreadQueue : public engine::MonoBehaviour {
 public:
  static constexpr const char* kHostName = "MainThreadQueue";
  using Handler = engine::Delegate<void(bool)>;

  const char* TypeName() const override { return "MainThreadQueue"; }

  // In play mode a persistent host with the component; outside it a disabled queue that ignores
  // every enqueue.
  static void EnsureCreated();
  static engine::Ref<MainThreadQueue> Instance();
  static bool Disabled();
  // Any thread. A missing action throws std::invalid_argument, also while disabled.
  static void Enqueue(std::function<void()> action);
  // Starts the routine on the queue component from the main thread; nothing without one.
  static void StartRoutine(engine::Routine routine);
  static bool QueueEmpty();

  // First list: focus; second list: pause. A handler is not added twice.
  static void AddFirstHandler(const Handler& handler);
  static void RemoveFirstHandler(const Handler& handler);
  static void AddSecondHandler(const Handler& handler);
  static void RemoveSecondHandler(const Handler& handler);

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;

  static void ResetForTests();
};

// Log lines from any thread, written on the main thread through the queue.
// A result record that carries an integer code (an answer of a background request).
struct CodeRecord {
  int code = 0;
};

class ThreadLog {
 public:
  static void EnableInfo();
  static void EnableWarnings();
  static void Info(const std::string& message);
  static void Warn(const std::string& message);
  static void WarnNetwork(const std::string& message);
  // a, the local time, b and c.
  static std::string Format(const std::string& a, const std::string& b, const std::string& c);
  // The code of a request's result record for a log line; a missing record says so.
  static std::string DescribeCode(const CodeRecord* record);
  static void ResetForTests();
};

}  // namespace riposte
