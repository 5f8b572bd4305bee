#pragma once
// The queued notices of a season's start and finish: each waits for a screen other than the
// fight, the first hub tab and the start-up screen, then applies what the server sent and
// shows it (the start's message box; the finish's window 28 on the online screen and one toast
// per entry the new dan unlocked).
#include <memory>
#include <string>
#include <vector>

#include "protocol/store_messages.h"
#include "rules/notice_queue.h"
#include "ui/windows/window_manager.h"

namespace riposte {

// The screens on which no season notice shows: the start-up value, the first hub tab, the fight.
bool SeasonScreenAllows(int screen);

class SeasonStartTask : public QueuedNotice {
 public:
  static constexpr int kTriggerWithGain = 40;
  static constexpr int kTriggerWithoutGain = 41;

  explicit SeasonStartTask(std::shared_ptr<const protocol::SeasonStartEvent> event);
  ~SeasonStartTask() override;
  const std::shared_ptr<const protocol::SeasonStartEvent>& Event() const { return event_; }
  bool Running() const { return running_; }

  bool CanShow() override;
  void Show() override;
  bool CanRun() { return CanShow(); }
  void Run() { Show(); }
  void OnMessageClosed();

  // The sum of the currencies' deltas (0 for none).
  static long long GainOf(const protocol::SeasonStartEvent& event);
  // The message box's body alias for that gain and season message value.
  static std::string BodyAlias(long long gain, int messageValue);

 private:
  std::shared_ptr<const protocol::SeasonStartEvent> event_;
  bool running_ = false;
  // The box may outlive the task; it reaches the task only while this lives.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
using SeasonStartNoticeTask = SeasonStartTask;

class SeasonFinishTask : public QueuedNotice {
 public:
  explicit SeasonFinishTask(std::shared_ptr<const protocol::SeasonFinishEvent> finishEvent);
  ~SeasonFinishTask() override;
  const std::shared_ptr<const protocol::SeasonFinishEvent>& FinishEvent() const { return event_; }
  const std::vector<std::string>& Unlocks() const { return unlocks_; }
  const WindowRef& Window() const { return window_; }

  bool CanShow() override;
  void Show() override;
  bool CanRun() { return CanShow(); }
  void Run() { Show(); }

  void CollectUnlocks();
  void ShowNextUnlock();
  void OnDone();

 private:
  void FinishOnce();

  WindowRef window_;
  std::shared_ptr<const protocol::SeasonFinishEvent> event_;
  std::vector<std::string> unlocks_;
  bool finished_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace riposte
