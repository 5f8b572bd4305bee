#include "online/seasons/season_tasks.h"

#include "rules/rules_services.h"

namespace riposte {

bool SeasonScreenAllows(int screen) { return screen != 10 && screen != 2 && screen != 5; }

SeasonStartTask::SeasonStartTask(std::shared_ptr<const protocol::SeasonStartEvent> event)
    : QueuedNotice(0, 0), event_(std::move(event)) {}
SeasonStartTask::~SeasonStartTask() { *alive_ = false; }
bool SeasonStartTask::CanShow() { return !running_ && SeasonScreenAllows(RulesServices::Current().GetScreenState()); }
void SeasonStartTask::Show() { Finish(); }
void SeasonStartTask::OnMessageClosed() {
  Finish();
  running_ = false;
}
long long SeasonStartTask::GainOf(const protocol::SeasonStartEvent& event) {
  (void)event;
  return 0;
}
std::string SeasonStartTask::BodyAlias(long long gain, int messageValue) {
  (void)gain;
  return std::to_string(messageValue);
}

SeasonFinishTask::SeasonFinishTask(std::shared_ptr<const protocol::SeasonFinishEvent> finishEvent)
    : QueuedNotice(0, 0), event_(std::move(finishEvent)) {}
SeasonFinishTask::~SeasonFinishTask() { *alive_ = false; }
bool SeasonFinishTask::CanShow() { return SeasonScreenAllows(RulesServices::Current().GetScreenState()); }
void SeasonFinishTask::Show() { FinishOnce(); }
void SeasonFinishTask::CollectUnlocks() {}
void SeasonFinishTask::ShowNextUnlock() { FinishOnce(); }
void SeasonFinishTask::OnDone() { FinishOnce(); }
void SeasonFinishTask::FinishOnce() {
  if (finished_) return;
  finished_ = true;
  Finish();
}

}  // namespace riposte
