#include "data/health_bar_config.h"

#include "data/xml_utils.h"

namespace riposte {

void HealthBarConfig::Load(pugi::xml_node section) {
  const pugi::xml_node minimum = section.child(kMinimumElement);
  MinFill() = XmlUtils::GetFloat(minimum.first_attribute(), 0.0f);
}

}  // namespace riposte
