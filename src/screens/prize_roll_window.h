#pragma once
// Window 19, the prize roll: the prizes of a prize table the player can still win scroll past in
// a list; a roll spins the list at rising speed, lets it slow down by itself and snap to one
// cell, and that cell's prize is credited through the profile's prize-draw steps. Leaving goes
// on one of two paths: keep (the window's finished event, e.g. the shop was asked for) or
// discard (the scripts hear that the player left, trigger 2). Main thread.
#include <any>
#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/routine.h"
#include "platform/tween/tween.h"
#include "platform/camera_shake/camera_shake.h"
#include "platform/ui/canvas.h"
#include "platform/ui/list_scroller.h"
#include "screens/prize_table.h"
#include "ui/images/frame_animator.h"
#include "ui/images/resolution_image.h"
#include "ui/text/label_alias.h"
#include "ui/windows/window_base.h"
#include "ui/windows/window_button.h"
#include "ui/windows/window_helpers.h"

namespace riposte {

class StoredData;

// A cell of the prize list: the prize at the player's level, as its first item (item mode) or
// as an amount under the prize's icon (amount mode).
class PrizeCellView : public engine::ListScrollerCell {
 public:
  static constexpr const char* kItemIconFolder = "ui/prize_roll/items/";
  static constexpr const char* kAmountIconFolder = "ui/prize_roll/amounts/";
  static constexpr const char* kFallbackIcon = "ui/prize_roll/items/unknown";
  // The item's sub-items (its perks) by their definitions' icons, under the item's icon.
  static constexpr const char* kSubItemIconFolder = "ui/prize_roll/perks/";
  static constexpr float kSubItemScale = 0.85f;
  static constexpr float kSubItemSize = 80.0f;
  // The shop slot kinds whose item icons show turned by kTurnDegrees about z.
  static constexpr const char* kTurnedSlotKinds[2] = {"weapon", "tonic"};
  static constexpr float kTurnDegrees = 60.0f;
  engine::Ref<ResolutionImage> icon;
  engine::Ref<LabelAlias> amountLabel;
  engine::Ref<LabelAlias> label;
  engine::Ref<engine::GameObject> itemContainer;
  engine::Ref<engine::CanvasGroup> group;
  PrizeEntry entry;
  int level = 0;
  // False, logged, for an amount-mode prize whose amount kind is 0 (the cell stays unfilled).
  bool filled = false;
  bool itemMode = false;
  int64_t amount = 0;
  void RefreshCellView() override;
  // The icons under the container, in the item's order.
  std::vector<engine::Ref<ResolutionImage>> GetSubItemIcons() const;
  // Full size and fully shown again.
  void ResetLook();
  std::string DumpState() const override;
};

class PrizeRollWindow : public WindowBase, public engine::IListScrollerDataSource, public FinishingWindow {
 public:
  static constexpr const char* kTypeName = "PrizeRollWindow";
  static constexpr const char* kPrefabPath = "UI/Windows/PrizeRollWindow";
  static constexpr const char* kCellPrefabPath = "UI/Windows/PrizeRollCell";
  static constexpr const char* kRollCaption = "prize_roll_button";
  // The roll button's caption: the free roll, else the price format with the currency's icon
  // alias and the price as its two arguments.
  static constexpr const char* kFreeRollCaption = "prize_roll_free";
  static constexpr const char* kPriceCaption = "prize_roll_price";
  static constexpr const char* kCurrencyIcon = "icon_gems";
  // Gem change reason of a paid roll: spending in the shop.
  static constexpr int kSpendReason = 10;
  // The page the roll opens when the gems do not cover the price: the way to the shop.
  static constexpr int kShopOfferPage = 17;
  // The shop: list screen 3 at its section 6.
  static constexpr int kShopScreen = 3;
  static constexpr int kShopSection = 6;
  static constexpr const char* kRollCountSlot = "prizeRollCount";
  static constexpr const char* kLeaveCaption = "prize_roll_leave";
  // The leave question's two texts (a reward-list window with one row).
  static constexpr const char* kLeaveTitle = "prize_roll_leave_title";
  static constexpr const char* kLeaveText = "prize_roll_leave_text";
  static constexpr float kCellSize = 420.0f;
  // The spin: the list's speed starts here and grows per second up to a top speed drawn from
  // [kTopSpeedLow, kTopSpeedHigh); then it is let go and snaps after kSnapTweenTime.
  static constexpr float kStartSpeed = 5000.0f;
  static constexpr float kSpeedGrowth = 6000.0f;
  static constexpr int kTopSpeedLow = 20000;
  static constexpr int kTopSpeedHigh = 30000;
  static constexpr float kSnapTweenTime = 1.5f;
  // Script triggers: the player left without keeping the window's result, or went on to the shop.
  static constexpr int kTriggerLeft = 2;
  static constexpr int kTriggerKept = 31;
  // The script slot that is "1" while the window is open.
  static constexpr const char* kOpenSlot = "prizeRollOpen";
  // Without an item prize the list opens on the first prize that holds this entry.
  static constexpr const char* kKeyEntry = "key";
  // The win: a frame sheet played once at this pace.
  static constexpr const char* kWinSheet = "builtin/riposte/ui/prize_roll/win";
  static constexpr float kWinFrameSeconds = 0.083f;
  // The looks of table kinds 0, 1 and other: three decorations each, the third one's height,
  // and the list's padding (left, right, top, bottom).
  static constexpr const char* kDecorationFolder = "ui/prize_roll/";
  static constexpr const char* kDecorations[3][3] = {{"frame_0", "ribbon_0", "pointer_0"},
                                                     {"frame_1", "ribbon_1", "pointer_1"},
                                                     {"frame_2", "ribbon_2", "pointer_2"}};
  static constexpr float kPointerY[3] = {215.0f, 220.0f, 224.0f};
  static constexpr int kListPadding[3][4] = {{0, 0, 40, 40}, {0, 0, 60, 60}, {0, 0, 80, 80}};

