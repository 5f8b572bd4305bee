#pragma once
// The conditions of the data files that look at a target's entries: by name and group (kind 20)
// and by kind and name (kind 9).
#include <string>

#include <pugixml.hpp>

#include "data/conditions.h"

namespace riposte {

// Holds when an entry of the scope's lists has the name and, unless the group is empty, the
// group (negated when Negate). Scope 1 searches the first list, 2 the second, 5 both in turn.
class EntryNameCondition : public XmlCondition {
 public:
  static constexpr int kKind = 20;
  // Name, group and scope (1 when missing) from the element's attributes.
  explicit EntryNameCondition(pugi::xml_node element);
  EntryNameCondition(std::string name, std::string group, int scope);

  const std::string& Name() const { return name_; }
  const std::string& Group() const { return group_; }
  bool Evaluate(const ConditionTarget& target) const;

 private:
  std::string name_;
  std::string group_;
};

// Holds when an entry of the first list matches the kind filter (0: any) and the name (empty:
// any), negated when Negate. The scope is not consulted.
class EntryKindCondition : public XmlCondition {
 public:
  static constexpr int kKind = 9;
  // The name attribute, and the kind keyword giving 4, 5 or 6 (0 when missing or another text).
  explicit EntryKindCondition(pugi::xml_node element);

  const std::string& Name() const { return name_; }
  int KindFilter() const { return kindFilter_; }
  bool Evaluate(const ConditionTarget& target) const;

 private:
  std::string name_;
  int kindFilter_ = 0;
};

}  // namespace riposte
