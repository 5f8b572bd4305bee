/*
 * Runs one toast from Show to Finish: the close event is subscribed only once the service has
 * shown something, and listening_ doubles as the mark that the subscription still stands.
 */
#include "rules/daily_quest_notice.h"

#include "rules/rules_hosts.h"
#include "rules/status_notice.h"

namespace riposte {

DailyQuestToasts& DailyQuestToasts::Current() { return *RulesHosts::Current().dailyQuestToasts; }

DailyQuestNotice::~DailyQuestNotice() {
  if (listening_) listening_->ToastClosed().Remove(this, &DailyQuestNotice::OnToastClosed);
}

bool DailyQuestNotice::CanShow() { return NoticeScreenAllows(); }

void DailyQuestNotice::Show() {
  std::shared_ptr<DailyQuestToasts> service = RulesHosts::Current().dailyQuestToasts;
  if (!service->ShowToast(Quests)) {
    Finish();
    return;
  }
  // Stored before subscribing, because OnToastClosed ignores any close that comes while listening_
  // is null.
  listening_ = std::move(service);
  listening_->ToastClosed().Add(this, &DailyQuestNotice::OnToastClosed);
}

void DailyQuestNotice::OnToastClosed() {
  if (!listening_) return;
  // Off the list before finishing: a later toast's close must not finish this notice again.
  listening_->ToastClosed().Remove(this, &DailyQuestNotice::OnToastClosed);
  listening_.reset();
  Finish();
}

}  // namespace riposte
