/*
 * Holds a script chain on tutorial actions: counted app events, a button press, a list switched
 * off, or a press on the raid list's entry panel, next to steps that only toggle the overlay or
 * enable an element and finish at once. A waiting step marks its target and registers handlers in
 * Start, then removes them before it calls Finish. StopListening is the common teardown, run on
 * each restart and from the destructor, so a step never listens twice.
 */
#include "quests/internal/steps/tutorial_wait_steps.h"

#include <pugixml.hpp>

#include <utility>

#include "core/startup/app_root.h"
#include "fight_view/fight_hud.h"
#include "foundation/job_runner.h"
#include "foundation/log.h"
#include "platform/ui/selectable.h"
#include "quests/internal/script_names.h"
#include "quests/internal/steps/step_templates.h"
#include "ui/widgets/pointer_overlay.h"
#include "ui/widgets/ui_element.h"
#include "ui/widgets/ui_overlay.h"
#include "ui/widgets/ui_path.h"

namespace riposte {

void RegisterTutorialWaitSteps() {
  ScriptedStep::RegisterKind(CountAppEventsStep::kKind, [] { return std::make_unique<CountAppEventsStep>(); });
  ScriptedStep::RegisterKind(EnableUiObjectStep::kKind, [] { return std::make_unique<EnableUiObjectStep>(); });
  ScriptedStep::RegisterKind(ShowOverlayStep::kKind, [] { return std::make_unique<ShowOverlayStep>(); });
  ScriptedStep::RegisterKind(HideOverlayStep::kKind, [] { return std::make_unique<HideOverlayStep>(); });
  ScriptedStep::RegisterKind(MarkElementStep::kKind, [] { return std::make_unique<MarkElementStep>(); });
  ScriptedStep::RegisterKind(ToggleTutorialStep::kKind, [] { return std::make_unique<ToggleTutorialStep>(); });
  ScriptedStep::RegisterKind(PointerWaitStep::kKind, [] { return std::make_unique<PointerWaitStep>(); });
}

namespace {

// Buttons that are not a UiElement are left as they are, and so is a null button, since the cast
// then yields null.
void SetHighlight(const engine::Ref<engine::Button>& button, bool on) {
  if (auto* element = dynamic_cast<UiElement*>(button.get())) element->SetState(on);
}

constexpr int kScreenRaidList = 4;
constexpr float kTogglePointerX = 260.0f;
constexpr float kTogglePointerAngle = 90.0f;

}  // namespace

CountAppEventsStep::~CountAppEventsStep() { StopListening(); }

void CountAppEventsStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  const std::string off(script_names::kOffText);
  CountText = element.attribute(script_names::kCount).as_string(off.c_str());
  HideHudText = element.attribute(script_names::kHideHud).as_string(off.c_str());
}

// The old handler goes before a new one is added; otherwise a restarted step would count each
// event twice.
void CountAppEventsStep::Start(StepData data) {
  Reset();
  StopListening();
  ScriptedStep::Start(std::move(data));
  Target = step_templates::Int(Data, CountText);
  HideHud = step_templates::Flag(Data, HideHudText);
  if (HideHud) {
    UiOverlay::Instance()->SetShown(true);
    if (FightHud* hud = FightHud::Instance()) hud->set_enabled(false);
  }
  // The handler holds the bare step pointer, so it must be removed before the step is destroyed;
  // the destructor does that.
  handler_ = AppRoot::OnAppEvent().Add(this, [this] { OnRaise(); });
}

void CountAppEventsStep::OnRaise() {
  ++Counter;
  // With a Target of 3 the first two events return here and the third finishes. A Target of 0 or 1
  // finishes on the first event, because the count is raised before the test.
  if (Counter < Target) return;
  // Handlers go before Finish, so if finishing starts this step again, the handler added by that
  // start is kept.
  StopListening();
  if (HideHud) {
    if (FightHud* hud = FightHud::Instance()) hud->set_enabled(true);
    if (auto overlay = UiOverlay::Existing()) overlay->SetShown(false);
  }
  Finish();
}

void CountAppEventsStep::StopListening() {
  // An empty handler means not listening, which makes repeated calls harmless and is also what
  // IsWaiting reports.
  if (!handler_) return;
  AppRoot::OnAppEvent().Remove(handler_);
  handler_ = {};
}

void EnableUiObjectStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Path = element.attribute(script_names::kPath).as_string("");
}

void EnableUiObjectStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  const std::string path = step_templates::Text(Data, Path);
  // A missing element is logged and the step still finishes, so a wrong path does not block the
  // chain.
  if (engine::Ref<engine::Selectable> selectable = UiPath::FindComponent<engine::Selectable>(path)) {
    selectable->set_interactable(true);
  } else {
    Log::ErrorFormat("Enable step: no element at '{0}'", path);
  }
  Finish();
}

void ShowOverlayStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  UiOverlay::Instance()->SetShown(true);
  Finish();
}

void HideOverlayStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  // Existing may give nothing, and then there is no overlay to hide.
  if (auto overlay = UiOverlay::Existing()) overlay->SetShown(false);
  Finish();
}

// --- 91 ---

MarkElementStep::~MarkElementStep() { StopListening(); }

void MarkElementStep::Start(StepData data) {
  StopListening();
  ScriptedStep::Start(std::move(data));
  UiOverlay::Instance()->SetShown(true);
  std::shared_ptr<DetailTutorialView> view = StepHooks::Current().DetailTutorial();
  // Without the view or its action button no click could ever arrive, so the step finishes instead
  // of waiting.
  if (!view) {
    Finish();
    return;
  }
  view->ShowTabEntry(0, kEntryKey);
  engine::Ref<engine::Button> button = view->ActionButton();
  if (!button) {
    Finish();
    return;
  }
  button_ = button;
  SetHighlight(button, true);
  MarkerFlag::Set(button.get());
  // The weak pointer lets the listener see that the step is gone before it touches any member.
  std::weak_ptr<int> alive = alive_;
  listener_ = button->onClick().AddListener([this, alive] {
    if (!alive.expired()) OnClick();
  });
}

// The highlight and the marker are cleared while button_ still refers to the button, as
// StopListening drops it. The null test ignores a click that comes after that.
void MarkElementStep::OnClick() {
  if (!button_) return;
  if (auto overlay = UiOverlay::Existing()) overlay->SetShown(false);
  SetHighlight(button_, false);
  MarkerFlag::Clear(button_.get());
  StopListening();
  Finish();
}

void MarkElementStep::StopListening() {
  if (button_) button_->onClick().RemoveListener(listener_);
  button_ = nullptr;
  listener_ = 0;
}

// --- 95 ---

ToggleTutorialStep::~ToggleTutorialStep() { StopListening(); }

// Waits in three stages: a click on the panel button, then the list reporting off, then the
// scroller coming to rest. view_ is kept through all of them, button_ only through the first.
void ToggleTutorialStep::Start(StepData data) {
  StopListening();
  ScriptedStep::Start(std::move(data));
  UiOverlay::Instance()->SetShown(true);
  std::shared_ptr<InventoryToggleView> view = StepHooks::Current().InventoryToggle();
  engine::Ref<engine::Button> button = view ? view->PanelButton() : nullptr;
  if (!button) {
    // Nothing to mark: the dimming goes with the step.
    Log::Error("Toggle tutorial: no inventory screen with its slide panel");
    if (auto overlay = UiOverlay::Existing()) overlay->SetShown(false);
    Finish();
    return;
  }
  view_ = view;
  button_ = button;
  SetHighlight(button, true);
  std::weak_ptr<int> alive = alive_;
  listener_ = button->onClick().AddListener([this, alive] {
    if (!alive.expired()) OnClick();
  });
  MarkerFlag::Set(button.get());
  PointerOverlay::Instance()->AttachTo(button->transform().get(), {kTogglePointerX, 0.0f}, kTogglePointerAngle);
}

void ToggleTutorialStep::OnClick() {
  // The first stage ends here: the button's listener, marker, highlight and pointer go, and the
  // wait moves on to the list. Clearing button_ makes a second click return at once.
  if (!button_ || !view_) return;
  MarkerFlag::Clear(button_.get());
  button_->onClick().RemoveListener(listener_);
  listener_ = 0;
  SetHighlight(button_, false);
  button_ = nullptr;
  if (auto pointer = PointerOverlay::Existing()) pointer->Detach();
  std::weak_ptr<int> alive = alive_;
  switched_ = view_->AddListSwitched([this, alive](bool on) {
    if (!alive.expired()) OnSwitched(on);
  });
}

