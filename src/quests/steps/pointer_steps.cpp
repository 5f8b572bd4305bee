/*
 * Steps that point the player at a button and, for some, wait until it is used. The waiting steps
 * share one pattern: Start() drops the listener of an earlier run, finds the button, marks it and
 * listens; the handler undoes the marks and calls Finish(). A target that is not found is logged
 * and the step finishes, so the script does not hang. Callbacks hold a weak reference to alive_
 * and do nothing once the step is destroyed.
 */
#include "quests/internal/steps/pointer_steps.h"

#include <pugixml.hpp>

#include <string_view>
#include <utility>

#include "core/util/template_text.h"
#include "foundation/log.h"
#include "platform/ui/selectable.h"
#include "quests/internal/script_names.h"
#include "ui/widgets/pointer_overlay.h"
#include "ui/widgets/ui_element.h"
#include "ui/widgets/ui_overlay.h"
#include "ui/widgets/ui_path.h"
#include "ui/windows/display_item.h"
#include "ui/windows/window_helpers.h"
#include "foundation/job_runner.h"

namespace riposte {
namespace {

// Null data gives an empty context, so templates can be rendered for a step started without data.
TemplateData Of(const StepData& data) { return data ? TemplateData::Of(data.get()) : TemplateData(); }

std::string PointerStepsRender(const StepData& data, const std::string& source) {
  return TemplateText::GetText(Of(data), std::string_view(source));
}

// Scripts may write a path with slashes, as the element tree shows it.
std::string WithDots(std::string path) {
  for (char& c : path) {
    if (c == '/') c = '.';
  }
  return path;
}

// Switches only the persistent listeners, those set up with the button itself. Listeners added by
// AddListener() keep firing, so a step can suppress the button's normal action and still receive
// the press.
void SetPersistentState(engine::Button& button, engine::UnityEventCallState state) {
  auto& event = button.onClick();
  for (int i = 0; i < event.GetPersistentEventCount(); ++i) event.SetPersistentListenerState(i, state);
}

}  // namespace

void RegisterPointerSteps() {
  ScriptedStep::RegisterKind(AttachPointerStep::kKind, [] { return std::make_unique<AttachPointerStep>(); });
  ScriptedStep::RegisterKind(HidePointerStep::kKind, [] { return std::make_unique<HidePointerStep>(); });
  ScriptedStep::RegisterKind(ClickTargetStep::kKind, [] { return std::make_unique<ClickTargetStep>(); });
  ScriptedStep::RegisterKind(DisableUiObjectStep::kKind, [] { return std::make_unique<DisableUiObjectStep>(); });
  ScriptedStep::RegisterKind(UpgradeTutorialStep::kKind, [] { return std::make_unique<UpgradeTutorialStep>(); });
  ScriptedStep::RegisterKind(PointerEventStep::kKind, [] { return std::make_unique<PointerEventStep>(); });
}

void AttachPointerStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Path = element.attribute(script_names::kPath).as_string("");
  OffsetX = element.attribute(script_names::kOffsetX).as_float(0.0f);
  OffsetY = element.attribute(script_names::kOffsetY).as_float(0.0f);
  Rotation = element.attribute(script_names::kRotation).as_float(0.0f);
}

// Finishes at once and leaves the pointer on the element; it stays there until it is moved or
// detached, for example by HidePointerStep.
void AttachPointerStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  const std::string path = WithDots(PointerStepsRender(Data, Path));
  engine::Ref<NamedElement> target = UiPath::FindElement(path);
  if (!target) {
    Log::ErrorFormat("Pointer step: no element at '{0}'", path);
    Finish();
    return;
  }
  PointerOverlay::Instance()->AttachTo(target->transform().get(), {OffsetX, OffsetY}, Rotation);
  Finish();
}

void HidePointerStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  // With no pointer there is nothing to hide, and the step simply finishes.
  if (auto pointer = PointerOverlay::Existing()) pointer->Detach();
  Finish();
}

ClickTargetStep::~ClickTargetStep() { StopListening(); }

// Flags and numbers are kept as texts because they may hold templates, which Start() evaluates
// with the data of the run.
void ClickTargetStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Path = element.attribute(script_names::kPath).as_string("");
  ShowPointer = element.attribute(script_names::kShowPointer).as_string("0");
  Highlight = element.attribute(script_names::kHighlight).as_string("0");
  X = element.attribute(script_names::kX).as_string("0");
  Y = element.attribute(script_names::kY).as_string("0");
  Angle = element.attribute(script_names::kAngle).as_string("0");
  BlockActions = element.attribute(script_names::kBlockActions).as_string("0");
  Text = element.attribute(script_names::kText).as_string("");
}

void ClickTargetStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  // Has to run before the flags below are overwritten: it reads blocked_ to decide whether the
  // previous target's persistent listeners must be switched on again.
  StopListening();
  const std::string path = PointerStepsRender(Data, Path);
  engine::Ref<engine::Button> button = UiPath::FindComponent<engine::Button>(path);
  if (!button) {
    Log::ErrorFormat("Click step: no button at '{0}'", path);
    Finish();
    return;
  }
  const TemplateData context = Of(Data);
  // The three results are stored so that OnClick() and StopListening() undo exactly what this run
  // switched on, even if the data changes in between.
  pointerShown_ = TemplateText::GetFlag(context, std::string_view(ShowPointer));
  highlighted_ = TemplateText::GetFlag(context, std::string_view(Highlight));
  blocked_ = TemplateText::GetFlag(context, std::string_view(BlockActions));
  UiOverlay::Instance()->SetShown(true);
  if (pointerShown_) {
    const float x = TemplateText::GetFloat(context, std::string_view(X));
    const float y = TemplateText::GetFloat(context, std::string_view(Y));
    const float angle = TemplateText::GetFloat(context, std::string_view(Angle));
    auto pointer = PointerOverlay::Instance();
    pointer->AttachTo(button->transform().get(), {x, y}, angle);
    pointer->SetCaption(PointerStepsRender(Data, Text));
  }
  // Not every button is a UiElement; one that is not gets the marker but no highlight state.
  auto* element = dynamic_cast<UiElement*>(button.get());
  if (highlighted_ && element != nullptr) element->SetState(true);
  MarkerFlag::Set(button.get());
  // The button's own action is held back; the listener added below still gets the press and ends
  // the step.
  if (blocked_) SetPersistentState(*button, engine::UnityEventCallState::Off);
  target_ = button;
  std::weak_ptr<int> alive = alive_;
  listener_ = button->onClick().AddListener([this, alive] {
    if (!alive.expired()) OnClick();
  });
}

void ClickTargetStep::OnClick() {
  // Keeps its own reference, since StopListening() clears target_ before this method is done.
  engine::Ref<engine::Button> button = target_;
  if (!button) return;
  if (pointerShown_) {
    if (auto pointer = PointerOverlay::Existing()) pointer->Detach();
  }
  auto* element = dynamic_cast<UiElement*>(button.get());
  if (highlighted_ && element != nullptr) element->SetState(false);
  MarkerFlag::Clear(button.get());
  StopListening();
  if (auto overlay = UiOverlay::Existing()) overlay->SetShown(false);
  // Comes last, when the pointer, highlight, marker, listener and overlay have all been put back.
  Finish();
}

// An empty target_ means nothing is registered, so repeated calls do no harm. Persistent listeners
// are touched only if this run blocked them, and all of them come back as RuntimeOnly.
void ClickTargetStep::StopListening() {
  if (!target_) return;
  target_->onClick().RemoveListener(listener_);
  if (blocked_) SetPersistentState(*target_, engine::UnityEventCallState::RuntimeOnly);
  listener_ = 0;
  target_ = nullptr;
}

void DisableUiObjectStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Path = element.attribute(script_names::kPath).as_string("");
}

void DisableUiObjectStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  const std::string path = PointerStepsRender(Data, Path);
  // The switch is the element's interactable flag: off, it takes no presses and shows disabled.
  if (engine::Ref<engine::Selectable> selectable = UiPath::FindComponent<engine::Selectable>(path)) {
    // The step does not switch the element on again; it stays disabled after the step has
    // finished.
    selectable->set_interactable(false);
  } else {
    Log::ErrorFormat("Disable step: no element at '{0}'", path);
  }
  Finish();
}

UpgradeTutorialStep::~UpgradeTutorialStep() { StopListening(); }

// Replaces the upgrade button's normal action with a confirmation dialog. A press opens the dialog
// through OnClick(), and OnAnswer() either upgrades and finishes or sets the markers again for
// another try. view_ is set only while the step is waiting, and the other methods return early
// without it.
void UpgradeTutorialStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  StopListening();
  std::shared_ptr<UpgradeTutorialView> view = StepHooks::Current().UpgradeTutorial();
  engine::Ref<engine::Button> button = view ? view->UpgradeButton() : nullptr;
  if (!button) {
    Log::Error("Upgrade tutorial step: no inventory screen with an upgrade button");
    Finish();
    return;
  }
  view_ = view;
  button_ = button;
  if (auto* element = dynamic_cast<UiElement*>(button.get())) element->SetState(true);
  // Without this, a press would run the button's own action as well as opening the dialog.
  SetPersistentState(*button, engine::UnityEventCallState::Off);
  std::weak_ptr<int> alive = alive_;
  listener_ = button->onClick().AddListener([this, alive] {
    if (!alive.expired()) OnClick();
  });
  SetMarkers(true);
  UiOverlay::Instance()->SetShown(true);
}

