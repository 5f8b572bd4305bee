#pragma once
// The status-message notice the clan code queues: shown whenever no fight or loading screen is
// up, it opens status message 1 and is finished at once.
#include "rules/notice_queue.h"

namespace riposte {

// Whether the screen manager is in a state a queued notice may show in: any but 2 and 5.
bool NoticeScreenAllows();

class StatusNotice : public QueuedNotice {
 public:
  static constexpr int kMessage = 1;
  StatusNotice() : QueuedNotice(0) {}
  bool CanShow() override;
  void Show() override;
};

}  // namespace riposte
