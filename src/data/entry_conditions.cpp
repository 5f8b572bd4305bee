/*
 * Decides whether a target's entries satisfy a condition of the data files. The filters are fixed
 * at construction, and each Evaluate scans the entry lists against them until the first match.
 * Negation is applied last, by comparing the outcome with negate(), so a negated condition holds
 * when the search finds nothing, empty lists included.
 */
#include "data/entry_conditions.h"

#include <string>
#include <utility>

#include "data/xml_ext.h"
#include "foundation/log.h"

namespace riposte {
namespace {

// Names compare exactly, case included. Only the group has a wildcard: an empty name matches just
// an entry whose own name is empty.
bool HasEntry(const ConditionEntries& entries, const std::string& name, const std::string& group) {
  for (const ConditionEntry& entry : entries) {
    if ((group.empty() || group == entry.group) && name == entry.name) return true;
  }
  return false;
}

}  // namespace

EntryNameCondition::EntryNameCondition(pugi::xml_node element)
    : EntryNameCondition(XmlExt::GetString(element.attribute(ConditionNames::kEntryNameAttribute)),
                         XmlExt::GetString(element.attribute(ConditionNames::kEntryGroupAttribute)),
                         XmlExt::GetInt(element.attribute(ConditionNames::kEntryScopeAttribute), 1)) {}

EntryNameCondition::EntryNameCondition(std::string name, std::string group, int scope)
    : XmlCondition(kKind), name_(std::move(name)), group_(std::move(group)) {
  set_scope(scope);
}

bool EntryNameCondition::Evaluate(const ConditionTarget& target) const {
  bool found = false;
  switch (scope()) {
    case 1: found = HasEntry(target.first, name_, group_); break;
    case 2: found = HasEntry(target.second, name_, group_); break;
    case 5: found = HasEntry(target.first, name_, group_) || HasEntry(target.second, name_, group_); break;
    // found stays false here, so a negated condition with an unsupported scope such as 3 logs the
    // error and still holds.
    default:
      Log::Error("Entry name condition '" + name_ + "': no entry list for scope " + std::to_string(scope()));
      break;
  }
  return found != negate();
}

EntryKindCondition::EntryKindCondition(pugi::xml_node element)
    : XmlCondition(kKind), name_(XmlExt::GetString(element.attribute(ConditionNames::kEntryNameAttribute))) {
  const pugi::xml_attribute kind = element.attribute(ConditionNames::kEntryKindAttribute);
  if (!kind) return;
  const std::string word = kind.value();
  for (int i = 0; i < 3; ++i) {
    // The word's position gives the kind: the second word, at i = 1, gives 5.
    if (word == ConditionNames::kEntryKindWords[i]) kindFilter_ = 4 + i;
  }
}

bool EntryKindCondition::Evaluate(const ConditionTarget& target) const {
  bool matched = false;
  for (const ConditionEntry& entry : target.first) {
    // Both filters must be met by the same entry; a kind from one and a name from another do not
    // count.
    if ((kindFilter_ == 0 || kindFilter_ == entry.kind) && (name_.empty() || name_ == entry.name)) {
      matched = true;
      break;
    }
  }
  return matched != negate();
}

}  // namespace riposte
