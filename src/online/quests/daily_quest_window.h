#pragma once
// Window 30: the player's daily quests, one view per quest in three fixed slots. An active
// quest shows its description, progress (a bar, or a mark for the kinds counted at once),
// rating, rewards and the free renewal; a completed one the countdown to its replacement and
// the paid renewal with its price. Refreshes on the service's change event, reusing views.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/event_hub.h"
#include "online/common_ui/online_window_base.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "protocol/player_messages.h"
#include "ui/text/label_alias.h"
#include "ui/windows/window_button.h"

namespace riposte {

struct DailyQuestDef;
class DailyQuestService;

class ItemIconSpawner;

class DailyQuestView : public engine::MonoBehaviour {
 public:
  // Target kinds that show a mark instead of a bar (bit k for kind k, kinds 0 to 14).
  static constexpr std::uint32_t kMarkKinds = 0x529a;

  engine::Ref<engine::GameObject> activeRoot;
  engine::Ref<engine::GameObject> progressBar;
  engine::Ref<engine::RectTransform> progressFill;
  engine::Ref<LabelAlias> titleLabel;
  engine::Ref<LabelAlias> progressLabel;
  engine::Ref<LabelAlias> ratingLabel;
  engine::Ref<engine::GameObject> progressMark;
  // The rewards: an icon with its count per currency, consumable and the gems (the rating has
  // its own label); sized by the number of entries.
  engine::Ref<ItemIconSpawner> rewardIcons;
  engine::Ref<WindowButton> renewButton;
  engine::Ref<engine::GameObject> completedRoot;
  engine::Ref<LabelAlias> timerLabel;
  engine::Ref<engine::GameObject> priceIcon;
  engine::Ref<WindowButton> forceRenewButton;

  void Init(std::shared_ptr<const protocol::DailyQuest> quest);
  void Fill(std::shared_ptr<const protocol::DailyQuest> quest);
  std::int32_t QuestId() const { return quest_ ? quest_->get_id() : -1; }
  bool IsActive() const { return quest_ && !quest_->get_finish_time(); }
  void SetRenewVisible(bool visible);
  void StartTimer();
  void StopTimer();
  void OnTick();
  void UpdateTimer(std::int64_t remaining);
  void UpdateTitle();
  void UpdateRewards();
  void OnRenewClicked();
  void OnRenewConfirmed(int result);
  void OnForceRenewClicked();

  // The bar's fraction, 0 to 1 (what the fill shows).
  float Progress() const { return progress_; }
  std::int32_t LastPrice() const { return last_price_; }
  std::int64_t RefreshTime() const { return refresh_time_; }
  // The rewards' picture size in percent of the line: "200" for one entry, "160" for more.
  const std::string& RewardSize() const { return reward_size_; }
  const std::shared_ptr<const protocol::DailyQuest>& Quest() const { return quest_; }

  void OnDestroy() override;
  std::string DumpState() const override;

 private:
  void FillActive();
  void FillCompleted();
  void OnHubTick(HubEvent&) { OnTick(); }
  void OnTextStyleChanged() { UpdateTitle(); }
  static std::shared_ptr<DailyQuestService> Service();
  static std::int64_t NowSeconds();

  std::shared_ptr<const protocol::DailyQuest> quest_;
  const DailyQuestDef* definition_ = nullptr;
  std::int32_t last_price_ = -1;
  std::int64_t refresh_time_ = 0;
  float progress_ = 0.0f;
  std::string reward_size_;
  bool wired_ = false;
  engine::Ref<EventHub> hub_;
};

class DailyQuestWindow : public OnlineWindowBase {
 public:
  static constexpr const char* kTypeName = "DailyQuestWindow";
  static constexpr int kWindowId = 30;
  static constexpr int kMaxRows = 3;

  std::vector<engine::Ref<DailyQuestView>> Views;
  std::vector<engine::Ref<engine::GameObject>> Slots;
  // Copied for every view; the code-built view when none is set.
  engine::Ref<engine::GameObject> ViewPrefab;

  // The slots and the view template where the prefab gave none.
  void EnsureParts();
  void OpenFromArgs(const std::any& args) override;
  void SetTitle(const std::string& text) override;
  // The title keeps the place the shared look gives it.
  void PlaceTitle() override {}
  void BuildViews();
  engine::Ref<DailyQuestView> CreateView(std::size_t slot, std::shared_ptr<const protocol::DailyQuest> quest);
  // On the service's change event.
  void RefreshQuests();
  void CloseWithResult(const WindowResult& result) override;
  void TearDown() override;
  std::string DumpState() const override;

 private:
  void Unsubscribe();
  std::shared_ptr<DailyQuestService> service_;
};

}  // namespace riposte
