#pragma once
// The condition records of the behaviour definitions: one per child element of a condition
// section, picked by element name, each a kind code 1 to 15 tested against the behaviour's
// context and inverted by its negate flag. Kind 1 tests the subject's state code, kind 15 its
// definition records; the tests of the other kinds are the fight's, installed per kind (none
// installed: the condition does not hold). Main thread.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

// What a behaviour condition is tested against: the subject's state code and the ids of the
// definitions its records name.
struct BehaviourContext {
  int stateCode = 0;
  std::vector<std::string> definitionIds;
};

class BehaviourCondition {
 public:
  using KindTest = std::function<bool(const BehaviourCondition&, const BehaviourContext&)>;
  // Kinds 1 to 15 by index 0 to 14.
  static const std::array<std::string_view, 15>& KindNames();
  // The name of a kind, empty outside 1..15.
  static std::string_view KindName(int kind);

  explicit BehaviourCondition(int kind) : kind_(kind) {}
  virtual ~BehaviourCondition() = default;

  // The common texts, the negate flag and the mode, then the kind's own values.
  void Load(pugi::xml_node element);
  // The kind's test, inverted by the negate flag.
  bool Holds(const BehaviourContext& context) const { return Test(context) != negate; }

  int GetKind() const { return kind_; }
  bool operator==(const BehaviourCondition& other) const;

  std::string id;
  std::string type;
  std::string text2;
  bool negate = false;
  int mode = 0;
  int spare = 0;

  // The fight installs the tests of the kinds whose classes are its own; null removes one.
  static void InstallKindTest(int kind, KindTest test);
  static void ClearKindTests();

 protected:
  virtual void LoadOwn(pugi::xml_node element) { (void)element; }
  virtual bool Test(const BehaviourContext& context) const;

 private:
  int kind_;
};
using BehaviourConditionPtr = std::shared_ptr<BehaviourCondition>;

// Kind 1: the subject's state code is one of 1, 2, 3 or 7 and the id is the text of that code.
// A match holds unless the mode is 1; no match holds unless the mode is 0.
class StateCodeCondition : public BehaviourCondition {
 public:
  StateCodeCondition() : BehaviourCondition(1) {}
  explicit StateCodeCondition(pugi::xml_node element);
  bool Check(int stateCode) const;
  // The id text paired with a code, empty for codes without one.
  static std::string_view CodeText(int stateCode);

 protected:
  bool Test(const BehaviourContext& context) const override { return Check(context.stateCode); }
};

// Kind 15: some definition record of the subject names the id.
class DefinitionPresentCondition : public BehaviourCondition {
 public:
  DefinitionPresentCondition() : BehaviourCondition(15) {}

 protected:
  bool Test(const BehaviourContext& context) const override;
};

class BehaviourConditionFactory {
 public:
  // The condition class of the element's name (not yet loaded); an unknown name logs one line and
  // gives none.
  static BehaviourConditionPtr Create(pugi::xml_node element);
  // Create and Load for every element child; unknown ones are skipped. At most kMaxConditions.
  static std::vector<BehaviourConditionPtr> ReadList(pugi::xml_node section);
  static constexpr size_t kMaxConditions = 256;
};

namespace behaviour_condition_names {
inline constexpr std::array<std::string_view, 15> kKindNames = {
    "state",  "health", "distance", "facing", "airborne", "meter", "timer", "blocking",
    "moving", "range",  "combo",    "guard",  "round",    "stamina", "definition"};
// The kind-1 element has a word of its own.
inline constexpr const char* kStateCodeElement = "stateCode";
inline constexpr const char* kId = "id";
inline constexpr const char* kType = "type";
inline constexpr const char* kText2 = "text";
inline constexpr const char* kNegate = "not";
inline constexpr const char* kMode = "mode";
// The texts of state codes 1, 2, 3 and 7.
inline constexpr const char* kStateTexts[4] = {"idle", "attacking", "defending", "stunned"};
}  // namespace behaviour_condition_names

}  // namespace riposte
