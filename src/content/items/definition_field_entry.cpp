/*
 * Fills a field record from one XML element's attributes; an absent text reads as an empty string
 * and an absent number as 0, so neither can be told from a stored default.
 */
#include "content/internal/items/definition_field_entry.h"

#include "data/xml_utils.h"

namespace riposte {

namespace n_definition_field = definition_field_names;

DefinitionFieldEntry::DefinitionFieldEntry(pugi::xml_node element)
    : name(element.attribute(n_definition_field::kName).value()),
      text(element.attribute(n_definition_field::kText).value()),
      value(XmlUtils::GetInt(element.attribute(n_definition_field::kValue), 0)),
      extra(element.attribute(n_definition_field::kExtra).value()),
      first(XmlUtils::GetInt(element.attribute(n_definition_field::kFirst), 0)),
      second(XmlUtils::GetInt(element.attribute(n_definition_field::kSecond), 0)) {}

}  // namespace riposte
