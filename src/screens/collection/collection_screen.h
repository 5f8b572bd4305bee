#pragma once
// Screen 6, the collection: the reward track, the moves, the achievements and the owned items
// on four tabs, with the side grid of collected items and the info panel. Its cells and panels
// find the live screen through Instance() and ask it to act.
#include <string>

#include "core/screens/simple_screen.h"
#include "platform/engine/routine.h"
#include "platform/ui/canvas.h"
#include "profile/level_choice_track.h"
#include "screens/collection/achievement_list.h"
#include "screens/collection/collection_info_panel.h"
#include "screens/collection/collection_tab_bar.h"
#include "screens/collection/collection_tab_list.h"
#include "fight_view/fighter_preview_stage.h"
#include "platform/ui/graphic.h"
#include "screens/collection/item_pair_grid.h"
#include "screens/collection/moves_tab.h"
#include "screens/collection/owned_items_tab.h"
#include "screens/collection/pulse_cell.h"
#include "screens/collection/reward_track_list.h"

namespace riposte {

// 0 reward track, 1 moves, 2 achievements, 3 owned items; 4 none yet.
struct CollectionTab {
  static constexpr int kRewardTrack = 0, kMoves = 1, kAchievements = 2, kOwnedItems = 3, kNone = 4;
  static constexpr int kSectionBase = 10;
  // Tabs 0..3 give 10..13, anything else 0.
  static constexpr int SectionCode(int tab) { return tab >= 0 && tab <= 3 ? tab + kSectionBase : 0; }
  // The reverse: 4 for a code that names no tab.
  static constexpr int FromSectionCode(int code) {
    return code - kSectionBase >= 0 && code - kSectionBase <= 3 ? code - kSectionBase : kNone;
  }
};

class CollectionScreen : public SimpleScreen<CollectionScreen, 6> {
 public:
  static constexpr int kClaimJournalKind = 3;
  static constexpr int kClaimGemsReason = 2;
  static constexpr int kCollectJournalKind = 7;
  static constexpr const char* kCollectedKey = "item";
  static constexpr const char* kOtherChoiceKey = "other";
  static constexpr float kFocusSeconds = 0.5f;
  static constexpr float kSlideSeconds = 0.34f;
  static constexpr const char* kCollectHintAlias = "collection_hint_collect";
  static constexpr const char* kWaitHintAlias = "collection_hint_wait";
  static constexpr float kFadeSeconds = 0.5f;
  // The preview stands the fighter in this pose with this animation.
  static constexpr int kPreviewPose = 4;
  static constexpr const char* kPreviewAnimation = "idle";
  // The paid reset: the catalogue's product, and the dialog's texts (the price alias is the
  // prefix, the price and the suffix).
  static constexpr const char* kResetProduct = "trackReset";
  static constexpr const char* kResetTitleAlias = "collection_reset_title";
  static constexpr const char* kResetBodyAlias = "collection_reset_body";
  static constexpr const char* kResetPricePrefix = "collection_reset_price_";
  static constexpr const char* kResetPriceSuffix = "";
  static constexpr const char* kResetSeparator = "\n";
  static constexpr const char* kResetYesAlias = "collection_reset_yes";
  static constexpr const char* kResetNoAlias = "collection_reset_no";
  // Title, both captions aliases; the body plain text.
  static constexpr int kResetAliasFlags = 0x01010100;
  static constexpr const char* kTabEvent = "collection_tab";

  const char* TypeName() const override { return "CollectionScreen"; }

  // Set in the prefab; each may be absent.
  engine::Ref<ActiveListHolder> activeListHolder;
  engine::Ref<CollectionInfoPanel> infoPanel;
  engine::Ref<ItemPairGrid> grid;
  engine::Ref<RewardTrackList> rewardTrack;
  engine::Ref<AchievementList> achievementList;
  engine::Ref<OwnedItemsTab> ownedItems;
  engine::Ref<MovesTab> moves;
  engine::Ref<FighterPreviewStage> preview;
  // Their colour tells whether a move preview runs.
  engine::Ref<engine::Graphic> idleMarker;
  engine::Ref<engine::Graphic> activeMarker;
  engine::Ref<engine::GameObject> resetButton;
  engine::Ref<CollectionTabBar> tabBar;
  engine::Ref<engine::GameObject> platformButton;
  engine::Ref<engine::CanvasGroup> mainPanel;

