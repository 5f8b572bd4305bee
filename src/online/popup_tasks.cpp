#include "online/internal/popup_tasks.h"

#include "foundation/log.h"
#include "ui/windows/window_helpers.h"

namespace riposte {

MessageBoxTask::~MessageBoxTask() {
  // A box that outlives its task must not reach it.
  if (done_) *done_ = true;
}

void MessageBoxTask::Show() {
  // The box may answer before it is even returned (a refused box): finished once either way.
  if (done_) *done_ = true;
  auto done = std::make_shared<bool>(false);
  done_ = done;
  auto finish = [this, done] {
    if (*done) return;
    *done = true;
    Finish();
  };
  const WindowRef box = WindowHelpers::ShowLocalizedMessage(argument_, [finish](const WindowResult&) { finish(); });
  if (!box) finish();
}

void QueuePopupTask(QueuedNoticePtr task) { NoticeQueue::Instance().Add(std::move(task), false); }

}  // namespace riposte
