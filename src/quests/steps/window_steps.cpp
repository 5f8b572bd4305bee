#include "quests/steps/window_steps.h"

#include <pugixml.hpp>

#include <any>
#include <utility>
#include <vector>

#include "content/rules/text_key.h"
#include "foundation/log.h"
#include "quests/script_names.h"
#include "quests/steps/step_templates.h"
#include "ui/windows/window_base.h"
#include "ui/windows/window_helpers.h"

namespace riposte {

void RegisterWindowSteps() {
  ScriptedStep::RegisterKind(InfoWindowStep::kKind, [] { return std::make_unique<InfoWindowStep>(); });
}

InfoWindowStep::~InfoWindowStep() { StopListening(); }

void InfoWindowStep::Load(const pugi::xml_node& element) {
  BranchingStep::Load(element);
  Key = element.attribute(script_names::kKey).as_string("");
  Count = element.attribute(script_names::kCount).as_string("");
  Flag = element.attribute(script_names::kFlag).as_string("");
}

void InfoWindowStep::Start(StepData data) {
  Reset();
  StopListening();
  ScriptedStep::Start(std::move(data));
  chosen_ = false;
  const int count = step_templates::Int(Data, Count);
  const std::string key = step_templates::Text(Data, Key);
  const bool flag = step_templates::Number(Data, Flag) > 0.0;
  const std::vector<std::any> objects = StepHooks::Current().OpponentWindowObjects(key);
  const std::any* object = nullptr;
  for (const std::any& candidate : objects) {
    if (candidate.has_value()) {
      object = &candidate;
      break;
    }
  }
  if (object == nullptr) {
    if (objects.empty()) Log::ErrorFormat("Pre-fight window: no fight set-up '{0}'", key);
    Finish();
    return;
  }
  window_ = WindowHelpers::ShowWindow19(*object, count, flag ? 1 : 0, TextKey(key).GetFirst());
  auto* window = dynamic_cast<WindowBase*>(window_.get());
  if (window == nullptr || !window->firstButton || !window->secondButton) {
    Log::Error("Pre-fight window: the window did not open with its two buttons");
    window_ = nullptr;
    Finish();
    return;
  }
  firstHandler_ = EventMap<int>::Callback(this, [this](int) { OnButton(true); });
  secondHandler_ = EventMap<int>::Callback(this, [this](int) { OnButton(false); });
  window->firstButton->handlers().AddHandler(WindowButton::kClicked, firstHandler_);
  window->secondButton->handlers().AddHandler(WindowButton::kClicked, secondHandler_);
}

void InfoWindowStep::OnButton(bool first) {
  // One answer per run: the chain that was started finishes the step.
  if (chosen_) return;
  chosen_ = true;
  StopListening();
  (first ? Yes : No).RunNext(Data);
}

void InfoWindowStep::StopListening() {
  if (auto* window = dynamic_cast<WindowBase*>(window_.get())) {
    if (window->firstButton) window->firstButton->handlers().RemoveHandler(WindowButton::kClicked, firstHandler_);
    if (window->secondButton) window->secondButton->handlers().RemoveHandler(WindowButton::kClicked, secondHandler_);
  }
  window_ = nullptr;
}

}  // namespace riposte
