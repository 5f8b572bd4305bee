#include "profile/setup_links.h"

#include "profile/map_node.h"
#include "profile/progress_record.h"

namespace riposte {

void SetSetupRecord(FightSetup& setup, const std::shared_ptr<ProgressRecord>& record) {
  setup.progress = record;
  if (record) record->SetSetup(&setup);
}

std::shared_ptr<ProgressRecord> GetSetupRecord(const FightSetup& setup) {
  return std::dynamic_pointer_cast<ProgressRecord>(setup.progress);
}

void SetSetupOwner(FightSetup& setup, const std::shared_ptr<ItemEntry>& entry) {
  setup.owner = entry;
}

std::shared_ptr<ItemEntry> GetSetupOwner(const FightSetup& setup) {
  return std::dynamic_pointer_cast<ItemEntry>(setup.GetOwner());
}

}  // namespace riposte
