#pragma once
// Actions due at moments of the server clock, checked on the clock's beat (every ping answer):
// a beat runs each entry whose moment has come, in the order of addition, then clears it. The
// list is never sorted and the same action may be added twice. Entries cleared during a beat stay
// in place until its end, so an action may add or remove entries without upsetting the walk; one
// added during a beat and already due runs in the same beat. Main thread.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "platform/engine/event.h"

namespace riposte {

class ServerTimeScheduler {
 public:
  using Clock = std::function<std::int64_t()>;
  using Action = engine::Delegate<void()>;

  explicit ServerTimeScheduler(Clock now) : now_(std::move(now)) {}

  // A moment in the past runs at the next beat.
  void Add(std::int64_t dueMs, Action action);
  // Clears every entry whose action equals this one (same owner and method, or a copy).
  void Remove(const Action& action);
  // Drops cleared entries unless a beat is walking the list.
  void Compact();
  void Tick();

  // Timed calls by handle, for callers that hold no delegate: after the entries of a beat, the
  // calls due run earliest first (equal times in the order scheduled), and a call scheduled by
  // one waits for the next beat. The handle is for Cancel.
  int Schedule(std::int64_t atMs, std::function<void()> action);
  // False when the handle ran or was cancelled already.
  bool Cancel(int handle);
  void RunDue() { Tick(); }
  // A ping answer, whatever its result, is a beat.
  void OnPingResult(bool ok) {
    (void)ok;
    Tick();
  }
  // Live entries (cleared ones left by a beat not counted).
  std::size_t size() const;
  bool IsTicking() const { return ticking_; }
  // Every slot of the entry list, cleared ones included.
  std::size_t SlotCount() const { return entries_.size(); }

 private:
  struct Entry {
    std::int64_t dueMs = 0;
    Action action;
    bool cleared = false;
  };

  void RunTimedCalls();

  Clock now_;
  std::vector<Entry> entries_;
  // (time, order) -> handle, action.
  std::map<std::pair<std::int64_t, int>, std::pair<int, std::function<void()>>> timed_;
  bool ticking_ = false;
  int nextHandle_ = 1;
};

}  // namespace riposte
