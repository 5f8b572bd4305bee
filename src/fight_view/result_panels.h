#pragma once
// The panels that close a fight: the result panel (statistics, then rewards and item offers,
// then leaving the fight screen or playing again), the versus result panel of a local
// two-player fight, and the statistics panels whose rows appear one after another and then
// count up together.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fight/controller/fight_hosts.h"
#include "fight/result/fight_reward_summary.h"
#include "fight_view/icon_views.h"
#include "fight_view/result_rows.h"
#include "fight_view/reward_panels.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/ui/button.h"
#include "platform/ui/layout_group.h"
#include "ui/images/resolution_image.h"
#include "ui/text/label_alias.h"

namespace riposte {

// What a result panel shows of a finished fight: the rules' summary and both sides' counters
// from the fight screen, with the time the clock ran.
struct FightEndRecord {
  FightRewardSummary summary;
  SideStatisticsPtr player;
  SideStatisticsPtr opponent;
  float durationSeconds = 0.0f;
};

// Rows played one after another (each one frame after the previous intro ended), then all
// counting together; Finish completes them at once. Both statistics panels build on it.
class RowSequencePanel : public engine::MonoBehaviour {
 public:
  const std::vector<engine::Ref<ResultRow>>& GetRows() const { return rows_; }
  int GetRowIndex() const { return rowIndex_; }
  bool IsDone() const { return done_; }
  void OnDestroy() override;

 protected:
  // Called once when the joint count ended, or at once by FinishRows.
  virtual void OnRowsDone() = 0;
  void ClearRows();
  void AddRow(const engine::Ref<ResultRow>& row) { rows_.push_back(row); }
  void StartRows();
  void FinishRows();
  // The row prefab instantiated, active, under this panel.
  template <class Row>
  engine::Ref<Row> MakeRow(const engine::Ref<engine::GameObject>& prefab);

 private:
  void PlayNextRow();
  void OnRowFinished();
  void OnAllCounted();
  engine::Routine NextAfterFrame();
  std::vector<engine::Ref<ResultRow>> rows_;
  int rowIndex_ = 0;
  bool done_ = false;
};

// The statistics and rewards of the player's side: a newly unlocked item first (when there is
// one), then six bonus rows and a counter row, then the buttons.
class FightStatsPanel : public RowSequencePanel {
 public:
  static constexpr float kItemSpacing = 300.0f;
  // Between the rows and the buttons under them.
  static constexpr float kRowSpacing = 8.0f;

  std::array<std::string, 5> rowAliases;
  engine::Ref<engine::GameObject> itemIconTemplate;
  engine::Ref<engine::GameObject> bonusRowTemplate;
  engine::Ref<engine::GameObject> counterRowTemplate;
  engine::Ref<engine::Button> continueButton;
  engine::Ref<engine::Button> secondButton;
  engine::Ref<engine::Button> thirdButton;
  engine::Ref<engine::Transform> buttonBar;

  engine::Event<> RowsDone;
  engine::Event<> ContinuePressed;
  engine::Event<> SecondPressed;
  engine::Event<> ThirdPressed;

  FightStatsPanel();
  void Setup(const FightEndRecord& record, engine::Ref<engine::HorizontalOrVerticalLayoutGroup> hostGroup,
             engine::Ref<engine::GameObject> extraObject, bool showSecond, bool showThird);
  void ShowUnlockedItem();
  void ContinueAfterItem();
  void ShowRows();
  void ShowButtons();
  // Every row completes, then the rows are done and the buttons shown.
  void Skip();
  void FinishAll() { Skip(); }
  void Continue();
  const std::vector<ShopItemPtr>& GetUnlockedItems() const { return unlocked_; }
  engine::Ref<ItemIconView> GetItemIcon() const { return itemIcon_; }
  void OnDestroy() override;

 protected:
  void OnRowsDone() override { Continue(); }

 private:
  void ClearButtons();
  FightEndRecord record_;
  engine::Ref<engine::HorizontalOrVerticalLayoutGroup> hostGroup_;
  engine::Ref<engine::HorizontalOrVerticalLayoutGroup> ownGroup_;
  engine::Ref<engine::GameObject> extraObject_;
  engine::Ref<ItemIconView> itemIcon_;
  std::vector<ShopItemPtr> unlocked_;
  float savedHostSpacing_ = 0.0f;
  float savedOwnSpacing_ = 0.0f;
  bool showSecond_ = false;
  bool showThird_ = false;
  engine::Button::ButtonClickedEvent::ListenerId continueId_ = 0;
  bool continueBound_ = false;
};
using ResultSummaryPanel = FightStatsPanel;

// The versus panel's statistics of the winning side: duration, head hits, first hits, longest
// combo and the highest meter level, after the won items (kind 1) one by one.
class ResultStatsPanel : public RowSequencePanel {
 public:
  static constexpr float kItemHeight = 300.0f;
  // The row colours of the player's and the opponent's side.
  static engine::Color RowColor(int side);

  std::array<std::string, 5> rowTitles;
  engine::Ref<engine::GameObject> itemPanelTemplate;
  engine::Ref<engine::GameObject> durationRowTemplate;
  engine::Ref<engine::GameObject> countRowTemplate;
  engine::Ref<engine::Button> nextButton;
  engine::Ref<engine::Button> secondButton;
  engine::Ref<engine::Transform> buttonsBar;
  engine::Ref<engine::LayoutElement> layoutElement;

