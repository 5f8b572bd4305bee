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
};

// Base of the quest conditions: a kind and a negate flag, off at construction.
class ConditionBase {
 public:
  explicit ConditionBase(int kind) : kind_(kind) {}
  virtual ~ConditionBase() = default;
  int kind() const { return kind_; }
  bool negate() const { return negate_; }
  void set_negate(bool on) { negate_ = on; }

 private:
  int kind_;
  bool negate_ = false;
};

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
