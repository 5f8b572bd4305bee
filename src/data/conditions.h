#pragma once
// The quest conditions' base and the list-match condition. The fight's counter and move-frame
// range conditions are rule conditions of the fight definitions.
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

// Attribute names of the condition records.
struct ConditionNames {
  static constexpr const char* kMatchFirstAttribute = "first";
  static constexpr const char* kMatchSecondAttribute = "second";
  // The entry conditions (kinds 9 and 20).
  static constexpr const char* kEntryNameElement = "entryName";
  static constexpr const char* kEntryKindElement = "entryKind";
  static constexpr const char* kEntryNameAttribute = "name";
  static constexpr const char* kEntryGroupAttribute = "group";
  static constexpr const char* kEntryKindAttribute = "kind";
  static constexpr const char* kEntryScopeAttribute = "scope";
  // The kind keywords, giving entry kinds 4, 5 and 6 in order.
  static constexpr const char* kEntryKindWords[3] = {"item", "perk", "move"};
};

// One entry a condition looks at: it names a definition.
struct ConditionEntry {
  std::string name;
  std::string group;
  int kind = 0;
};
using ConditionEntries = std::vector<ConditionEntry>;

// What the entry conditions are evaluated against: three entry lists.
struct ConditionTarget {
  ConditionEntries first;
  ConditionEntries second;
  ConditionEntries third;
};

// Base of the quest conditions: a kind and a negate flag, off at construction, and the scope
// that says which of the target's lists a condition searches (1, 2 or 3).
class ConditionBase {
 public:
  explicit ConditionBase(int kind) : kind_(kind) {}
  virtual ~ConditionBase() = default;
  int kind() const { return kind_; }
  bool negate() const { return negate_; }
  void set_negate(bool on) { negate_ = on; }
  int scope() const { return scope_; }
  void set_scope(int scope) { scope_ = scope; }

  // The target's list of the condition's scope; any scope but 1 to 3 logs an error and gives
  // the first list.
  static const ConditionEntries& SelectList(const ConditionBase& condition, const ConditionTarget& target);

 private:
  int scope_ = 0;
  int kind_;
  bool negate_ = false;
};
using XmlCondition = ConditionBase;

struct ListMatchEntry {
  std::string first;
  std::string second;
  std::string identifier;
};

struct ListMatchContext {
  bool active = false;
  std::vector<ListMatchEntry> entries;
};

// Kind 5 of the quest conditions: an entry of the context matches all three texts (an empty
// text matches anything). Inactive context: negate; a match: !negate; none: negate.
class ListMatchCondition : public ConditionBase {
 public:
  ListMatchCondition() : ConditionBase(5) {}
  void Load(const pugi::xml_node& element);
  bool Evaluate(const ListMatchContext& context) const;

  std::string first;
  std::string second;
  std::string identifier;
};

}  // namespace riposte
