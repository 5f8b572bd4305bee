#pragma once
// The guided-play kinds that lead the player around the hub and through a fight: the hub tour
// (76), the attack hint (88), the free gift purchase (90), the guided raid window (115) and the
// shop offer window (2). Each waits on what the layers above show through the step hooks; what
// is not there is logged and the step finishes without leaving anything behind.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/job_runner.h"
#include "platform/ui/button.h"
#include "quests/scripted_step.h"
#include "quests/step_chain.h"
#include "quests/steps/caption_hint_steps.h"
#include "quests/steps/window_steps.h"
#include "ui/windows/guided_raid_window.h"
#include "ui/windows/shop_offer_controls.h"
#include "ui/windows/window_base.h"
#include "ui/windows/window_manager.h"

namespace riposte {

class ShopItem;

// Registers kinds 2, 76, 88, 90 and 115.
void RegisterGuideSteps();

class HubPointerStep : public ScriptedStep {
 public:
  static constexpr int kKind = 76;
  // Where the pointer sits on the pull-down's toggle.
  static constexpr float kToggleOffsetY = -125.0f;
  std::string Screen;

  ~HubPointerStep() override;
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;
  bool IsWaitingForHub() const { return waiting_; }
  const engine::Ref<engine::Button>& MarkedButton() const { return button_; }

 protected:
  bool IsKindObject() const override { return true; }

 private:
  void WaitForHub();
  void Begin(std::shared_ptr<HubTourView> view);
  void OnDrawerState();
  void OnDrawerOpened();
  void OnPanelClicked();
  void OnEnd();
  void Release();

  std::shared_ptr<HubTourView> view_;
  engine::Ref<engine::Button> toggle_;
  engine::Ref<engine::Button> panel_;
  engine::Ref<engine::Button> button_;
  int panelListener_ = 0;
  int buttonListener_ = 0;
  int stateHandle_ = 0;
  int openedHandle_ = 0;
  bool waiting_ = false;
  engine::Routine job_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Kind 88: the fight hint on the stick's indicator that ends after three counted attacks.
class AttackFollowUpHintStep : public CountedAttackHintStep {
 public:
  static constexpr int kKind = 88;
  // The move type whose attack counts at the next attack start; the hint is the indicator.
  static constexpr int kCountedMoveType = 1;
  AttackFollowUpHintStep() : CountedAttackHintStep(0, true, kCountedMoveType) {}
};

// Kind 90: the tutorial's free gift bought on the inventory screen. Unless the gift is owned
// already, the screen dims, selects the gift and marks its purchase panel's buy button (and the
// hub's panel button); a press on either buys the gift for coins through the rules (too few:
// the not-enough notice, nothing bought) and finishes. Without the purchase panel it logs and
// finishes.
class GiftPurchaseStep : public ScriptedStep {
 public:
  static constexpr int kKind = 90;
  ~GiftPurchaseStep() override;
  // No common start: the data stays what an earlier run stored.
  void Start(StepData data) override;
  const engine::Ref<engine::Button>& BuyButton() const { return buy_; }

 protected:
  bool IsKindObject() const override { return true; }

 private:
  void OnBuy();
  void Release();

  // The rules' action of a purchase for coins.
  static constexpr int kCoinPurchase = 1;
  std::shared_ptr<GiftPurchaseView> view_;
  std::string gift_;
  engine::Ref<engine::Button> buy_;
  engine::Ref<engine::Button> panel_;
  std::uint64_t buyListener_ = 0;
  std::uint64_t panelListener_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Kind 115: the open raid window in guided mode; its card's button is shown and marked once the
// card is laid out, and the button's press or the window's result ends the step. Without a raid
// window it logs and finishes.
class RaidWindowTutorialStep : public ScriptedStep {
 public:
  static constexpr int kKind = 115;
  ~RaidWindowTutorialStep() override;
  void Start(StepData data) override;
  const engine::Ref<engine::Button>& CardButton() const { return button_; }

 protected:
  bool IsKindObject() const override { return true; }

 private:
  void OnCardReady();
  void OnEnd();
  void Release();

  WindowRef window_;
  GuidedRaidWindow* guided_ = nullptr;
  engine::Ref<engine::GameObject> highlight_;
  engine::Ref<engine::Button> button_;
  std::uint64_t buttonListener_ = 0;
  EventMap<WindowResult>::Callback resultHandler_;
  bool running_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Kind 2: the offer window (window 18) of the start data's item. Its close button runs the
// first chain, its use button the second, either chain's end finishes the step; its buy button
// asks for the purchase of the offer's product: paid, the rules hand the product over, the
// window closes and the step finishes; short of the price, the not-enough page offers the shop,
// which, taken, closes both windows and finishes the step. A window 18 without its own three
// buttons offers its two action buttons to the two chains. Without a window or without the
// offer's product in the catalogue the step logs, closes what it opened and finishes.
class ShopOfferStep : public ScriptedStep {
 public:
  static constexpr int kKind = 2;
  static constexpr const char* kOnFirst = "onFirst";
  static constexpr const char* kOnSecond = "onSecond";
  // The window's second text: both rendered texts.
  static constexpr const char* kDetailsFormat = "{0}";
  // The rules' purchase reason of the offer, the not-enough pages of gems and of coins, and the
  // shop's list on screen 3.
  static constexpr int kPurchaseReason = 18;
  static constexpr int kGemsShortPage = 17;
  static constexpr int kCoinsShortPage = 18;
  static constexpr int kShopList = 6;
  // The confirmation's price kind of gems.
  static constexpr int kGemsPriceKind = 1;
  std::string Text;
  std::string Text2;
  bool Flag = false;
  StepChain ChainA;
  StepChain ChainB;

  ~ShopOfferStep() override;
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;
  void Reset() override;
  const WindowRef& Window() const { return window_; }
  const WindowRef& NotEnoughWindow() const { return notEnough_; }

 protected:
  bool IsKindObject() const override { return true; }

 private:
  void Wire(ShopOfferControls& controls);
  void OnChain(bool first);
  void OnBuy();
  void OnConfirmed(const WindowResult& result);
  void OnNotEnoughAnswer(const WindowResult& result);
  // Drops the button handlers; the windows stay as they are.
  void Release();
  // Closes the windows the step opened that are still open, then finishes.
  void CloseAndFinish();

  TwoButtonAnswer answer_;
  WindowRef window_;
  WindowRef notEnough_;
  std::shared_ptr<ShopItem> product_;
  std::array<engine::Ref<engine::Button>, 3> buttons_;
  std::array<std::uint64_t, 3> listeners_{};
  bool buying_ = false;
  // The purchase's windows answer the run that opened them only.
  int run_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace riposte
