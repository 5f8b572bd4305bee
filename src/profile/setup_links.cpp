/*
 * Stores the record and the owner in the set-up under their general types and casts them back on
 * the way out, then uses the record to work out the remaining wait.
 */
#include "profile/setup_links.h"

#include "profile/map_node.h"
#include "profile/progress_record.h"

namespace riposte {

void SetSetupRecord(FightSetup& setup, const std::shared_ptr<ProgressRecord>& record) {
  setup.progress = record;
  if (record) record->SetSetup(&setup);
}

// Null when nothing is linked, and also when the linked object is of another type.
std::shared_ptr<ProgressRecord> GetSetupRecord(const FightSetup& setup) {
  return std::dynamic_pointer_cast<ProgressRecord>(setup.progress);
}

void SetSetupOwner(FightSetup& setup, const std::shared_ptr<ItemEntry>& entry) {
  setup.owner = entry;
}

std::shared_ptr<ItemEntry> GetSetupOwner(const FightSetup& setup) {
  return std::dynamic_pointer_cast<ItemEntry>(setup.GetOwner());
}

int64_t SecondsUntilSetupReady(const FightSetup& setup) {
  const auto record = GetSetupRecord(setup);
  if (!record) return 0;
  if (setup.GetKind() == 7) {
    if (setup.cooldownSeconds <= 0 || record->GetSecondTime() == 0 || record->GetSecondElapsed() < 0) return 0;
    // A cool-down of 300 with 120 elapsed gives 180. The difference is not clamped here, so an
    // elapsed 400 gives -100.
    return setup.cooldownSeconds - record->GetSecondElapsed();
  }
  if (setup.duration <= 0 || record->GetFirstElapsed() < 0) return 0;
  return setup.duration - record->GetFirstElapsed();
}

}  // namespace riposte
