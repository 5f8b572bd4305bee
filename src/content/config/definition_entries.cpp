#include "content/config/definition_entries.h"

#include "content/config/section_names.h"
#include "core/util/name_map.h"
#include "data/xml_ext.h"

namespace riposte {

namespace sn = names::sections;

IconRecord::IconRecord(pugi::xml_node element) {
  Name = element.attribute(sn::IconNameAttribute).value();
  Icon = NameMap::Resolve(NullableText(element.attribute(sn::IconIconAttribute).value()))
             .value_or(std::string());
  const std::string style = element.attribute(sn::IconStyleAttribute).value();
  Mode = style == sn::IconStyleFirst ? 1 : style == sn::IconStyleSecond ? 2 : 0;
}

NamedIconEntry::NamedIconEntry(pugi::xml_node element) {
  name_ = element.attribute(sn::NamedIconNameAttribute).value();
  number_ = XmlExt::GetInt(element, sn::NamedIconNumberAttribute, 0);
  icon_ = NameMap::Resolve(NullableText(element.attribute(sn::NamedIconIconAttribute).value()))
              .value_or(std::string());
  caption_ = element.attribute(sn::NamedIconCaptionAttribute).value();
}

IdValueRecord::IdValueRecord(pugi::xml_node element) : KindCodedRecord(kKind) {
  Id = element.attribute(sn::IdValueIdAttribute).value();
  Value = XmlExt::GetInt(element, sn::IdValueValueAttribute, 0);
}

}  // namespace riposte
