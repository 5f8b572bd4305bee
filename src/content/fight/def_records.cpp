#include "content/fight/def_records.h"

#include "data/xml_utils.h"

namespace riposte {

void KindSixDef::Load(pugi::xml_node element) {
  LoadCommon(element);
  first = XmlUtils::GetString(element.attribute(def_record_names::kKindSixFirst), "");
  second = XmlUtils::GetString(element.attribute(def_record_names::kKindSixSecond), "");
}

void ExtendedDefRecord::CopyFrom(const ExtendedDefRecord& other) {
  DefRecord::operator=(other);
  name = other.name;
  enabled = other.enabled;
}

}  // namespace riposte
