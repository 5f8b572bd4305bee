/*
 * Tutorial and offer steps that guide the player on screen: they mark buttons, listen for presses
 * and finish when the player answers. Between Start and the end they hold references to views,
 * buttons and windows, along with the listeners put on them. Release takes those listeners off and
 * drops the references, so it runs at the start of a new run, before the step ends and on
 * destruction. Callbacks from buttons and windows test the alive_ token first, since they can
 * outlive the step. When a needed window or view is missing the step logs an error and finishes,
 * but the hub pointer waits for its hub.
 */
#include "quests/steps/guide_steps.h"

#include <pugixml.hpp>

#include <utility>

#include "content/items/shop_catalog.h"
#include "core/screens/screen_ids.h"
#include "foundation/log.h"
#include "platform/engine/text_format.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "quests/internal/script_names.h"
#include "quests/internal/steps/step_templates.h"
#include "rules/game_rules.h"
#include "ui/widgets/pointer_overlay.h"
#include "ui/widgets/toast_panel.h"
#include "ui/widgets/ui_element.h"
#include "ui/widgets/ui_overlay.h"
#include "ui/windows/window_base.h"
#include "ui/windows/window_helpers.h"

namespace riposte {

void RegisterGuideSteps() {
  RegisterStepKind<ShopOfferStep>();
  RegisterStepKind<HubPointerStep>();
  RegisterStepKind<AttackFollowUpHintStep>();
  RegisterStepKind<GiftPurchaseStep>();
  RegisterStepKind<RaidWindowTutorialStep>();
}

namespace {

void SetShown(const engine::Ref<engine::Button>& button, bool on) {
  // An empty button or one that is not a UiElement makes the cast give null, and nothing happens.
  if (auto* element = dynamic_cast<UiElement*>(button.get())) element->SetState(on);
}

void HideOverlay() {
  if (auto overlay = UiOverlay::Existing()) overlay->SetShown(false);
}

// Takes the step's press handler off a marked button and its marker with it, and forgets both.
template <class Listener>
void Unmark(engine::Ref<engine::Button>& button, Listener& listener) {
  // Clearing both fields afterwards makes a repeated call harmless: it finds no button and touches
  // nothing on screen.
  if (button) {
    button->onClick().RemoveListener(listener);
    MarkerFlag::Clear(button.get());
  }
  button = nullptr;
  listener = 0;
}

void StopJob(engine::Routine& job) {
  if (!job) return;
  // Without a runner there is nothing to remove the job from, so it is only forgotten.
  if (auto runner = JobRunner::Instance()) runner->Remove(job);
  job = {};
}

}  // namespace

// --- 76 ---

HubPointerStep::~HubPointerStep() { Release(); }

void HubPointerStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Screen = element.attribute(script_names::kScreen).as_string("");
}

void HubPointerStep::Start(StepData data) {
  // A repeated Start first takes off the handlers and the pending job of the earlier run, or both
  // runs would react to the same press.
  Release();
  ScriptedStep::Start(std::move(data));
  if (std::shared_ptr<HubTourView> view = StepHooks::Current().HubTour()) {
    Begin(std::move(view));
  } else {
    waiting_ = true;
    WaitForHub();
  }
}

void HubPointerStep::WaitForHub() {
  // Looked for once a frame until the hub is there.
  std::weak_ptr<int> alive = alive_;
  // Each miss schedules one new job with no delay, and job_ keeps it so that Release can cancel
  // the wait.
  job_ = JobRunner::Instance()->CallLater(
      [this, alive] {
        if (alive.expired() || !waiting_) return;
        // This job has already run, so its handle is dropped before WaitForHub may store the next
        // one.
        job_ = {};
        if (std::shared_ptr<HubTourView> view = StepHooks::Current().HubTour()) {
          waiting_ = false;
          Begin(std::move(view));
        } else {
          WaitForHub();
        }
      },
      0.0f);
}

