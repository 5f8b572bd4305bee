#include "fight/fighter/fight_context.h"

#include "fight/fighter/controller_assignments.h"

namespace riposte {

FightContext* FightContext::current_ = nullptr;

FightContext::~FightContext() {
  if (current_ == this) SetCurrent(nullptr);
}

FightContext* FightContext::Current() { return current_; }

void FightContext::SetCurrent(FightContext* fight) {
  const bool leaving = current_ != nullptr && fight == nullptr;
  current_ = fight;
  // Leaving a fight drops its device ties: the next fight starts from what its set-up gives.
  if (leaving) ControllerAssignments::Clear();
}

}  // namespace riposte
