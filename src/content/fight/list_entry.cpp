/*
 * Builds a list entry, looks up its value and asserts a positive count, an id and a source text.
 */
#include "content/internal/fight/list_entry.h"

#include <utility>

#include "content/fight/definition_names.h"
#include "foundation/log.h"

namespace riposte {
ListEntry::ListEntry(std::string entryId, int entryCount, const std::string* source, const ValueLookup& values)
    : id(std::move(entryId)), sourceText(source ? *source : std::string()), count(entryCount) {
  // Uses id because entryId has been moved from; an unknown id gives 0.
  if (values) value = values(id).value_or(0);
  Log::Assert(count > 0 && !id.empty() && !sourceText.empty(), fight_names::kListEntryAssert);
}

}  // namespace riposte