void HubPointerStep::Begin(std::shared_ptr<HubTourView> view) {
  view_ = std::move(view);
  // Closed before the drawer handlers are added, so an event raised directly by this call does not
  // take the pointer away.
  view_->CloseDrawer();
  UiOverlay::Instance()->SetShown(true);
  toggle_ = view_->DrawerToggle();
  if (toggle_) MarkerFlag::Set(toggle_.get());
  std::weak_ptr<int> alive = alive_;
  // The assignment is intended: without a panel button the tour goes on with the drawer toggle
  // alone.
  if ((panel_ = view_->PanelButton())) {
    MarkerFlag::Set(panel_.get());
    panelListener_ = panel_->onClick().AddListener([this, alive] {
      if (!alive.expired()) OnPanelClicked();
    });
  }
  if (toggle_) PointerOverlay::Instance()->AttachTo(toggle_->transform().get(), {0.0f, kToggleOffsetY}, 0.0f);
  stateHandle_ = view_->AddDrawerStateChanged([this, alive] {
    if (!alive.expired()) OnDrawerState();
  });
  openedHandle_ = view_->AddDrawerOpened([this, alive] {
    if (!alive.expired()) OnDrawerOpened();
  });
}

void HubPointerStep::OnDrawerState() {
  // A handle of 0 means this stage of the tour is done. The first change of the drawer removes the
  // handler and the pointer, and later calls return here.
  if (!view_ || stateHandle_ == 0) return;
  view_->RemoveDrawerHandler(stateHandle_);
  stateHandle_ = 0;
  if (auto pointer = PointerOverlay::Existing()) pointer->Detach();
}

void HubPointerStep::OnDrawerOpened() {
  if (!view_ || openedHandle_ == 0) return;
  view_->RemoveDrawerHandler(openedHandle_);
  // Cleared at once, so the target button is looked up and marked only once in a run, whether the
  // drawer or the panel button led here.
  openedHandle_ = 0;
  ToastPanel::Dismiss();
  if (toggle_) MarkerFlag::Clear(toggle_.get());
  const std::string name = step_templates::Text(Data, Screen);
  const int id = ScreenIds::Parse(name);
  // The screen name is rendered, parsed to an id and used to find the hub's button. Pressing that
  // button ends the step.
  engine::Ref<engine::Button> button = view_->ScreenButton(id);
  if (!button) {
    // Nothing to mark and nothing that could end the step by a press.
    Log::ErrorFormat("Hub tour: the hub has no button for the screen '{0}'", name);
    HideOverlay();
    Release();
    Finish();
    return;
  }
  button_ = button;
  SetShown(button_, true);
  std::weak_ptr<int> alive = alive_;
  buttonListener_ = button_->onClick().AddListener([this, alive] {
    if (!alive.expired()) OnEnd();
  });
  MarkerFlag::Set(button_.get());
}

void HubPointerStep::OnPanelClicked() {
  if (!panel_) return;
  panel_->onClick().RemoveListener(panelListener_);
  panelListener_ = 0;
  MarkerFlag::Clear(panel_.get());
  panel_ = nullptr;
  // A press on the panel button stands in for opening the drawer: both stages are run here, and
  // one that is already done returns at its zero handle.
  OnDrawerState();
  OnDrawerOpened();
  // If OnDrawerOpened found no button it has already finished the step and button_ is empty. This
  // test prevents a second Finish.
  if (button_) OnEnd();
}

void HubPointerStep::OnEnd() {
  if (!button_) return;
  HideOverlay();
  // Must come before Release, which empties button_. The empty button also makes a second press
  // return at the top.
  SetShown(button_, false);
  Release();
  Finish();
}

void HubPointerStep::Release() {
  waiting_ = false;
  StopJob(job_);
  if (view_) {
    // Handlers are removed through the view, so view_ is reset last. A handle of 0 was never added
    // or is already gone.
    if (stateHandle_ != 0) view_->RemoveDrawerHandler(stateHandle_);
    if (openedHandle_ != 0) view_->RemoveDrawerHandler(openedHandle_);
  }
  stateHandle_ = openedHandle_ = 0;
  Unmark(panel_, panelListener_);
  Unmark(button_, buttonListener_);
  toggle_ = nullptr;
  view_.reset();
}

// --- 90, 115 ---

GiftPurchaseStep::~GiftPurchaseStep() { Release(); }

