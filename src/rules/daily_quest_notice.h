#pragma once
// The daily-quest toast as a queued notice: asks the daily-quest service to show the toast of
// its quests and finishes when the player closes it, or at once when the service shows nothing.
#include <memory>
#include <vector>

#include "platform/engine/event.h"
#include "protocol/player_messages.h"
#include "rules/notice_queue.h"

namespace riposte {

using DailyQuestList = std::vector<std::shared_ptr<const protocol::DailyQuest>>;

// What the notice needs of the daily-quest feature above the rules. Until the feature installs
// its own (`RulesHosts::dailyQuestToasts`) the service has no quest data and shows nothing.
class DailyQuestToasts {
 public:
  virtual ~DailyQuestToasts() = default;
  // Shows the toast for the quests; false when it shows nothing (no data, none still open).
  virtual bool ShowToast(const DailyQuestList& quests) {
    (void)quests;
    return false;
  }
  // Raised once each time a shown toast is closed.
  engine::Event<>& ToastClosed() { return toast_closed_; }

  // The installed one (`RulesHosts::dailyQuestToasts`).
  static DailyQuestToasts& Current();

 private:
  engine::Event<> toast_closed_;
};

class DailyQuestNotice : public QueuedNotice {
 public:
  explicit DailyQuestNotice(DailyQuestList quests) : QueuedNotice(0, 0), Quests(std::move(quests)) {}
  ~DailyQuestNotice() override;

  const DailyQuestList Quests;

  bool CanShow() override;
  void Show() override;
  void OnToastClosed();

 private:
  // The service whose close event the notice listens to while its toast is up.
  std::shared_ptr<DailyQuestToasts> listening_;
};

using DailyQuestToastTask = DailyQuestNotice;

}  // namespace riposte
