#include "rules/notice_queue.h"

#include <algorithm>
#include <exception>

#include "foundation/log.h"

namespace riposte {

namespace {
std::unique_ptr<NoticeQueue>& NoticeQueueSlot() {
  static std::unique_ptr<NoticeQueue> slot;
  return slot;
}
}  // namespace

NoticeQueue& NoticeQueue::Instance() {
  auto& slot = NoticeQueueSlot();
  if (!slot) slot = std::make_unique<NoticeQueue>();
  return *slot;
}

void NoticeQueue::ResetForTests() {
  NoticeQueueSlot().reset();
}

void NoticeQueue::Add(QueuedNoticePtr notice, bool waitOnly) {
  if (!notice) return;
  if (waitOnly) {
    waiting_.push_back(std::move(notice));
    return;
  }
  pending_.push_back(std::move(notice));
  Process();
}

void NoticeQueue::Release(int group) {
  // Each waiting notice is asked once; a CanShow that adds notices only appends behind the walk.
  const std::vector<QueuedNoticePtr> snapshot = waiting_;
  for (const auto& notice : snapshot) {
    if (notice->Group() != group || !notice->CanShow()) continue;
    auto it = std::find(waiting_.begin(), waiting_.end(), notice);
    if (it == waiting_.end()) continue;
    waiting_.erase(it);
    pending_.push_back(notice);
  }
  Process();
}

bool NoticeQueue::HasWaiting(int group) const {
  return std::any_of(waiting_.begin(), waiting_.end(), [group](const auto& n) { return n->Group() == group; });
}

void NoticeQueue::Clear() {
  waiting_.clear();
  pending_.clear();
}

void NoticeQueue::Process() {
  while (!busy_) {
    QueuedNoticePtr chosen;
    std::vector<QueuedNoticePtr> parked;
    const std::vector<QueuedNoticePtr> snapshot = pending_;
    for (const auto& notice : snapshot) {
      if (notice->CanShow()) {
        chosen = notice;
        break;
      }
      parked.push_back(notice);
    }
    for (const auto& notice : parked) {
      auto it = std::find(pending_.begin(), pending_.end(), notice);
      if (it != pending_.end()) pending_.erase(it);
      waiting_.push_back(notice);
    }
    if (!chosen) return;
    busy_ = true;
    shown_ = chosen;
    chosen->AddFinished(this, &NoticeQueue::OnNoticeFinished);
    in_show_ = true;
    try {
      chosen->Show();
    } catch (const std::exception& e) {
      // A notice that fails to show must not keep the queue busy for ever.
      Log::Exception(e);
      if (shown_ == chosen) chosen->Finish();
    } catch (...) {
      Log::Error("A notice failed to show");
      if (shown_ == chosen) chosen->Finish();
    }
    in_show_ = false;
    // A notice that finished inside Show left the queue free: the loop shows the next one.
  }
}

void NoticeQueue::OnNoticeFinished(QueuedNotice& notice) {
  notice.RemoveFinished(this, &NoticeQueue::OnNoticeFinished);
  auto it = std::find_if(pending_.begin(), pending_.end(), [&](const auto& n) { return n.get() == &notice; });
  if (it != pending_.end()) pending_.erase(it);
  // The shown notice is released last: it may be the last handle of the notice raising this.
  finished_ = std::move(shown_);
  busy_ = false;
  // Showing the next one from inside Show would nest: Process's own loop goes on instead.
  if (!in_show_) Process();
}

}  // namespace riposte