void ToggleTutorialStep::OnSwitched(bool on) {
  // Only a switch to off counts; on reports are ignored and the handler stays registered for the
  // next one.
  if (on || !view_) return;
  view_->RemoveListSwitched(switched_);
  switched_ = 0;
  FinishWhenStopped();
}

// Checks again through a job with zero delay for as long as the scroller moves, so Finish comes
// only once it has stopped. The weak pointer ends the cycle if the step is destroyed meanwhile.
void ToggleTutorialStep::FinishWhenStopped() {
  if (view_ && view_->IsScrollerMoving()) {
    std::weak_ptr<int> alive = alive_;
    JobRunner::Instance()->CallLater(
        [this, alive] {
          if (!alive.expired()) FinishWhenStopped();
        },
        0.0f);
    return;
  }
  view_.reset();
  if (auto overlay = UiOverlay::Existing()) overlay->SetShown(false);
  Finish();
}

// Works from any stage: each part is undone only if it is still set, and a switched_ of 0 means no
// list handler is registered.
void ToggleTutorialStep::StopListening() {
  if (button_) {
    button_->onClick().RemoveListener(listener_);
    MarkerFlag::Clear(button_.get());
  }
  if (view_ && switched_ != 0) view_->RemoveListSwitched(switched_);
  button_ = nullptr;
  listener_ = 0;
  switched_ = 0;
  view_.reset();
}

// --- 113 ---

PointerWaitStep::~PointerWaitStep() {
  // The screen event may be gone with its owner; the handler only holds the step weakly.
  screenEvent_ = nullptr;
  // With screenEvent_ already null, this leaves the event alone and releases just the button and
  // the panel.
  StopListening();
}

void PointerWaitStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  X = element.attribute(script_names::kX).as_float(100.0f);
  Y = element.attribute(script_names::kY).as_float(0.0f);
  Angle = element.attribute(script_names::kAngle).as_float(90.0f);
}

void PointerWaitStep::Start(StepData data) {
  StopListening();
  ScriptedStep::Start(std::move(data));
  // A panel that is already there is attached at once; otherwise the step waits for the change to
  // screen 4 and attaches then.
  if (StepHooks::Current().RaidListPanel()) {
    Attach();
    return;
  }
  screenEvent_ = &StepHooks::Current().ScreenChanged();
  std::weak_ptr<int> alive = alive_;
  screenHandler_ = screenEvent_->Add(this, [this, alive](int id) {
    // Changes to other screens are passed over, so the handler stays until the raid list comes up.
    if (alive.expired() || screenEvent_ == nullptr || id != kScreenRaidList) return;
    screenEvent_->Remove(screenHandler_);
    screenEvent_ = nullptr;
    Attach();
  });
}

void PointerWaitStep::Attach() {
  std::shared_ptr<RaidListPanelView> panel = StepHooks::Current().RaidListPanel();
  engine::Ref<engine::Button> button = panel ? panel->PanelButton() : nullptr;
  // Reached from both paths of Start, so the panel is looked up afresh. If it or its button is
  // missing, the step finishes rather than wait for a press that cannot come.
  if (!button) {
    Log::Error("Pointer wait: no raid list screen with its entry panel");
    Finish();
    return;
  }
  panel_ = panel;
  button_ = button;
  MarkerFlag::Set(button.get());
  PointerOverlay::Instance()->AttachTo(button->transform().get(), {X, Y}, Angle);
  std::weak_ptr<int> alive = alive_;
  handler_ = panel->AddPressHandler([this, alive] {
    if (!alive.expired()) OnPress();
  });
}

void PointerWaitStep::OnPress() {
  // A press after the teardown finds panel_ empty and does not finish the step a second time.
  if (!panel_) return;
  if (auto pointer = PointerOverlay::Existing()) pointer->Detach();
  StopListening();
  Finish();
}

void PointerWaitStep::StopListening() {
  if (screenEvent_ != nullptr) screenEvent_->Remove(screenHandler_);
  screenEvent_ = nullptr;
  if (button_) MarkerFlag::Clear(button_.get());
  if (panel_) panel_->RemovePressHandler(handler_);
  panel_.reset();
  button_ = nullptr;
  handler_ = 0;
}

}  // namespace riposte
