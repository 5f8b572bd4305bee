/*
 * Shows an offer wall placement and continues with the Yes or No chain, depending on how it ends.
 * Start() registers one handler with StepHooks and OnEvent() removes it at the first event, so a
 * run takes one branch only. A handle_ of 0 means that nothing is registered.
 */
#include "quests/internal/steps/offerwall_steps.h"

#include <pugixml.hpp>

#include <string_view>
#include <utility>

#include "foundation/diagnostic_switches.h"
#include "foundation/log.h"
#include "quests/internal/script_names.h"
#include "quests/internal/steps/step_support.h"

namespace riposte {

namespace n = script_names;

void RegisterOfferwallSteps() {
  RegisterStepKind<OfferwallPlacementStep>();
}

OfferwallPlacementStep::~OfferwallPlacementStep() { StopListening(); }

void OfferwallPlacementStep::Load(const pugi::xml_node& element) {
  BranchingStep::Load(element);
  // The type is the word's position plus one, leaving 0 for an unknown or missing word.
  PlacementType = 0;
  const std::string_view word = element.attribute(n::kType).as_string("");
  for (int i = 0; i < 4; ++i) {
    if (word == kTypeWords[i]) PlacementType = i + 1;
  }
}

void OfferwallPlacementStep::Start(StepData data) {
  Reset();
  ScriptedStep::Start(std::move(data));
  if (DiagnosticSwitches::DebugMode()) Log::InfoFormat("Offer wall placement type {0}", PlacementType);
  StopListening();
  // Without a known type there is no placement to show, so the No chain runs directly.
  if (PlacementType == 0) {
    No.RunNext(Data);
    return;
  }
  StepHooks& hooks = StepHooks::Current();
  std::weak_ptr<int> alive = alive_;
  // Registered before the placement is shown, so an event raised during that call is not lost.
  handle_ = hooks.AddOfferwallHandler([this, alive](int event, int placement) {
    if (!alive.expired()) OnEvent(event, placement);
  });
  hooks.ShowOfferwallPlacement(kPlacements[PlacementType - 1]);
}

void OfferwallPlacementStep::OnEvent(int event, int placement) {
  // Only the first event after the start counts: no-content comes just before not-shown.
  if (handle_ == 0) return;
  // Must come before the chain runs: it resets handle_, which makes any further event return
  // above.
  StopListening();
  // Yes needs both the dismissed event and placement 9 or 7; a dismissal of any other placement
  // runs No.
  const bool dismissed = event == StepHooks::kOfferwallDismissed && (placement == 9 || placement == 7);
  (dismissed ? Yes : No).RunNext(Data);
}

void OfferwallPlacementStep::StopListening() {
  if (handle_ == 0) return;
  StepHooks::Current().RemoveOfferwallHandler(handle_);
  handle_ = 0;
}

}  // namespace riposte
