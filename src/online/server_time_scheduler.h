#pragma once
// Actions due at server times, run on the server clock's beat: every ping answer runs those
// whose time has come, earliest first (equal times in the order scheduled), each once. Main
// thread.
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace riposte {

class ServerTimeScheduler {
 public:
  using Clock = std::function<std::int64_t()>;
  using Action = std::function<void()>;

  explicit ServerTimeScheduler(Clock now) : now_(std::move(now)) {}

  // The handle for Cancel.
  int Schedule(std::int64_t atMs, Action action);
  // False when the handle ran or was cancelled already.
  bool Cancel(int handle);
  // Runs what is due now; an action scheduled from inside one waits for the next beat.
  void RunDue();
  // A ping answer, whatever its result, is a beat.
  void OnPingResult(bool ok) {
    (void)ok;
    RunDue();
  }
  std::size_t size() const { return due_.size(); }

 private:
  Clock now_;
  // (time, order) -> handle, action.
  std::map<std::pair<std::int64_t, int>, std::pair<int, Action>> due_;
  int next_ = 1;
};

}  // namespace riposte
