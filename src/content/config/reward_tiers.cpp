/*
 * Reads reward tiers, groups of tiers and product groups from XML elements. A tier group hands its
 * definition check on to its tiers, which use it to tell reward attributes from the rest. Loading
 * replaces the earlier contents of the lists, so an object can be loaded again.
 */
#include "content/internal/config/reward_tiers.h"

#include <cstring>

#include "content/internal/config/entry_names.h"
#include "data/xml_ext.h"
#include "data/xml_utils.h"

namespace riposte {
namespace {

namespace nm = names::entries;

}  // namespace

void RewardTier::Load(pugi::xml_node element, const RewardDefinitionCheck& isDefinition) {
  grants.clear();
  // A level attribute gives a range of one value, so 5 means 5 to 5, and the two bounds are then
  // not read. Without it, absent bounds become 0 and INT_MAX.
  if (pugi::xml_attribute level = element.attribute(nm::TierLevelAttribute)) {
    minimum = maximum = XmlUtils::GetInt(level, 0);
  } else {
    minimum = XmlUtils::GetInt(element.attribute(nm::TierMinAttribute), 0);
    maximum = XmlUtils::GetInt(element.attribute(nm::TierMaxAttribute), INT_MAX);
  }
  number = XmlUtils::GetInt(element.attribute(nm::TierNumberAttribute), 0);
  amount = XmlExt::GetLong(element.attribute(nm::TierAmountAttribute), 0);
  for (pugi::xml_attribute attribute : element.attributes()) {
    const char* name = attribute.name();
    // The level text excludes a name wherever it occurs in it, while number and amount must match
    // exactly. Other attributes count only if the check accepts them; with no check, grants stays
    // empty.
    if (std::strstr(name, nm::TierLevelAttribute) || std::strcmp(name, nm::TierNumberAttribute) == 0 ||
        std::strcmp(name, nm::TierAmountAttribute) == 0) {
      continue;
    }
    if (isDefinition && isDefinition(name)) {
      grants.push_back(RewardAmount{name, XmlUtils::GetInt(attribute, 0)});
    }
  }
}

void RewardTierGroup::Load(pugi::xml_node element, const RewardDefinitionCheck& isDefinition) {
  name = XmlUtils::GetString(element.attribute(names::entries::NameAttribute), "");
  tiers.clear();
  for (pugi::xml_node child : element.children()) {
    if (child.type() != pugi::node_element) continue;
    RewardTier tier;
    tier.Load(child, isDefinition);
    tiers.push_back(std::move(tier));
  }
}

void ProductGroup::Load(pugi::xml_node element) {
  name = XmlUtils::GetString(element.attribute(nm::NameAttribute), "");
  firstText = XmlUtils::GetString(element.attribute(nm::ProductTextAttributes[0]), "");
  secondText = XmlUtils::GetString(element.attribute(nm::ProductTextAttributes[1]), "");
  thirdText = XmlUtils::GetString(element.attribute(nm::ProductTextAttributes[2]), "");
  products.clear();
  for (pugi::xml_node child : element.children()) {
    if (child.type() != pugi::node_element) continue;
    products.push_back(XmlUtils::GetString(child.attribute(nm::ProductAttribute), ""));
  }
}

}  // namespace riposte
