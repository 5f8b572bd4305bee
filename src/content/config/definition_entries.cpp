/*
 * Fills small data records from the attributes of one XML element each. Plain texts are copied as
 * they are, while icon texts first pass through the name map, and an icon without a result there
 * becomes an empty string.
 */
#include "content/config/definition_entries.h"

#include "content/config/section_names.h"
#include "core/util/name_map.h"
#include "data/xml_ext.h"

namespace riposte {

namespace sn_sections = names::sections;

IconRecord::IconRecord(pugi::xml_node element) {
  Name = element.attribute(sn_sections::IconNameAttribute).value();
  Icon = NameMap::Resolve(NullableText(element.attribute(sn_sections::IconIconAttribute).value()))
             .value_or(std::string());
  const std::string style = element.attribute(sn_sections::IconStyleAttribute).value();
  // The style word must match exactly, including case.
  Mode = style == sn_sections::IconStyleFirst ? 1 : style == sn_sections::IconStyleSecond ? 2 : 0;
}

NamedIconEntry::NamedIconEntry(pugi::xml_node element) {
  name_ = element.attribute(sn_sections::NamedIconNameAttribute).value();
  number_ = XmlExt::GetInt(element, sn_sections::NamedIconNumberAttribute, 0);
  icon_ =
      NameMap::Resolve(NullableText(element.attribute(sn_sections::NamedIconIconAttribute).value()))
          .value_or(std::string());
  caption_ = element.attribute(sn_sections::NamedIconCaptionAttribute).value();
}

// The kind is a constant of the class and goes to the base; it is not read from the element.
IdValueRecord::IdValueRecord(pugi::xml_node element) : KindCodedRecord(kKind) {
  Id = element.attribute(sn_sections::IdValueIdAttribute).value();
  Value = XmlExt::GetInt(element, sn_sections::IdValueValueAttribute, 0);
}

}  // namespace riposte