void UpgradeTutorialStep::OnClick() {
  if (!view_) return;
  // The markers go off while the dialog is open; OnAnswer() sets them again if no upgrade came of
  // it.
  SetMarkers(false);
  std::vector<DisplayItem> items;
  items.emplace_back(kEntryTitle, kEntryText);
  std::weak_ptr<int> alive = alive_;
  WindowHelpers::ShowPagedDialog("", kTitle, std::move(items),
                                 [this, alive](const std::optional<int>& result) {
                                   if (!alive.expired()) OnAnswer(result);
                                 },
                                 WindowBase::kCancelCaption, true, kCaption, 1, 0, false, false);
}

void UpgradeTutorialStep::OnAnswer(std::optional<int> result) {
  if (!view_) return;
  // Only an answer of 1 tries the upgrade. Any other value, or a dialog closed without a result,
  // compares unequal and leaves upgraded_ as it was.
  if (!upgraded_ && result == 1) upgraded_ = view_->UpgradeShownItem();
  if (!upgraded_) {
    // The listener is still attached here, so after a refusal or a failed upgrade the player can
    // press the button again.
    SetMarkers(true);
    return;
  }
  view_->RefreshAfterUpgrade();
  if (auto* element = button_ ? dynamic_cast<UiElement*>(button_.get()) : nullptr) element->SetState(false);
  // Must stay ahead of StopListening(), which resets view_ and button_; without a view
  // SetMarkers() does nothing.
  SetMarkers(false);
  StopListening();
  if (auto overlay = UiOverlay::Existing()) overlay->SetShown(false);
  // Finish outside the window's callback, a frame later.
  std::weak_ptr<int> alive = alive_;
  JobRunner::Instance()->CallLater([this, alive] {
    if (!alive.expired()) Finish();
  }, 0.0f);
}

// Keeps the button and the item panel in step, so both are marked or neither is.
void UpgradeTutorialStep::SetMarkers(bool on) {
  if (!view_) return;
  engine::Ref<engine::GameObject> panel = view_->ItemPanel();
  if (on) {
    if (button_) MarkerFlag::Set(button_.get());
    MarkerFlag::SetOn(panel.get());
  } else {
    if (button_) MarkerFlag::Clear(button_.get());
    MarkerFlag::ClearOn(panel.get());
  }
}

void UpgradeTutorialStep::StopListening() {
  if (!view_) return;
  if (button_) {
    button_->onClick().RemoveListener(listener_);
    // Gives the button its normal action back, as Start() had switched it off.
    SetPersistentState(*button_, engine::UnityEventCallState::RuntimeOnly);
  }
  view_.reset();
  button_ = nullptr;
  listener_ = 0;
}

PointerEventStep::~PointerEventStep() { StopListening(); }

void PointerEventStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  // A script without these attributes gets an offset of 245, 0 and an angle of 90. They are plain
  // numbers here, not templates.
  X = element.attribute(script_names::kX).as_float(245.0f);
  Y = element.attribute(script_names::kY).as_float(0.0f);
  Angle = element.attribute(script_names::kAngle).as_float(90.0f);
}

// Waits for the boss panel's action instead of the button's click: the handler is registered with
// the panel, and the button serves only as the place for the pointer, marker and highlight.
void PointerEventStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  StopListening();
  std::shared_ptr<RaidBossPanelView> panel = StepHooks::Current().RaidBossPanel();
  engine::Ref<engine::Button> button = panel ? panel->ActionButton() : nullptr;
  if (!button) {
    Log::Error("Raid pointer step: no raid screen with a boss panel");
    Finish();
    return;
  }
  panel_ = panel;
  button_ = button;
  PointerOverlay::Instance()->AttachTo(button->transform().get(), {X, Y}, Angle);
  std::weak_ptr<int> alive = alive_;
  handler_ = panel->AddActionHandler([this, alive] {
    if (!alive.expired()) OnAction();
  });
  MarkerFlag::Set(button.get());
  if (auto* element = dynamic_cast<UiElement*>(button.get())) element->SetState(true);
}

void PointerEventStep::OnAction() {
  if (!panel_) return;
  engine::Ref<engine::Button> button = button_;
  // Runs first, so the handler is gone before the rest of the clean-up. It also clears button_,
  // which is why the button was copied above.
  StopListening();
  if (auto pointer = PointerOverlay::Existing()) pointer->Detach();
  if (button) {
    MarkerFlag::Clear(button.get());
    if (auto* element = dynamic_cast<UiElement*>(button.get())) element->SetState(false);
  }
  Finish();
}

void PointerEventStep::StopListening() {
  if (!panel_) return;
  // The handler has to be removed while panel_ is still held; after the reset there is no way to
  // reach the panel.
  panel_->RemoveActionHandler(handler_);
  panel_.reset();
  button_ = nullptr;
  handler_ = 0;
}

}  // namespace riposte
