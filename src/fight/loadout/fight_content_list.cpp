/*
 * Keeps a process-wide list in a function-local static, built on first use, which the lookup and
 * the marked count walk linearly.
 */
#include "fight/loadout/fight_content_list.h"

namespace riposte {

std::vector<FightContentEntry>& FightContentList::Entries() {
  static std::vector<FightContentEntry> entries;
  return entries;
}

// The pointer goes into the vector itself, so adding or clearing entries can leave it dangling.
FightContentEntry* FightContentList::Find(std::string_view name) {
  if (name.empty()) return nullptr;
  for (FightContentEntry& entry : Entries()) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

bool FightContentList::Mark(std::string_view name) {
  FightContentEntry* entry = Find(name);
  if (!entry) return false;
  entry->marked = true;
  return true;
}

std::int32_t FightContentList::CountMarked() {
  std::int32_t count = 0;
  for (const FightContentEntry& entry : Entries()) count += entry.marked ? 1 : 0;
  return count;
}

}  // namespace riposte
