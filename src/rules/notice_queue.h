#pragma once
// The queue of meta-game notices (toasts, small windows, follow-ups of server events): shown one
// at a time, each only when it allows it; notices that cannot show wait until their group is
// released. One instance for the process. Main thread.
#include <memory>
#include <vector>

#include "platform/engine/event.h"

namespace riposte {

class QueuedNotice {
 public:
  explicit QueuedNotice(int group) : Group(group) {}
  virtual ~QueuedNotice() = default;

  // 0 most notices, 1 the online notifier's, 2 the clan raid's.
  const int Group;
  // Raised by the notice when it is done, possibly from inside Show.
  engine::Event<QueuedNotice&> Finished;

  virtual bool CanShow() = 0;
  virtual void Show() = 0;
  void Finish() { Finished.Invoke(*this); }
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
