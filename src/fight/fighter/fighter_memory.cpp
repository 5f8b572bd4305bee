/*
 * Drops the stored values and returns each counter to its default state.
 */
#include "fight/internal/fighter/fighter_memory.h"

namespace riposte {

void FighterMemory::Clear() {
  values.clear();
  for (Counter& counter : counters) counter = Counter();
}

}  // namespace riposte
