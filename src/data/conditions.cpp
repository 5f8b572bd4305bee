/*
 * Evaluates quest conditions against lists of entries. A condition's scope picks the list to
 * search, and the list match compares the texts read by Load with the context's entries, its
 * negate flag turning the result round.
 */
#include "data/conditions.h"

#include <string>

#include "data/xml_ext.h"
#include "data/xml_names.h"
#include "foundation/log.h"

namespace riposte {

// The result refers into target, so it is valid only as long as target is. Scope 0, the value at
// construction, takes the default branch.
const ConditionEntries& ConditionBase::SelectList(const ConditionBase& condition, const ConditionTarget& target) {
  switch (condition.scope()) {
    case 1: return target.first;
    case 2: return target.second;
    case 3: return target.third;
    default:
      Log::Error("Condition of kind " + std::to_string(condition.kind()) + ": no entry list for scope " +
                 std::to_string(condition.scope()) + ", the first list is used");
      return target.first;
  }
}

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
  // One entry must match on all three texts. An empty list is no match, even when the wanted texts
  // are empty.
  for (const ListMatchEntry& entry : context.entries) {
    if (matches(first, entry.first) && matches(second, entry.second) &&
        matches(identifier, entry.identifier)) {
      return !negate();
    }
  }
  return negate();
}

}  // namespace riposte