  static void SelectTabFromBar(int tab);
  void SelectTab(int tab);
  void SelectTabAndFocus(int tab, const std::string& id);
  int CurrentTab() const { return current_tab_; }
  CollectionTabList* ShownList() const { return shown_.get(); }
  const engine::Ref<PulseCell>& SelectedCell() const { return selected_; }
  // The old cell loses its mark; a null cell leaves nothing selected; the new cell's list takes
  // the focus with it and the info panel shows it.
  void SelectCell(const engine::Ref<PulseCell>& cell);
  static void SetCellAnimationsEnabled(bool on) { PulseCell::SetCellAnimationsEnabled(on); }
  void RefreshTabBadges();
  // The platform game service's own view, for a signed-in player only.
  void ShowPlatformView();

  // Starts collecting a reward-track entry; false for no entry or while a collect runs.
  bool StartCollect(const ChoiceSlotPtr& entry);
  bool IsCollecting() const { return collecting_ != nullptr; }
  // Raised when a collect has ended, whether it granted anything or not.
  engine::Event<> ActionDone;
  // Pays an achievement once (its record in the profile is the proof), saving once after
  // both amounts are in; then its cell is shown full and the list moves to the next claimable.
  // False when nothing was paid.
  bool ClaimAchievement(const AchievementStagePtr& record);
  // Plays the move on the preview with the lists faded out; ignored while one is pending,
  // fading or playing, and for an entry without a definition.
  bool ShowMovePreview(const LoadoutMove& entry);
  bool IsPreviewBusy() const { return pending_move_ || (fade_ && fade_->IsActive()) || preview_running_; }
  bool IsPreviewRunning() const { return preview_running_; }
  // The paid reset of the reward track: a confirmation, then the price in gems.
  void OfferTrackReset();
  // Pays and resets; false (nothing changed) when the player cannot pay.
  bool ConfirmTrackReset();
  const std::string& CurrentSection() const { return section_; }
  // The closing step: coroutines stop, cell animations run again.
  void CloseScreen();

  // The screen's input: directions move in the focused list, confirm activates its current
  // cell, the bumpers switch tabs.
  void OnCommandPressed(int source, int device, int command);
  void OnCommandReleased(int source, int device, int command);

  void OnDestroy() override;
  std::string DumpState() const override;

 protected:
  void Open(const std::any& args) override;

 private:
  engine::Routine Collect(ChoiceSlotPtr entry);
  void EndCollect();
  void SlideGrid(bool shown);
  void ShowList(const engine::Ref<CollectionTabList>& list);
  engine::Routine Replay();
  void SetMarkers(bool active);
  void SetPanelsInteractable(bool on);
  void FadeMainPanel(float alpha, std::function<void()> done);
  void OnPreviewFaded();
  void OnPreviewMoveFinished();
  void OnPreviewShown();
  void EndPreview();

  int current_tab_ = CollectionTab::kNone;
  engine::Ref<CollectionTabList> shown_;
  engine::Ref<PulseCell> selected_;
  ChoiceSlotPtr collecting_;
  engine::Routine collect_routine_;
  engine::Routine replay_routine_;
  std::shared_ptr<const MoveEntry> pending_move_;
  std::shared_ptr<engine::tween::Tweener> fade_;
  bool preview_running_ = false;
  bool blocker_shown_ = false;
  std::string section_;
  float grid_shown_x_ = 0.0f;
  float grid_hidden_x_ = 0.0f;
  bool closing_ = false;
  bool opening_ = false;  // inside Open
  bool input_registered_ = false;
};
// The name the quest steps use.
using DetailView = CollectionScreen;

}  // namespace riposte
