/*
 * Looks up an entry by exact name; the first match wins, and a miss is logged and returns null.
 */
#include "fight/internal/ai/ai_entry_group.h"

#include "foundation/log.h"

namespace riposte {

const AiEntry* AiEntryGroup::FindEntry(std::string_view entryName) const {
  for (const AiEntry& entry : entries) {
    if (entry.name == entryName) return &entry;
  }
  Log::ErrorFormat("AI entry group {0} has no entry {1}", name, entryName);
  return nullptr;
}

}  // namespace riposte
