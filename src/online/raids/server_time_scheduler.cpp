#include "online/raids/server_time_scheduler.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "foundation/log.h"

namespace riposte {

void ServerTimeScheduler::Add(std::int64_t dueMs, Action action) {
  if (!action) return;
  entries_.push_back(Entry{dueMs, std::move(action), false});
}

void ServerTimeScheduler::Remove(const Action& action) {
  if (!action) return;
  for (Entry& entry : entries_) {
    if (!entry.cleared && entry.action == action) entry.cleared = true;
  }
  Compact();
}

void ServerTimeScheduler::Compact() {
  if (ticking_) return;
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.cleared; }),
                 entries_.end());
}

void ServerTimeScheduler::Tick() {
  // A beat inside a beat (an action that pings) would walk the list twice over.
  if (ticking_ || !now_) return;
  ticking_ = true;
  // By index with the count read each step: entries added by an action are reached this beat.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].cleared) continue;
    if (now_() < entries_[i].dueMs) continue;
    // Copied out: an action that adds entries may move the list.
    Action action = entries_[i].action;
    entries_[i].cleared = true;
    try {
      if (action.target_alive()) action();
    } catch (const std::exception& e) {
      Log::Exception(e);
    }
  }
  ticking_ = false;
  Compact();
  RunTimedCalls();
}

int ServerTimeScheduler::Schedule(std::int64_t atMs, std::function<void()> action) {
  const int handle = nextHandle_++;
  timed_.emplace(std::make_pair(atMs, handle), std::make_pair(handle, std::move(action)));
  return handle;
}

bool ServerTimeScheduler::Cancel(int handle) {
  for (auto it = timed_.begin(); it != timed_.end(); ++it) {
    if (it->second.first != handle) continue;
    timed_.erase(it);
    return true;
  }
  return false;
}

void ServerTimeScheduler::RunTimedCalls() {
  const std::int64_t now = now_();
  // Taken out first: a call may schedule or cancel others.
  std::vector<std::function<void()>> ready;
  while (!timed_.empty() && timed_.begin()->first.first <= now) {
    ready.push_back(std::move(timed_.begin()->second.second));
    timed_.erase(timed_.begin());
  }
  for (auto& call : ready) {
    try {
      if (call) call();
    } catch (const std::exception& e) {
      Log::Exception(e);
    }
  }
}

std::size_t ServerTimeScheduler::size() const {
  const auto live = std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.cleared; });
  return static_cast<std::size_t>(live) + timed_.size();
}

}  // namespace riposte
