/*
 * Holds a group's entries and answers searches over them by id or type code, passing over null
 * entries. The stored state does not follow the fights by itself; RefreshState derives it again
 * from the set-ups the entries have loaded.
 */
#include "profile/entry_group.h"

#include "foundation/log.h"
#include "profile/map_node.h"
#include "profile/timed_entry.h"

namespace riposte {

EntryGroup::EntryGroup(std::string name, std::string title, std::int32_t flag, std::int32_t state,
                       std::int32_t number, std::int32_t minLevel, std::int32_t maxLevel)
    : Flag(flag),
      Name(std::move(name)),
      Title(std::move(title)),
      State(state),
      Number(number),
      MinLevel(minLevel),
      MaxLevel(maxLevel) {}

ItemEntryPtr EntryGroup::FindEntry(std::string_view id) const {
  for (const auto& entry : Entries) {
    if (entry && entry->GetId() == id) return entry;
  }
  Log::InfoFormat("Entry '{0}' is not in group {1}", id, Name);
  return nullptr;
}

std::vector<ItemEntryPtr> EntryGroup::EntriesOfType(std::int32_t type) const {
  std::vector<ItemEntryPtr> result;
  for (const auto& entry : Entries) {
    if (entry && entry->GetType() == type) result.push_back(entry);
  }
  if (result.empty()) Log::InfoFormat("Group {0} has no entry of type {1}", Name, type);
  return result;
}

// Looks only at fights already loaded, so a group with none loaded ends up locked. One set-up in
// state 1 or 2 is enough to open it and ends the scan.
void EntryGroup::RefreshState() {
  State = kLocked;
  for (const auto& entry : Entries) {
    if (!entry) continue;
    for (const auto& setup : entry->GetLoadedFights()) {
      if (setup->state == 1 || setup->state == 2) {
        State = kOpen;
        return;
      }
    }
  }
}

void EntryGroup::UpdateEntries(std::int64_t time) {
  for (const auto& entry : Entries) {
    // The cast gives null for a null entry and for one that is not timed, so both are passed over.
    if (auto* timed = dynamic_cast<TimedEntry*>(entry.get())) timed->UpdateAt(time);
  }
}

std::vector<ItemEntryPtr> EntryGroup::GetEntriesOfKind(std::int32_t kind) const {
  std::vector<ItemEntryPtr> result;
  for (const auto& entry : Entries) {
    if (entry && entry->GetType() == kind) result.push_back(entry);
  }
  if (result.empty()) Log::ErrorFormat("Group {0} has no entry of kind {1}", Name, kind);
  return result;
}

}  // namespace riposte
