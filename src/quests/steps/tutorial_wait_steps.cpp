#include "quests/steps/tutorial_wait_steps.h"

#include <pugixml.hpp>

#include <utility>

#include "core/startup/app_root.h"
#include "fight_view/fight_hud.h"
#include "foundation/log.h"
#include "platform/ui/selectable.h"
#include "quests/script_names.h"
#include "quests/steps/step_templates.h"
#include "ui/widgets/ui_overlay.h"
#include "ui/widgets/ui_path.h"

namespace riposte {

void RegisterTutorialWaitSteps() {
  ScriptedStep::RegisterKind(CountAppEventsStep::kKind, [] { return std::make_unique<CountAppEventsStep>(); });
  ScriptedStep::RegisterKind(EnableUiObjectStep::kKind, [] { return std::make_unique<EnableUiObjectStep>(); });
  ScriptedStep::RegisterKind(ShowOverlayStep::kKind, [] { return std::make_unique<ShowOverlayStep>(); });
  ScriptedStep::RegisterKind(HideOverlayStep::kKind, [] { return std::make_unique<HideOverlayStep>(); });
}

CountAppEventsStep::~CountAppEventsStep() { StopListening(); }

void CountAppEventsStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  const std::string off(script_names::kOffText);
  CountText = element.attribute(script_names::kCount).as_string(off.c_str());
  HideHudText = element.attribute(script_names::kHideHud).as_string(off.c_str());
}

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
  handler_ = AppRoot::OnUntakenTouch().Add(this, [this] { OnRaise(); });
}

void CountAppEventsStep::OnRaise() {
  ++Counter;
  if (Counter < Target) return;
  StopListening();
  if (HideHud) {
    if (FightHud* hud = FightHud::Instance()) hud->set_enabled(true);
    if (auto overlay = UiOverlay::Existing()) overlay->SetShown(false);
  }
  Finish();
}

void CountAppEventsStep::StopListening() {
  if (!handler_) return;
  AppRoot::OnUntakenTouch().Remove(handler_);
  handler_ = {};
}

void EnableUiObjectStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Path = element.attribute(script_names::kPath).as_string("");
}

void EnableUiObjectStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  const std::string path = step_templates::Text(Data, Path);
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
  if (auto overlay = UiOverlay::Existing()) overlay->SetShown(false);
  Finish();
}

}  // namespace riposte
