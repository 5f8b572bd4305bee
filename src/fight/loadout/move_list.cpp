#include "fight/loadout/move_list.h"

namespace riposte {

MoveList& MoveList::Instance() {
  static MoveList list;
  return list;
}

const MoveEntry* MoveList::FindById(const std::string& id) const {
  if (id.empty()) return nullptr;
  for (const MoveEntry& entry : entries_) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

}  // namespace riposte
