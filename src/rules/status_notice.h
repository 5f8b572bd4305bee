#pragma once
// The status-message notice the clan code queues: shown whenever no fight or loading screen is
// up, it opens status message 1 and is finished at once.
#include "rules/notice_queue.h"

namespace riposte {

class StatusNotice : public QueuedNotice {
 public:
  static constexpr int kMessage = 1;
  StatusNotice() : QueuedNotice(0) {}
  bool CanShow() override;
  void Show() override;
};

}  // namespace riposte
