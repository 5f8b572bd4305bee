#include "rules/daily_quest_notice.h"

#include "rules/status_notice.h"

namespace riposte {

namespace {
std::shared_ptr<DailyQuestToasts>& Slot() {
  static std::shared_ptr<DailyQuestToasts> slot;
  return slot;
}
}  // namespace

DailyQuestToasts& DailyQuestToasts::Current() {
  auto& slot = Slot();
  if (!slot) slot = std::make_shared<DailyQuestToasts>();
  return *slot;
}

void DailyQuestToasts::Install(std::shared_ptr<DailyQuestToasts> toasts) { Slot() = std::move(toasts); }

DailyQuestNotice::~DailyQuestNotice() {
  if (listening_) listening_->ToastClosed().Remove(this, &DailyQuestNotice::OnToastClosed);
}

bool DailyQuestNotice::CanShow() { return NoticeScreenAllows(); }

void DailyQuestNotice::Show() {
  DailyQuestToasts::Current();
  std::shared_ptr<DailyQuestToasts> service = Slot();
  if (!service->ShowToast(Quests)) {
    Finish();
    return;
  }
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
