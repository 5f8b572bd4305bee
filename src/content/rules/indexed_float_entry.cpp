/*
 * Reads an indexed number with its text from an XML element and files it in a caller's map under
 * that index.
 */
#include "content/internal/rules/indexed_float_entry.h"

#include <utility>

#include "data/xml_utils.h"

namespace riposte {

namespace {
namespace sn_indexed_float_entry = indexed_float_entry_names;
}  // namespace

void IndexedFloatEntry::Load(pugi::xml_node e) {
  Index = XmlUtils::GetInt(e.attribute(sn_indexed_float_entry::kIndex), 0);
  Value = XmlUtils::GetFloat(e.attribute(sn_indexed_float_entry::kValue), 0.0f);
  Text = e.attribute(sn_indexed_float_entry::kText).value();
}

void IndexedFloatEntry::AddTo(std::map<int32_t, IndexedFloatEntry>& entries, pugi::xml_node element) {
  IndexedFloatEntry entry;
  entry.Load(element);
  // A later element with the same index replaces the earlier entry; one without an index lands on
  // key 0.
  entries[entry.Index] = std::move(entry);
}

}  // namespace riposte
