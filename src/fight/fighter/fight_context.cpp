#include "fight/fighter/fight_context.h"

#include "fight/body/skeleton.h"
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
  // Leaving a fight drops its device ties and the body files it read (failed reads included,
  // which a data download may have mended since): the next fight starts from its own set-up.
  if (leaving) {
    ControllerAssignments::Clear();
    SkeletonFileCache::Clear();
  }
}

}  // namespace riposte
