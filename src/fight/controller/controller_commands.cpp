// The fighters' command events: rule commands go to the rule runtime, view entries and effects
// to the view, and the two-sided tween request moves the view camera's two values.
#include <memory>

#include "content/fight/move_events.h"
#include "fight/controller/fight_controller.h"
#include "fight/controller/fight_tweens.h"
#include "fight/internal/fighter/fight_cues.h"
#include "fight/fighter/fighter.h"
#include "fight/runtime/rule_runtime.h"
#include "foundation/log.h"

namespace riposte {
namespace {

Fighter* ControllerCommandsOwnerOf(const MoveEvent& record) {
  return dynamic_cast<Fighter*>(record.GetCurrentFighter());
}

}  // namespace

void FightController::OnRuleCommand(MoveEvent& record) {
  const auto* signal = dynamic_cast<const NamedSignalEvent*>(&record);
  if (signal == nullptr) {
    Log::ErrorFormat("Rule command of move event kind {0} names no rule", record.GetKind());
    return;
  }
  Fighter* owner = ControllerCommandsOwnerOf(record);
  if (owner == nullptr || !rules) return;
  rules->HandleCommand(RuleCommand{owner->AsSubject(), signal->GetName()});
}

void FightController::OnViewCommand(MoveEvent& record) {
  if (view) view->ApplyCommandEntry(record);
}

void FightController::OnViewEffectCommand(MoveEvent& record) {
  if (view) view->PlayCommandEffect(record);
}

void FightController::OnCameraTweenCommand(MoveEvent& record) {
  const auto* request = dynamic_cast<const SideTweenRequest*>(&record);
  if (request == nullptr || !view) return;
  // The player's side takes the own value on the first camera value; the other side swaps them.
  const bool playerOwns = ControllerCommandsOwnerOf(record) != nullptr &&
                          ControllerCommandsOwnerOf(record) == playerFighter.get();
  const float first = playerOwns ? GetOwnValue(*request) : GetOtherValue(*request);
  const float second = playerOwns ? GetOtherValue(*request) : GetOwnValue(*request);
  const float seconds = GetDuration(*request);
  // A view gone before the tween ends is left alone.
  std::weak_ptr<FightView> weak = view;
  FightTweens& tweens = FightTweens::Current();
  tweens.TweenFloat([weak] { auto v = weak.lock(); return v ? v->GetViewValueA() : 0.0f; },
                    [weak](float x) { if (auto v = weak.lock()) v->SetViewValueA(x); }, first, seconds);
  tweens.TweenFloat([weak] { auto v = weak.lock(); return v ? v->GetViewValueB() : 0.0f; },
                    [weak](float x) { if (auto v = weak.lock()) v->SetViewValueB(x); }, second, seconds);
}

}  // namespace riposte
