#pragma once
// The daily-quest service's toast as a test sets it: shows or not, records the quest lists it
// was asked for; Close raises the close event as the toast panel would.
#include <vector>

#include "rules/daily_quest_notice.h"

namespace riposte::testing {

class RecordingDailyQuestToasts : public DailyQuestToasts {
 public:
  bool ShowToast(const DailyQuestList& quests) override {
    asked.push_back(quests);
    return shows;
  }
  void Close() { ToastClosed().Invoke(); }
  bool shows = true;
  std::vector<DailyQuestList> asked;
};

}  // namespace riposte::testing
