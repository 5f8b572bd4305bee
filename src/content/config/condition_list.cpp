/*
 * Checks a subject against conditions joined by "and", and its text against an id read from XML.
 */
#include "content/config/condition_list.h"

#include "data/xml_utils.h"

namespace riposte {

namespace {
constexpr const char* kIdAttribute = "id";
}  // namespace

bool ConditionList::AllHold(const ConditionSubject& subject) const {
  for (const auto& condition : conditions_) {
    // A null entry is skipped and counts as holding.
    if (condition && !condition->Check(subject)) return false;
  }
  return true;
}

EntryTextCondition::EntryTextCondition(pugi::xml_node element) : ContentCondition(kKind) { Load(element); }

void EntryTextCondition::Load(pugi::xml_node element) {
  ContentCondition::Load(element);
  text_ = XmlUtils::GetString(element.attribute(kIdAttribute), "");
}

bool EntryTextCondition::Check(const ConditionSubject& subject) const {
  // The empty id goes through ApplyInvert too, just like a real match.
  return ApplyInvert(text_.empty() || text_ == subject.text);
}

}  // namespace riposte
