/*
 * Runs actions once the clock reaches their time, and only when RunDue is called. Entries are
 * keyed by time and then handle, so equal times run in the order they were scheduled.
 */
#include "online/server_time_scheduler.h"

#include <exception>
#include <vector>

#include "foundation/log.h"

namespace riposte {

int ServerTimeScheduler::Schedule(std::int64_t atMs, Action action) {
  const int handle = next_++;
  due_.emplace(std::make_pair(atMs, handle), std::make_pair(handle, std::move(action)));
  return handle;
}

bool ServerTimeScheduler::Cancel(int handle) {
  // The key starts with the time, so a handle is found by walking the entries. An action RunDue
  // has already taken out is not found and still runs.
  for (auto it = due_.begin(); it != due_.end(); ++it) {
    if (it->second.first != handle) continue;
    due_.erase(it);
    return true;
  }
  return false;
}

void ServerTimeScheduler::RunDue() {
  if (!now_) return;
  const std::int64_t now = now_();
  // Taken out first: an action may schedule or cancel others.
  std::vector<Action> ready;
  // With now at 1000, entries for 900 and 1000 are taken and 1001 stays.
  while (!due_.empty() && due_.begin()->first.first <= now) {
    ready.push_back(std::move(due_.begin()->second.second));
    due_.erase(due_.begin());
  }
  for (auto& action : ready) {
    try {
      if (action) action();
    } catch (const std::exception& e) {
      Log::Exception(e);
    }
  }
}

}  // namespace riposte
