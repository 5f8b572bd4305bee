#include "quests/steps/guide_steps.h"

#include <pugixml.hpp>

#include <utility>

#include "core/screens/screen_ids.h"
#include "foundation/log.h"
#include "platform/engine/text_format.h"
#include "quests/script_names.h"
#include "quests/steps/step_templates.h"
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
  if (auto* element = dynamic_cast<UiElement*>(button.get())) element->SetState(on);
}

void HideOverlay() {
  if (auto overlay = UiOverlay::Existing()) overlay->SetShown(false);
}

void StopJob(engine::Routine& job) {
  if (!job) return;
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
  job_ = JobRunner::Instance()->CallLater(
      [this, alive] {
        if (alive.expired() || !waiting_) return;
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
  view_->CloseDrawer();
  UiOverlay::Instance()->SetShown(true);
  toggle_ = view_->DrawerToggle();
  if (toggle_) MarkerFlag::Set(toggle_.get());
  std::weak_ptr<int> alive = alive_;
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
  if (!view_ || stateHandle_ == 0) return;
  view_->RemoveDrawerHandler(stateHandle_);
  stateHandle_ = 0;
  if (auto pointer = PointerOverlay::Existing()) pointer->Detach();
}

void HubPointerStep::OnDrawerOpened() {
  if (!view_ || openedHandle_ == 0) return;
  view_->RemoveDrawerHandler(openedHandle_);
  openedHandle_ = 0;
  ToastPanel::Dismiss();
  if (toggle_) MarkerFlag::Clear(toggle_.get());
  const std::string name = step_templates::Text(Data, Screen);
  const int id = ScreenIds::Parse(name);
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
  OnDrawerState();
  OnDrawerOpened();
  if (button_) OnEnd();
}

void HubPointerStep::OnEnd() {
  if (!button_) return;
  HideOverlay();
  SetShown(button_, false);
  Release();
  Finish();
}

void HubPointerStep::Release() {
  waiting_ = false;
  StopJob(job_);
  if (view_) {
    if (stateHandle_ != 0) view_->RemoveDrawerHandler(stateHandle_);
    if (openedHandle_ != 0) view_->RemoveDrawerHandler(openedHandle_);
  }
  stateHandle_ = openedHandle_ = 0;
  if (panel_) {
    panel_->onClick().RemoveListener(panelListener_);
    MarkerFlag::Clear(panel_.get());
  }
  if (button_) {
    button_->onClick().RemoveListener(buttonListener_);
    MarkerFlag::Clear(button_.get());
  }
  panelListener_ = buttonListener_ = 0;
  panel_ = button_ = toggle_ = nullptr;
  view_.reset();
}

// --- 88 ---

AttackFollowUpHintStep::~AttackFollowUpHintStep() { Release(); }

void AttackFollowUpHintStep::Start(StepData data) {
  Release();
  ScriptedStep::Start(std::move(data));
  counted_ = 0;
  pending_ = false;
  running_ = true;
  StepHooks& hooks = StepHooks::Current();
  if (std::shared_ptr<HubTourView> hub = hooks.HubTour()) hub->SetBusy(false);
  std::weak_ptr<int> alive = alive_;
  if (IsFightRunning() && (fight_ = hooks.FightHint())) {
    fight_->SetHintIndicator(true);
    attackHandle_ = fight_->AddAttackStarted([this, alive](int moveType) {
      if (!alive.expired()) OnAttackStarted(moveType);
    });
  }
  timer_ = JobRunner::Instance()->CallLater(
      [this, alive] {
        if (alive.expired()) return;
        timer_ = {};
        Complete();
      },
      hooks.TutorialHintSeconds());
  skipHandle_ = hooks.AddTutorialSkipped([this, alive] {
    if (!alive.expired()) Complete();
  });
}

void AttackFollowUpHintStep::OnAttackStarted(int moveType) {
  if (!running_) return;
  // An attack counts once the next one starts after it.
  if (pending_) {
    pending_ = false;
    if (++counted_ >= kThreshold) {
      Complete();
      return;
    }
  }
  pending_ = moveType == kCountedMoveType;
}

void AttackFollowUpHintStep::Complete() {
  if (!running_) return;
  Release();
  if (std::shared_ptr<HubTourView> hub = StepHooks::Current().HubTour()) hub->SetBusy(true);
  // A skipped tutorial leaves the step where it is.
  if (StepHooks::Current().IsTutorialSkipped()) return;
  Finish();
}

void AttackFollowUpHintStep::Release() {
  running_ = false;
  if (skipHandle_ != 0) StepHooks::Current().RemoveTutorialSkipped(skipHandle_);
  skipHandle_ = 0;
  StopJob(timer_);
  if (fight_) {
    fight_->SetHintIndicator(false);
    if (attackHandle_ != 0) fight_->RemoveAttackStarted(attackHandle_);
  }
  attackHandle_ = 0;
  fight_.reset();
}

// --- 90, 115 ---

void GiftPurchaseStep::Start(StepData) {
  Log::Error("Gift purchase: no inventory screen with its purchase panel");
  Finish();
}

void RaidWindowTutorialStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  Log::Error("Raid window tutorial: no raid window is open");
  Finish();
}

// --- 2 ---

void ShopOfferStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Text = element.attribute(script_names::kText).as_string("");
  Text2 = element.attribute(script_names::kText2).as_string("");
  Flag = element.attribute(script_names::kFlag).as_bool(false);
  LoadNestedChain(element.child(kOnFirst), ChainA, CompletionCallback(this, [this](StepData) { Finish(); }));
  LoadNestedChain(element.child(kOnSecond), ChainB, CompletionCallback(this, [this](StepData) { Finish(); }));
}

void ShopOfferStep::Reset() {
  ChainA.Reset();
  ChainB.Reset();
}

void ShopOfferStep::Start(StepData data) {
  Reset();
  answer_.Stop();
  ScriptedStep::Start(std::move(data));
  ShopOfferArgs args;
  args.itemKey = Data ? Data->itemKeyA : std::string();
  args.text = step_templates::Text(Data, Text);
  args.details = engine::Format(kDetailsFormat, args.text + step_templates::Text(Data, Text2));
  args.flag = Flag;
  const WindowRef window = WindowHelpers::ShowWindow18(std::move(args));
  if (!answer_.Listen(window, [this](bool first) { (first ? ChainA : ChainB).RunNext(Data); })) {
    Log::Error("Shop offer: the offer window did not open with its buttons");
    Finish();
  }
}

}  // namespace riposte