void GiftPurchaseStep::Start(StepData) {
  Release();
  StepHooks& hooks = StepHooks::Current();
  gift_ = hooks.TutorialGiftItem();
  // A player who already owns the gift skips the purchase, and no overlay or marker is shown.
  if (const auto& profile = GameData::Profile(); profile && profile->GetInventory().FindItem(gift_)) {
    Finish();
    return;
  }
  view_ = hooks.GiftPurchase();
  buy_ = view_ ? view_->BuyButton() : nullptr;
  if (!buy_) {
    Log::Error("Gift purchase: no inventory screen with its purchase panel");
    view_.reset();
    Finish();
    return;
  }
  UiOverlay::Instance()->SetShown(true);
  view_->SelectSlotEntry(0, gift_);
  // The button buys the gift now, and nothing else.
  SetShown(buy_, true);
  if (auto* element = dynamic_cast<UiElement*>(buy_.get())) element->ClearHandlers();
  buy_->onClick().RemoveAllListeners();
  std::weak_ptr<int> alive = alive_;
  buyListener_ = buy_->onClick().AddListener([this, alive] {
    if (!alive.expired()) OnBuy();
  });
  MarkerFlag::Set(buy_.get());
  // The hub's panel button, when there is one, leads to the same purchase as the buy button.
  // Whichever is pressed first ends the step.
  if (std::shared_ptr<HubTourView> hub = hooks.HubTour(); hub && (panel_ = hub->PanelButton())) {
    MarkerFlag::Set(panel_.get());
    panelListener_ = panel_->onClick().AddListener([this, alive] {
      if (!alive.expired()) OnBuy();
    });
  }
}

void GiftPurchaseStep::OnBuy() {
  // Release empties view_, so a second press finds nothing and cannot buy again.
  if (!view_) return;
  // A copy is kept because Release drops view_, while the panel still has to be refreshed after
  // the purchase.
  const std::shared_ptr<GiftPurchaseView> view = view_;
  HideOverlay();
  SetShown(buy_, false);
  // The listeners come off before the purchase, so nothing it triggers can press its way back into
  // this step.
  Release();
  if (std::shared_ptr<ShopItem> product = ShopCatalog::Instance().FindById(gift_)) {
    // Too few coins open the not-enough notice and buy nothing; the step still ends.
    GameRules::PerformItemAction(product, nullptr, kCoinPurchase, 1, std::string());
    view->RefreshPurchasePanel();
  } else {
    Log::ErrorFormat("Gift purchase: no product '{0}' in the catalogue", gift_);
  }
  Finish();
}

void GiftPurchaseStep::Release() {
  Unmark(buy_, buyListener_);
  Unmark(panel_, panelListener_);
  view_.reset();
}

RaidWindowTutorialStep::~RaidWindowTutorialStep() { Release(); }

void RaidWindowTutorialStep::Start(StepData data) {
  Release();
  ScriptedStep::Start(std::move(data));
  for (const WindowRef& open : WindowManager::Instance().OpenWindows()) {
    // The window must be both types: the handler below is added through a WindowBase cast whose
    // result is not tested. The first window that fits is taken.
    if (auto* guided = dynamic_cast<GuidedRaidWindow*>(open.get()); guided && dynamic_cast<WindowBase*>(open.get())) {
      window_ = open;
      // A plain pointer into the window, usable only while window_ holds it. Release therefore
      // clears the two together.
      guided_ = guided;
      break;
    }
  }
  if (!guided_) {
    Log::Error("Raid window tutorial: no raid window is open");
    Finish();
    return;
  }
  running_ = true;
  guided_->SetGuided(true);
  highlight_ = guided_->GetHighlight();
  std::weak_ptr<int> alive = alive_;
  // Closing the window and pressing the card button both lead to OnEnd. Whichever comes first ends
  // the step, and running_ stops the other.
  resultHandler_ = EventMap<WindowResult>::Callback(this, [this, alive](WindowResult) {
    if (!alive.expired()) OnEnd();
  });
  dynamic_cast<WindowBase*>(window_.get())->AddHandler(WindowBase::kResultEvent, resultHandler_);
  if ((button_ = guided_->CardButton())) {
    buttonListener_ = button_->onClick().AddListener([this, alive] {
      if (!alive.expired()) OnEnd();
    });
  }
  // Left on the card when the step ends first: it goes with the window.
  guided_->AddCardReady([this, alive] {
    if (!alive.expired()) OnCardReady();
  });
  // Called after the ready handler is added, so a ready signal raised by the reset itself is
  // heard.
  guided_->ResetCard();
}

