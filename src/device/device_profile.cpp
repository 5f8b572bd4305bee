/*
 * Builds a named list of conditions from one document node and matches when none of them fails.
 */
#include "device/device_profile.h"

#include "device/internal/base_config_names.h"

namespace riposte {

DeviceProfile::DeviceProfile(const pugi::xml_node& node) {
  // Without attributes the name stays unset, which Collect turns into an empty text.
  if (node.first_attribute()) name_ = node.attribute(base_config::kName).value();
  // Comments and text between the conditions are not conditions.
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    // DeviceCondition's constructor throws for other node types.
    if (child.type() != pugi::node_element) continue;
    conditions_.emplace_back(child);
  }
}

bool DeviceProfile::Matches() const {
  for (const auto& condition : conditions_) {
    if (!condition.Evaluate()) return false;
  }
  return true;
}

}  // namespace riposte