  engine::Event<> Finished;
  engine::Event<> NextClicked;
  engine::Event<> SecondClicked;

  ResultStatsPanel();
  void Setup(const FightEndRecord& record, engine::Ref<engine::LayoutElement> parentLayout,
             engine::Ref<engine::GameObject> skipButton);
  void FinishAll() { FinishRows(); }
  void Complete();
  void ClickBoth();
  void AssignPlayerDevice();
  // The device number both buttons answer to; 0 for any.
  int GetAssignedDevice() const { return assignedDevice_; }
  engine::Ref<ItemIconView> GetItemPanel() const { return itemPanel_; }
  // "m:ss" of the fight's duration.
  static std::string FormatDuration(float seconds);

 protected:
  void OnRowsDone() override { Complete(); }

 private:
  void EndItemStep();
  void BuildRows();
  void SetButtonsShown(bool shown);
  FightEndRecord record_;
  engine::Ref<engine::LayoutElement> parentLayout_;
  engine::Ref<engine::GameObject> skipButton_;
  engine::Ref<ItemIconView> itemPanel_;
  std::vector<ShopItemPtr> items_;
  float savedHeight_ = -1.0f;
  float savedParentHeight_ = -1.0f;
  bool itemStep_ = false;
  int assignedDevice_ = 0;
};

// A finished fight's result panel. Each closes itself.
class ResultPanelBase : public engine::MonoBehaviour {
 public:
  engine::Ref<LabelAlias> outcomeLabel;
  virtual void Show(const FightRewardSummary& summary);
  // The fight screen's side counters and clock time, given before Show.
  void SetSides(SideStatisticsPtr player, SideStatisticsPtr opponent, float durationSeconds);
  int GetShownOutcome() const { return shownOutcome_; }
  int GetShownKind() const { return shownKind_; }
  void Close();
  // The panel is on the window stack while it is enabled.
  void OnEnable() override;
  void OnDisable() override;

 protected:
  FightEndRecord record_;

 private:
  void OnBack(int code);
  int shownOutcome_ = -2;
  int shownKind_ = 0;
};

// What both result panels do around their statistics: the skip button, the rewards step after
// them, and leaving the fight screen (then the window the result asked for) at the end.
class SteppedResultPanel : public ResultPanelBase {
 public:
  engine::Ref<engine::GameObject> rewardsPanelTemplate;
  engine::Ref<engine::Transform> subPanelParent;
  engine::Ref<engine::GameObject> skipButton;
  engine::Ref<engine::GameObject> layoutSource;

  virtual void Next() = 0;
  void FinishRows();
  void HideSkip();
  void LeaveFight();
  engine::Ref<LootRevealPanel> GetRewardsPanel() const { return rewardsPanel_; }
  bool HasLeft() const { return left_; }

 protected:
  virtual void FinishStatsRows() = 0;
  engine::Ref<engine::Transform> SubParent();
  // The skip button hidden, its press finishing the rows.
  void BindSkipButton();
  // The summary's won items wait for the rewards step.
  void TakeRewards(const FightRewardSummary& summary);
  // True when the rewards panel opened; it continues with Next.
  bool ShowRewardsStep();
  void DropRewardsPanel();
  // Leaves the fight screen, then opens the window the result named.
  void LeaveAndOpenWindow();

 private:
  engine::Ref<LootRevealPanel> rewardsPanel_;
  bool rewardsPending_ = false;
  RewardTotals rewards_;
  std::shared_ptr<void> windowArgument_;
  bool left_ = false;
};

class FightResultPanel : public SteppedResultPanel {
 public:
  // Whether the statistics offer to play again.
  static bool RetryFlag(int fightKind, int outcome);

  engine::Ref<engine::GameObject> statsPanelTemplate;
  engine::Ref<engine::GameObject> offerPanelTemplate;
  engine::Ref<ResolutionImage> outcomeImage;

  void Show(const FightRewardSummary& summary) override;
  void Next() override;
  void Retry();
  void OnLeaveTrigger();

  engine::Ref<FightStatsPanel> GetStatsPanel() const { return statsPanel_; }
  engine::Ref<ResultOfferPanel> GetOfferPanel() const { return offerPanel_; }

 protected:
  void FinishStatsRows() override;

 private:
  void CloseSubPanel();
  engine::Ref<FightStatsPanel> statsPanel_;
  engine::Ref<ResultOfferPanel> offerPanel_;
  bool offerPending_ = false;
  bool statsPending_ = false;
  std::vector<std::string> offerItems_;
};

class VersusResultPanel : public SteppedResultPanel {
 public:
  engine::Ref<engine::GameObject> statsPanelTemplate;
  engine::Ref<LabelAlias> titleLabel;
  engine::Ref<IconView> portraitIcon;

  void Show(const FightRewardSummary& summary) override;
  void Next() override;
  engine::Ref<engine::Transform> GetTitleTransform() const;
  bool IsPlayerSideWon() const { return playerSideWon_; }
  engine::Ref<ResultStatsPanel> GetStatsPanel() const { return statsPanel_; }

 protected:
  void FinishStatsRows() override;

 private:
  void CloseSubPanels();
  engine::Ref<ResultStatsPanel> statsPanel_;
  bool playerSideWon_ = true;
};

}  // namespace riposte