void RaidWindowTutorialStep::OnCardReady() {
  // This handler stays on the card after the step has ended, so a late signal must be turned away
  // here.
  if (!running_ || !button_) return;
  SetShown(button_, true);
  MarkerFlag::Set(button_.get());
}

void RaidWindowTutorialStep::OnEnd() {
  if (!running_) return;
  Release();
  Finish();
}

void RaidWindowTutorialStep::Release() {
  running_ = false;
  Unmark(button_, buttonListener_);
  if (highlight_) MarkerFlag::ClearOn(highlight_.get());
  // The cast gives null when no window was found, so Release also works before any window is held.
  if (auto* base = dynamic_cast<WindowBase*>(window_.get())) base->RemoveHandler(WindowBase::kResultEvent, resultHandler_);
  highlight_ = nullptr;
  window_ = nullptr;
  guided_ = nullptr;
}

// --- 2 ---

namespace {

void CloseIfOpen(const WindowRef& window) {
  auto* base = dynamic_cast<WindowBase*>(window.get());
  // Result 0 counts as a refusal in OnConfirmed and OnNotEnoughAnswer, so closing a window this
  // way buys nothing. A missing or already closed window is left alone.
  if (base != nullptr && !base->get_IsClosed()) base->CloseWithResult(WindowResult(0));
}

}  // namespace

ShopOfferStep::~ShopOfferStep() { Release(); }

void ShopOfferStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Text = element.attribute(script_names::kText).as_string("");
  Text2 = element.attribute(script_names::kText2).as_string("");
  Flag = element.attribute(script_names::kFlag).as_bool(false);
  // The step ends when the chosen chain is done, through these callbacks. OnChain itself does not
  // call Finish.
  LoadNestedChain(element.child(kOnFirst), ChainA, CompletionCallback(this, [this](StepData) { Finish(); }));
  LoadNestedChain(element.child(kOnSecond), ChainB, CompletionCallback(this, [this](StepData) { Finish(); }));
}

void ShopOfferStep::Reset() {
  ChainA.Reset();
  ChainB.Reset();
}

void ShopOfferStep::Start(StepData data) {
  Reset();
  Release();
  // Dialogs opened in an earlier run carry the old number, so their answers are ignored from here
  // on.
  ++run_;
  window_ = notEnough_ = nullptr;
  ScriptedStep::Start(std::move(data));
  ShopOfferArgs args;
  args.itemKey = Data ? Data->itemKeyA : std::string();
  args.text = step_templates::Text(Data, Text);
  // The details join both texts with nothing between them: "Buy " and "now" put "Buy now" into the
  // format.
  args.details = engine::Format(kDetailsFormat, args.text + step_templates::Text(Data, Text2));
  args.flag = Flag;
  window_ = WindowHelpers::ShowWindow18(std::move(args));
  if (!window_) {
    Log::Error("Shop offer: the offer window did not open");
    Finish();
    return;
  }
  product_ = ShopCatalog::Instance().FindById(ShopOfferControls::kOfferProduct);
  if (!product_) {
    Log::ErrorFormat("Shop offer: no product '{0}' in the catalogue", ShopOfferControls::kOfferProduct);
    CloseAndFinish();
    return;
  }
  // A window with known controls is wired button by button. Any other goes through answer_, and if
  // that finds no buttons the window is closed, since the step could not be answered.
  if (auto* controls = dynamic_cast<ShopOfferControls*>(window_.get())) {
    Wire(*controls);
    return;
  }
  if (!answer_.Listen(window_, [this](bool first) { OnChain(first); })) {
    Log::Error("Shop offer: the offer window has no buttons to answer with");
    CloseAndFinish();
  }
}