  enum State { kOpen = 0, kRolled = 2, kGranted = 3 };

  engine::Ref<engine::ListScroller> scroller;
  engine::Ref<PrizeCellView> cellPrefab;
  engine::Ref<WindowButton> rollButton;
  engine::Ref<WindowButton> leaveButton;
  // Shown once a prize was won.
  engine::Ref<engine::GameObject> reveal;
  std::array<engine::Ref<ResolutionImage>, 3> decorations;
  // Where the borrowed hub hangs while the window is open.
  engine::Ref<engine::RectTransform> hubHost;
  engine::Ref<FrameAnimator> winAnimation;
  // Shakes the window's content once at a win.
  engine::Ref<engine::camera_shake::CameraShaker> shaker;
  // Raised when the window ends on the keep path.
  engine::Event<> Finished;

  // Registers the prefab and the window class for type kTypeName (once is enough).
  static void RegisterPrefab();

  // The record must be a PrizeRollArgs whose table is a PrizeTablePtr; anything else opens an
  // empty list.
  void OpenFromArgs(const std::any& args) override;
  void RefreshContent() override;
  // Return the hub and, when a paid roll was not credited, give its price back.
  void DestroyWindow() override;
  void TearDown() override;
  engine::Ref<WindowButton> SecondActionButton() const override { return leaveButton; }
  engine::Event<>& FinishedEvent() override { return Finished; }
  // The back key: with a prize claimed the window leaves on the discard path, else it asks first.
  void OnBack(int arg) override;
  std::string DumpState() const override;

  // The price of the next roll for a roll count: the first roll is free; later ones take the
  // rules' price for the count, the last price once the count passes the list.
  static int64_t RollPrice(int rollCount);
  // The roll button: without the gems for the price, the way to the shop opens; otherwise the
  // price is paid and the list spins, unless a roll is under way.
  void Roll();
  // The shop page's answer: a positive one leaves for the shop on the keep path.
  void OnShopAnswer(const WindowResult& result);
  // The list's snap: in the rolled state, credits the snapped cell's prize, saves the charge
  // and the prize together and plays the win. A prize that cannot be credited (no entry, an
  // amount of kind 0, no win animation) gives the price back and the window is ready again.
  void OnSnapped(int cellIndex, int dataIndex, const engine::Ref<engine::ListScrollerCell>& cell);
  // The win animation ended: the won cell grows, fades, and the window is ready for a roll.
  void OnWinShown();
  // The hub's currency panel: the player leaves for the shop on the keep path.
  void OnCurrencyPanelClicked();
  // The leave button: leaves on the discard path when the player asked not to be asked again,
  // else asks.
  void Leave();
  // Ends the window: restores the music volume, then the keep path raises Finished (and the
  // scripts hear trigger 31 when asked), the discard path fires trigger 2; closes with result 0.
  void Finish(bool keep, bool fireKept = false);
  // The leave question's answer: 0 means leave and do not ask again.
  void OnLeaveAnswer(const WindowResult& result);

  int GetNumberOfCells(engine::ListScroller& list) override;
  float GetCellViewSize(engine::ListScroller& list, int dataIndex) override;
  engine::Ref<engine::ListScrollerCell> GetCellView(engine::ListScroller& list, int dataIndex, int cellIndex) override;

  int state() const { return state_; }
  bool busy() const { return busy_; }
  int rollCount() const { return args_.rollCount; }
  int64_t price() const { return price_; }
  const std::vector<PrizeEntry>& entries() const { return entries_; }
  // The product of the last claimed prize; empty before one.
  const std::string& claimedProduct() const { return claimed_; }
  // The top speed of the running spin (0 before one).
  float topSpeed() const { return top_speed_; }
  // The price taken for the running roll and not yet settled by a prize (0 when none).
  int64_t pendingCharge() const { return charged_; }
  bool holdsHub() const { return holds_hub_; }
  int lookKind() const { return look_; }

 private:
  // The prizes of the table available at the player's level whose id is no owned item.
  void FillList();
  void JumpToOpeningPrize();
  void ClearSelection();
  void UpdateButtons();
  void UpdatePrice();
  void OnRollClicked(int value);
  void OnLeaveClicked(int value);
  engine::Routine SpinRoutine();
  // Waits for the main menu and the hub, borrows the hub and fills the list.
  engine::Routine OpenRoutine();
  void ApplyLook();
  void LoadWinAnimation();
  void ReturnHub();
  // Gives the running roll's price and count back (a prize that could not be credited).
  void Refund(const std::string& reason);
  // The charge of the running roll is settled: the profile saves it with what came with it.
  void SettleCharge();

  PrizeRollArgs args_;
  PrizeTablePtr table_;
  std::vector<PrizeEntry> entries_;
  int state_ = kOpen;
  // The data index the filled list opens on (-1: where the reload leaves it).
  int opening_index_ = -1;
  int64_t price_ = 0;
  bool busy_ = false;
  bool closing_ = false;
  float saved_volume_ = 0.0f;
  float top_speed_ = 0.0f;
  engine::Ref<engine::ListScrollerCell> selected_;
  std::string selected_id_;
  std::string claimed_;
  bool wired_ = false;
  bool animation_ready_ = false;
  bool holds_hub_ = false;
  bool filled_ = false;
  int look_ = 0;
  int64_t charged_ = 0;
  // The profile held from the scheduled saves while a paid roll spins.
  const StoredData* held_ = nullptr;
  std::shared_ptr<engine::tween::Tween> cell_tween_;
};

}  // namespace riposte
