#pragma once
// The queue of meta-game notices (toasts, small windows, follow-ups of server events): shown one
// at a time, each only when it allows it; notices that cannot show wait until their group is
// released. One instance for the process. Main thread.
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/event.h"

namespace riposte {

class QueuedNotice {
 public:
  explicit QueuedNotice(int group, int order = 0) : Order(order), group_(group) {}
  virtual ~QueuedNotice() = default;

  // Kept for the notices that sort their own work by it; the queue goes by arrival.
  const int Order;
  // 0 most notices, 1 the online notifier's, 2 the clan raid's: Release moves a group.
  int Group() const { return group_; }
  void SetGroup(int group) { group_ = group; }

  // Raised by the notice when it is done, possibly from inside Show. Handlers may be added and
  // removed from any thread; the notice raises it on the main thread over a copy of the list.
  engine::Event<QueuedNotice&> Finished;
  template <class... A>
  decltype(auto) AddFinished(A&&... handler) {
    return Finished.Add(std::forward<A>(handler)...);
  }
  template <class... A>
  decltype(auto) RemoveFinished(A&&... handler) {
    return Finished.Remove(std::forward<A>(handler)...);
  }

  virtual bool CanShow() = 0;
  virtual void Show() = 0;
  void Finish() { Finished.Invoke(*this); }

 private:
  int group_;
};
using QueuedNoticePtr = std::shared_ptr<QueuedNotice>;

class NoticeQueue {
 public:
  static NoticeQueue& Instance();
  static void ResetForTests();

  // waitOnly parks the notice; otherwise it joins the pending list and the queue processes.
  void Add(QueuedNoticePtr notice, bool waitOnly);
  // Waiting notices of the group that can show now join the pending list, in order.
  void Release(int group);
  bool HasWaiting(int group) const;
  // The names the online features call: a notice for display as soon as it may show, and the
  // release of a group's waiting notices.
  void Enqueue(QueuedNoticePtr notice) { Add(std::move(notice), false); }
  void ResumeKind(int group) { Release(group); }
  // park: kept waiting without being tried.
  void Enqueue(QueuedNoticePtr notice, bool park) { Add(std::move(notice), park); }
  bool Contains(int group) const { return HasWaiting(group); }
  void Retry(int group) { Release(group); }
  // Both lists empty; a notice being shown keeps the queue busy until it finishes.
  void Clear();
  void Process();

  bool IsBusy() const { return busy_; }
  const std::vector<QueuedNoticePtr>& Pending() const { return pending_; }
  const std::vector<QueuedNoticePtr>& Waiting() const { return waiting_; }

 private:
  void OnNoticeFinished(QueuedNotice& notice);

  std::vector<QueuedNoticePtr> waiting_;
  std::vector<QueuedNoticePtr> pending_;
  bool busy_ = false;
  // The notice being shown, held until it finishes even when the lists are cleared.
  QueuedNoticePtr shown_;
  // The last finished notice lives on until the next finish: its Finished may still be running.
  QueuedNoticePtr finished_;
  bool in_show_ = false;
};

using NotificationQueue = NoticeQueue;
using PopupTaskQueue = NoticeQueue;

}  // namespace riposte