void ShopOfferStep::Wire(ShopOfferControls& controls) {
  // The order carries meaning for the listeners below: index 0 runs ChainA, index 1 runs ChainB
  // and index 2 starts the purchase.
  buttons_ = {controls.CloseButton(), controls.UseButton(), controls.BuyButton()};
  std::weak_ptr<int> alive = alive_;
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    if (!buttons_[i]) continue;
    listeners_[i] = buttons_[i]->onClick().AddListener([this, alive, i] {
      if (alive.expired()) return;
      if (i == 2) {
        OnBuy();
      } else {
        OnChain(i == 0);
      }
    });
  }
}

void ShopOfferStep::OnChain(bool first) {
  // One chain a run; the window closes itself on either button.
  Release();
  (first ? ChainA : ChainB).RunNext(Data);
}

void ShopOfferStep::OnBuy() {
  // Only one confirmation can be open at a time. The flag is cleared when it is answered or when
  // the step releases its buttons.
  if (buying_ || !product_) return;
  buying_ = true;
  // The offer's purchase reason pays in gems.
  std::weak_ptr<int> alive = alive_;
  WindowHelpers::ShowWindow3(0, kGemsPriceKind, product_->GemPrice,
                             [this, alive, run = run_](const WindowResult& result) {
                               if (!alive.expired() && run == run_) OnConfirmed(result);
                             },
                             0);
}

void ShopOfferStep::OnConfirmed(const WindowResult& result) {
  // Cleared before the answer is read, so after a refusal the offer stays open and its buy button
  // works again.
  buying_ = false;
  if (!result || *result <= 0 || !product_) return;
  const GameRules::ItemActionCheck check = GameRules::CheckItemAction(*product_, kPurchaseReason, 1);
  // Status 3 or 2 stops the purchase only together with a balance of -1. Status 3 with 40 left
  // would go on to the purchase and pass 40 along.
  if ((check.status == 3 || check.status == 2) && check.balanceLeft == -1) {
    std::weak_ptr<int> alive = alive_;
    notEnough_ = WindowHelpers::ShowPresetDialog(
        check.status == 3 ? kGemsShortPage : kCoinsShortPage,
        [this, alive, run = run_](const WindowResult& answer) {
          if (!alive.expired() && run == run_) OnNotEnoughAnswer(answer);
        },
        0);
    // The step is not finished here. The offer stays open behind the notice until the player
    // answers it.
    return;
  }
  GameRules::ExecuteItemAction(product_, kPurchaseReason, check.balanceLeft, 1, std::string());
  // The offer window may be gone by now, in which case the cast gives null and there is no count
  // to refresh.
  if (auto* controls = dynamic_cast<ShopOfferControls*>(window_.get())) controls->RefreshOwnedCount();
  CloseAndFinish();
}

void ShopOfferStep::OnNotEnoughAnswer(const WindowResult& result) {
  // An empty, zero or negative answer returns the player to the offer. A positive one, such as 1,
  // opens the shop list and ends the step.
  if (!result || *result <= 0) {
    notEnough_ = nullptr;
    return;
  }
  StepHooks::Current().ShowListScreen(kShopList);
  CloseAndFinish();
}

void ShopOfferStep::Release() {
  answer_.Stop();
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    // Buttons the window did not have are empty and keep listener 0, so they are passed over. The
    // windows themselves are not closed here.
    if (buttons_[i] && listeners_[i] != 0) buttons_[i]->onClick().RemoveListener(listeners_[i]);
    buttons_[i] = nullptr;
    listeners_[i] = 0;
  }
  buying_ = false;
}

void ShopOfferStep::CloseAndFinish() {
  Release();
  // Local copies are taken and the members cleared before closing, because closing can call back
  // into this step. A notice closed with 0 that reaches OnNotEnoughAnswer then only clears a field
  // that is already empty.
  const WindowRef notEnough = notEnough_;
  const WindowRef window = window_;
  notEnough_ = window_ = nullptr;
  CloseIfOpen(notEnough);
  CloseIfOpen(window);
  Finish();
}

}  // namespace riposte
