/*
 * Walks through the service's completed quests, using that live list itself as the queue. Show
 * wires the button and hands over to ShowNext, which presents the front entry and erases it at
 * once, so the next click finds the following quest. With two completed quests, Show presents the
 * first, one click the second, and another click raises Done.
 */
#include "online/quests/daily_quest_reward_page.h"

#include "core/services/game_content.h"
#include "online/online_services.h"
#include "data/content_service.h"
#include "data/content_tables.h"
#include "fight_view/reward_panels.h"
#include "online/quests/daily_quest_service.h"
#include "platform/engine/number_format.h"
#include "rules/pack_shop.h"

namespace riposte {

void DailyQuestRewardPage::Show() {
  service_ = OnlineServices::Current().Quests();
  // Show may run again on the same page; a second listener would make one click skip a quest.
  if (nextButton && !wired_) {
    nextButton->onClick().AddListener(this, &DailyQuestRewardPage::OnNextClicked);
    wired_ = true;
  }
  ShowNext();
}

void DailyQuestRewardPage::ShowNext() {
  std::vector<DailyQuestPtr>* quests = service_ ? &service_->CompletedQuests() : nullptr;
  if (!quests || quests->empty()) {
    if (service_) service_->ClearCompletedQuests();
    shown_ = -1;
    Done().Invoke();
    return;
  }
  const DailyQuestPtr quest = quests->front();
  // A null entry shows as -1 with an empty title, and is still erased below so the queue moves on.
  shown_ = quest ? quest->get_id() : -1;
  if (titleLabel) {
    const auto content = GameContent::Service();
    const DailyQuestDef* def = content && quest ? content->FindDailyQuest(quest->get_id()) : nullptr;
    titleLabel->SetText(def ? def->GetDescription() : std::string());
  }
  if (rewardView) rewardView->Clear();
  if (quest && quest->get_loot()) {
    // The profile's part of the reward is applied on a copy: the service's record stays as sent.
    protocol::Loot loot = *quest->get_loot();
    PackShop::Instance().ApplyLoot(loot);
    if (rewardView) rewardView->ShowLoot(*quest->get_loot());
  }
  quests->erase(quests->begin());
}

// The shown quest has already left the list, so left counts just those still to come.
std::string DailyQuestRewardPage::DumpState() const {
  return ResultPage::DumpState() + " quest=" + engine::FormatInt(shown_) +
         " left=" + engine::FormatInt(service_ ? static_cast<std::int64_t>(service_->CompletedQuests().size()) : 0);
}

}  // namespace riposte
