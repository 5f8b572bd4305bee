#pragma once
// One page of the raid result: the rewards of the daily quests completed since last time, one
// after the other; each shown reward is applied to the profile and leaves the service's list;
// with none left the page is done.
#include <memory>
#include <vector>

#include "online/raids/raid_result_pages.h"
#include "platform/engine/game_object.h"
#include "ui/text/label_alias.h"

namespace riposte {

class DailyQuestService;
class ItemIconSpawner;

class DailyQuestRewardPage : public ResultPage {
 public:
  engine::Ref<LabelAlias> titleLabel;
  // The shown quest's reward: one icon with its count per part of its loot.
  engine::Ref<ItemIconSpawner> rewardView;
  engine::Ref<engine::Button> nextButton;

  // Takes the service's completed list and shows its first quest.
  void Show();
  void ShowNext();
  void OnNextClicked() { ShowNext(); }
  std::int32_t ShownQuestId() const { return shown_; }
  std::string DumpState() const override;

 private:
  std::shared_ptr<DailyQuestService> service_;
  std::int32_t shown_ = -1;
  bool wired_ = false;
};

// The raid result's older name of the page.
using DailyQuestsPage = DailyQuestRewardPage;

}  // namespace riposte
