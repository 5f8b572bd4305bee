/*
 * Answers the fighters' calls by forwarding them to the controller it refers to, which must
 * outlive it. It keeps no copy of the fight's state, so answers follow the controller's present
 * one.
 */
#include "fight/fighter/controller_context.h"

#include "fight/controller/fight_controller.h"
#include "fight/fighter/fighter.h"

namespace riposte {

Fighter* ControllerFightContext::GetPlayerFighter() const {
  return controller_.GetPlayerFighter();
}

Fighter* ControllerFightContext::GetOpponentFighter() const {
  return controller_.GetOpponentFighter();
}

int ControllerFightContext::GetFightKind() const { return controller_.GetKind(); }

std::vector<Fighter*> ControllerFightContext::GetFighters() const {
  // Active fighters come before pending ones; the pointers are non-owning and hold only while the
  // controller's lists keep the fighters.
  std::vector<Fighter*> out;
  for (const auto& f : controller_.GetActiveFighters()) out.push_back(f.get());
  for (const auto& f : controller_.GetPendingFighters()) out.push_back(f.get());
  return out;
}

void ControllerFightContext::ChangeHealth(Fighter& fighter, float change) {
  controller_.ChangeHealth(fighter, change);
}

void ControllerFightContext::RecordReaction(Fighter& fighter) {
  controller_.OnReactionStarted(fighter);
}

}  // namespace riposte
