#pragma once
// The condition list of a fight statistic: every condition must hold for the subject, asked in
// the order they were added; and the entry-text condition, which matches a subject's text.
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/config/content_conditions.h"

namespace riposte {

// What a list condition is asked about.
struct ConditionSubject {
  int itemTypeCode = 0;
  std::string text;
};

class SubjectCondition {
 public:
  virtual ~SubjectCondition() = default;
  virtual bool Check(const ConditionSubject& subject) const = 0;
};
using SubjectConditionPtr = std::shared_ptr<SubjectCondition>;

class ConditionList {
 public:
  void Add(SubjectConditionPtr condition) { conditions_.push_back(std::move(condition)); }
  // True for an empty list; stops at the first condition that does not hold.
  bool AllHold(const ConditionSubject& subject) const;
  std::size_t Size() const { return conditions_.size(); }

 private:
  std::vector<SubjectConditionPtr> conditions_;
};

// The item-type condition is the code-matching leaf: its type name resolved through the game
// object's type table, compared with the subject's item-type code.
using ItemTypeCondition = CodeMatchCondition;

// Kind 16: the subject's text equals the id attribute; an empty id matches every subject.
class EntryTextCondition : public ContentCondition, public SubjectCondition {
 public:
  static constexpr int kKind = 16;
  explicit EntryTextCondition(pugi::xml_node element);
  void Load(pugi::xml_node element) override;
  bool Check(const ConditionSubject& subject) const override;
  const std::string& GetText() const { return text_; }

 private:
  std::string text_;
};

// An item-type leaf asked about a list subject.
class ItemTypeListCondition : public SubjectCondition {
 public:
  explicit ItemTypeListCondition(pugi::xml_node element) : leaf_(element) { leaf_.Prepare(); }
  bool Check(const ConditionSubject& subject) const override {
    return leaf_.Evaluate(ContentContext{subject.itemTypeCode});
  }
  const ItemTypeCondition& Leaf() const { return leaf_; }

 private:
  ItemTypeCondition leaf_;
};

}  // namespace riposte
