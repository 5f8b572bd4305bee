#pragma once
// The base of every object whose values live in an XML save tree, and the scheduler that
// writes the marked ones together, once a second and whenever a screen is left. The clock tick
// and the screen-leave event live above this folder: the scheduler reaches them through
// SaveTriggers, which the start-up installs (without one, Start subscribes nothing). Main thread.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

// A save that did not reach the disk: what failed, and the system's reason alone ("No space
// left on device") for the player's line.
class SaveError : public std::runtime_error {
 public:
  SaveError(const std::string& what, int error);
  const std::string& reason() const { return reason_; }

 private:
  std::string reason_;
};

class StoredData {
 public:
  static constexpr int kClean = 0;
  static constexpr int kChanged = 1;
  static constexpr int kSaveRequested = 2;

  // Registers with the save scheduler; destruction unregisters.
  StoredData();
  virtual ~StoredData();
  StoredData(const StoredData&) = delete;
  StoredData& operator=(const StoredData&) = delete;

  int GetState() const { return state_; }
  void SetState(int state) { state_ = state; }
  void MarkChanged() {
    if (state_ == kClean) state_ = kChanged;
  }
  void MarkSaveRequested() { state_ = kSaveRequested; }
  // At once, or a deferred save (state 2). A save at once that throws leaves the request
  // standing (the save marked the object clean first), so the next pass writes it.
  void RequestSave(bool saveNow) {
    if (!saveNow) {
      state_ = kSaveRequested;
      return;
    }
    try {
      Save();
    } catch (...) {
      state_ = kSaveRequested;
      throw;
    }
  }
  void MarkClean() { state_ = kClean; }
  bool IsDirty() const { return state_ != kClean; }
  // Every implementation marks itself clean first, then writes.
  virtual void Save() = 0;
  // What a failed save's log line names (the file it writes).
  virtual std::string SaveLabel() const { return {}; }

  pugi::xml_node element() const { return element_; }

 protected:
  pugi::xml_node element_;

 private:
  int state_ = kClean;
};

// The two events the scheduler listens to: the once-a-second clock tick and the screen-leave
// event. Subscribe is called by Start, Unsubscribe by Stop, each exactly once per start.
class SaveTriggers {
 public:
  virtual ~SaveTriggers() = default;
  // screenLeaving gets whether the application is quitting.
  virtual void Subscribe(std::function<void()> tick, std::function<void(bool)> screenLeaving) = 0;
  virtual void Unsubscribe() = 0;
};

class SaveScheduler {
 public:
  // Null takes the default, which subscribes nothing. A started scheduler is moved over.
  static void InstallTriggers(std::shared_ptr<SaveTriggers> triggers);
  // Subscribes once; the first registration starts the scheduler.
  static void Start();
  static void Stop();
  static bool IsStarted();
  static void ResetForTests();

  // Starts the scheduler when it is not started, then appends the object.
  static void Register(StoredData* data);
  static bool Unregister(StoredData* data);
  static const std::vector<StoredData*>& Objects();
  // Creates the empty list of registered objects on the class's first use (later calls keep it).
  static void StaticInit();
  // The once-a-second pass: when any object asked for a save, every changed one is written.
  // A save that throws is logged with its file; that object asks for its save again (the next
  // pass retries it) and the pass goes on with the next one.
  static void Tick();
  // Every object that is not clean is written now; the reasons of those that still failed
  // (empty when all are saved). The runner's last save.
  static std::vector<std::string> Flush();
  // The reason of a save that failed and has not succeeded since; empty when none.
  static std::string PendingFailure();
  // Writes again every object whose last save failed (held ones too: what they hold is what
  // failed to reach the disk); the reason of one still failing, empty when all are saved.
  static std::string RetryFailed();
  // The screen-leave pass: every object that is not clean is written, unless quitting.
  static void SaveAll(bool quitting = false);
  // A held object is passed over by the once-a-second and the screen-leave passes (it stays
  // dirty) until every hold on it is released: a change made in two steps reaches the disk in
  // one write. The last save (Flush) and a save asked for at once still write it.
  static void Hold(const StoredData* data);
  static void Release(const StoredData* data);
  static bool IsHeld(const StoredData* data);
};

}  // namespace riposte
