#include "content/internal/fight/list_entry.h"

#include <utility>

#include "content/fight/definition_names.h"
#include "foundation/log.h"

namespace riposte {
namespace {

ListEntry::ValueLookup& Lookup() {
  static ListEntry::ValueLookup lookup;
  return lookup;
}

}  // namespace

void ListEntry::SetValueLookup(ValueLookup lookup) { Lookup() = std::move(lookup); }

ListEntry::ListEntry(std::string entryId, int entryCount, const std::string* source)
    : id(std::move(entryId)), sourceText(source ? *source : std::string()), count(entryCount) {
  if (Lookup()) value = Lookup()(id).value_or(0);
  Log::Assert(count > 0 && !id.empty() && !sourceText.empty(), fight_names::kListEntryAssert);
}

}  // namespace riposte
