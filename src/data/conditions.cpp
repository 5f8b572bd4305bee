#include "data/conditions.h"

#include "data/xml_ext.h"
#include "data/xml_names.h"

namespace riposte {

void ListMatchCondition::Load(const pugi::xml_node& element) {
  first = XmlExt::GetString(element, ConditionNames::kMatchFirstAttribute);
  second = XmlExt::GetString(element, ConditionNames::kMatchSecondAttribute);
  identifier = XmlExt::GetString(element, XmlNames::kIdAttribute);
}

bool ListMatchCondition::Evaluate(const ListMatchContext& context) const {
  if (!context.active) return negate();
  const auto matches = [](const std::string& want, const std::string& have) {
    return want.empty() || want == have;
  };
  for (const ListMatchEntry& entry : context.entries) {
    if (matches(first, entry.first) && matches(second, entry.second) &&
        matches(identifier, entry.identifier)) {
      return !negate();
    }
  }
  return negate();
}

}  // namespace riposte
