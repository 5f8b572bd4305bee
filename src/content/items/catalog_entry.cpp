/*
 * Builds a catalogue entry from one XML element; a missing id reads as empty text, and Number
 * stays 0 for the caller.
 */
#include "content/items/catalog_entry.h"

#include <utility>

#include "content/items/shop_catalog.h"
#include "data/xml_utils.h"

namespace riposte {

CatalogEntry::CatalogEntry(pugi::xml_node element, std::string context)
    : Kind(element.name()),
      Id(element.attribute(catalog_names::kEntryId).value()),
      Amount(XmlUtils::GetLong(element.attribute(catalog_names::kEntryAmount), 1)),
      Context(std::move(context)) {}

}  // namespace riposte
