#pragma once
// The notices the clan and season features queue, so that their messages wait for a screen that
// allows them: the clan's status message, a message box with the clan's or the session's
// argument, and the season's finish.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "protocol/store_messages.h"
#include "rules/notice_queue.h"
#include "rules/status_notice.h"
#include "online/seasons/season_tasks.h"

namespace riposte {

using StatusMessageTask = StatusNotice;

// Shows the localized message box with its argument; finished when the box closes (at once when
// no box could open).
class MessageBoxTask : public QueuedNotice {
 public:
  MessageBoxTask(int value, std::string argument) : QueuedNotice(0, 0), argument_(std::move(argument)) {
    (void)value;
  }
  ~MessageBoxTask() override;
  const std::string& Argument() const { return argument_; }
  bool CanShow() override { return NoticeScreenAllows(); }
  void Show() override;

 private:
  std::string argument_;
  std::shared_ptr<bool> done_;
};

// Each task is queued to run at once, right after it is made.
void QueuePopupTask(QueuedNoticePtr task);

}  // namespace riposte
