#pragma once
// The root of the fight-rule parts, the condition layer with its seventeen kinds, the bound
// pair of the range conditions and the filtered rule trigger.
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/fight/fight_subject.h"
#include "foundation/text/text_template.h"

namespace riposte {

using ContextList = std::vector<std::string>;

class DefRecord {
 public:
  DefRecord() = default;
  DefRecord(const DefRecord& other) : invert(other.invert), targetSide(other.targetSide),
                                      owner_(other.owner_) {}
  DefRecord& operator=(const DefRecord&) = default;
  virtual ~DefRecord() = default;

  const RuleOwner* GetOwner() const { return owner_; }
  DefRecord& SetOwner(const RuleOwner* owner) {
    owner_ = owner;
    return *this;
  }
  // Target side (empty or self 1, opponent 2, else 0) and the invert flag (an integer, not 0).
  void LoadCommon(pugi::xml_node element);
  // 1 the fighter, 2 its opponent, else none.
  const RuleSubject* ResolveTarget(const RuleSubject* fighter) const;

  bool invert = false;
  int targetSide = 1;

  // Callers that hold the root set the kind code through it: conditions keep it as their kind
  // code, actions as their number; other records have none and are left as they are.
  DefRecord& SetKindCode(int code);

 private:
  const RuleOwner* owner_ = nullptr;
};

// Bounds of a range condition, rendered from their templates before each test.
class ValueRange {
 public:
  void Load(pugi::xml_node element, const RuleOwner* owner);
  void Evaluate();
  bool Test(float x) const;

  float lower = 0.0f;
  float upper = 0.0f;
  bool lowerOpen = true;
  bool upperOpen = true;
  std::shared_ptr<TextTemplate> lowerTemplate;
  std::shared_ptr<TextTemplate> upperTemplate;
};

class RuleCondition : public DefRecord {
 public:
  virtual void Load(pugi::xml_node element) { LoadCommon(element); }
  // The raw result, before inversion.
  virtual bool Check(const RuleSubject* fighter, const ContextList* context) const = 0;

  RuleCondition& SetKindCode(int code) {
    kind_code_ = code;
    return *this;
  }
  int GetKindCode() const { return kind_code_; }

  // One condition per known child element, in file order; unknown names are skipped.
  static std::vector<std::shared_ptr<RuleCondition>> ReadList(pugi::xml_node list,
                                                              const RuleOwner* owner);
  // The condition of a known element name, or null.
  static std::shared_ptr<RuleCondition> Create(std::string_view element_name);

 private:
  int kind_code_ = 0;
};

// Kinds 3, 5, 7, 10, 11 and 13 share the range; each reads one value of the subject.
class RangeCondition : public RuleCondition {
 public:
  explicit RangeCondition(int kind) { SetKindCode(kind); }
  void Load(pugi::xml_node element) override;
  bool Check(const RuleSubject* fighter, const ContextList* context) const override;
  ValueRange& Range() const { return range_; }

  std::string moveName;  // kind 5
  std::string selector;  // kind 10
  std::string text;      // kind 11

