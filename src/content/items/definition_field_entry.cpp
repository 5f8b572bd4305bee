#include "content/internal/items/definition_field_entry.h"

#include "data/xml_utils.h"

namespace riposte {

namespace n = definition_field_names;

DefinitionFieldEntry::DefinitionFieldEntry(pugi::xml_node element)
    : name(element.attribute(n::kName).value()),
      text(element.attribute(n::kText).value()),
      value(XmlUtils::GetInt(element.attribute(n::kValue), 0)),
      extra(element.attribute(n::kExtra).value()),
      first(XmlUtils::GetInt(element.attribute(n::kFirst), 0)),
      second(XmlUtils::GetInt(element.attribute(n::kSecond), 0)) {}

}  // namespace riposte
