/*
 * Reads a value reference from XML, letting a DefRecord parse the side exactly as rule records do.
 */
#include "content/config/value_ref.h"

#include "content/fight/rule_conditions.h"
#include "data/xml_utils.h"

namespace riposte {

void ValueRef::Load(pugi::xml_node element) {
  DefRecord sideReader;
  sideReader.LoadCommon(element);
  side = sideReader.targetSide;
  valueKind = XmlUtils::GetInt(element.attribute(kKindAttribute), 0);
}

}  // namespace riposte
