#include "data/internal/int_key_registry.h"

#include "data/xml_utils.h"

namespace riposte {

IntKeyRecord IntKeyRecord::Read(pugi::xml_node element, const char* first_name, const char* second_name,
                                const char* third_name) {
  IntKeyRecord record;
  record.first = XmlUtils::GetInt(element.attribute(first_name), 0);
  record.second = XmlUtils::GetInt(element.attribute(second_name), 0);
  record.third = XmlUtils::GetInt(element.attribute(third_name), -1);
  return record;
}

}  // namespace riposte