 private:
  mutable ValueRange range_;
  mutable bool subject_logged_ = false;
};
using HealthRangeCondition = RangeCondition;
using MeterRangeCondition = RangeCondition;
// Kind 13: the stagger meter of the fighter (side 1) or its opponent (side 2).
using StaggerRangeCondition = RangeCondition;

// The conditions whose test renders a formula of the data files with the values of their owner
// definition: kinds 1 (chance), 9 (value equality) and 17 (positive value, written as a
// comparison of two operands).
class FormulaCondition : public RuleCondition {
 public:
  // The subject of the record (1 the fighter, 2 its opponent, else none) and the owner's value
  // sources on the formula; true when there is a subject.
  bool Bind(const RuleSubject* fighter) const;
  // The formula in a debug build, for the developer's check of every formula; none otherwise.
  const TextTemplate* GetDebugTemplate() const;
  // The formula; each kind keeps it under its own name.
  virtual const std::shared_ptr<TextTemplate>& Formula() const = 0;
};

class ChanceCondition : public FormulaCondition {
 public:
  ChanceCondition() { SetKindCode(1); }
  void Load(pugi::xml_node element) override;
  bool Check(const RuleSubject* fighter, const ContextList* context) const override;
  const std::shared_ptr<TextTemplate>& Formula() const override { return probability; }
  std::shared_ptr<TextTemplate> probability = std::make_shared<TextTemplate>();
};

class TierRangeCondition : public RuleCondition {
 public:
  TierRangeCondition() { SetKindCode(2); }
  void Load(pugi::xml_node element) override;
  bool Check(const RuleSubject* fighter, const ContextList* context) const override;
  int lower = -1;
  int upper = -1;
};

class CategoryCondition : public RuleCondition {
 public:
  CategoryCondition() { SetKindCode(4); }
  void Load(pugi::xml_node element) override;
  bool Check(const RuleSubject* fighter, const ContextList* context) const override;
  int GetCategory() const { return category; }
  void SetCategory(int value) { category = value; }
  int category = 0;  // 0 for any fighter, else one of the three category words
};

class IntervalCondition : public RuleCondition {
 public:
  IntervalCondition() { SetKindCode(6); }
  void Load(pugi::xml_node element) override;
  bool Check(const RuleSubject* fighter, const ContextList* context) const override;
  std::string name;
  int code = 0;
};

class EquippedItemCondition : public RuleCondition {
 public:
  EquippedItemCondition() { SetKindCode(8); }
  void Load(pugi::xml_node element) override;
  bool Check(const RuleSubject* fighter, const ContextList* context) const override;
  std::string item, second, third;
};

class ValueEqualsCondition : public FormulaCondition {
 public:
  ValueEqualsCondition() { SetKindCode(9); }
  void Load(pugi::xml_node element) override;
  bool Check(const RuleSubject* fighter, const ContextList* context) const override;
  const std::shared_ptr<TextTemplate>& Formula() const override { return value; }
  std::shared_ptr<TextTemplate> value = std::make_shared<TextTemplate>();
};

// Kind 12: holds when the id is a member of the group in the rules' group table; without a
// group, when the id is in the context list (the runtime's named context is the fight's).
class IdCondition : public RuleCondition {
 public:
  IdCondition() { SetKindCode(12); }
  void Load(pugi::xml_node element) override;
  bool Check(const RuleSubject* fighter, const ContextList* context) const override;
  bool Evaluate(const RuleSubject* fighter, const ContextList* names) const { return Check(fighter, names); }
  std::string id;
  std::string group;
};
using ContextTextCondition = IdCondition;

class RuleConditionGroup : public RuleCondition {
 public:
  static constexpr int kMaxGroupDepth = 64;
  RuleConditionGroup() { SetKindCode(14); }
  void Load(pugi::xml_node element) override;
  bool Check(const RuleSubject* fighter, const ContextList* context) const override;
  int mode = 0;
  std::vector<std::shared_ptr<RuleCondition>> children;
};

class FlagCondition : public RuleCondition {
 public:
  FlagCondition() { SetKindCode(15); }
  bool Check(const RuleSubject* fighter, const ContextList* context) const override;
};

class OwnerIdCondition : public RuleCondition {
 public:
  explicit OwnerIdCondition(int number = 0) : number(number) { SetKindCode(16); }
  bool Check(const RuleSubject* fighter, const ContextList* context) const override;
  int number;
};

// Kind 18: three factors (1 by default) the rule reads; as a condition it always holds.
class FactorsCondition : public RuleCondition {
 public:
  FactorsCondition() { SetKindCode(18); }
  void Load(pugi::xml_node element) override;
  bool Check(const RuleSubject* fighter, const ContextList* context) const override;
  float factors[3] = {1.0f, 1.0f, 1.0f};
};

// Kind 17: "left,right,operator" rendered and compared; holds when the comparison is true
// (a positive value).
class ComparisonCondition : public FormulaCondition {
 public:
  ComparisonCondition() { SetKindCode(17); }
  void Load(pugi::xml_node element) override;
  bool Check(const RuleSubject* fighter, const ContextList* context) const override;
  const std::shared_ptr<TextTemplate>& Formula() const override { return comparison; }
  std::shared_ptr<TextTemplate> comparison = std::make_shared<TextTemplate>();
  std::string source;
};

// A rule trigger read with the rule-part root and seven own fields.
class FilteredRuleTrigger : public DefRecord {
 public:
  void Load(pugi::xml_node element);
  int code = 0;
  std::string firstText;
  int firstNumber = -1;
  int secondNumber = -1;
  int thirdNumber = -1;
  std::string secondText;
  float firstValue = -1.0f;
  float secondValue = -1.0f;
  int GetFirstNumber() const { return firstNumber; }
  int GetSecondNumber() const { return secondNumber; }
  int GetThirdNumber() const { return thirdNumber; }
  float GetFirstValue() const { return firstValue; }
  float GetSecondValue() const { return secondValue; }
};

// The names the game data's own records use for two of the kinds above.
using GroupCondition = RuleConditionGroup;
using FighterKindCondition = CategoryCondition;
using FighterCategoryFilter = CategoryCondition;

}  // namespace riposte
