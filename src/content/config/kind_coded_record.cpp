/*
 * Fills a ListedRecord with the integers of its element's children; repeated loads append and
 * count toward the same limit.
 */
#include "content/config/kind_coded_record.h"

#include "data/xml_utils.h"

namespace riposte {

void ListedRecord::Load(pugi::xml_node element) {
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    if (values_.size() >= kMaxValues) break;
    values_.push_back(XmlUtils::GetInt(child.attribute(kValueAttribute), 0));
  }
}

}  // namespace riposte
