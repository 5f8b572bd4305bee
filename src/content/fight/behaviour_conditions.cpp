/*
 * Creates condition records from XML and answers their tests. The factory matches the element
 * name, makes the class for that kind and lets Load fill the shared fields. Most kinds have no
 * test of their own: Test looks one up by kind in a process-wide table that InstallKindTest fills,
 * while kind 15 checks the context itself.
 */
#include "content/fight/behaviour_conditions.h"

#include <map>

#include "data/xml_utils.h"
#include "foundation/log.h"

namespace riposte {

namespace {
namespace bn = behaviour_condition_names;

std::map<int, BehaviourCondition::KindTest>& KindTests() {
  static std::map<int, BehaviourCondition::KindTest> tests;
  return tests;
}

// A condition of a kind whose test the fight installs.
class KindCondition : public BehaviourCondition {
 public:
  explicit KindCondition(int kind) : BehaviourCondition(kind) {}
};

}  // namespace

const std::array<std::string_view, 15>& BehaviourCondition::KindNames() { return bn::kKindNames; }

std::string_view BehaviourCondition::KindName(int kind) {
  // Kinds count from 1 while the array counts from 0, so 15 reads the last name; outside 1 to 15
  // the name is empty.
  if (kind < 1 || kind > 15) return {};
  return bn::kKindNames[static_cast<size_t>(kind - 1)];
}

void BehaviourCondition::Load(pugi::xml_node element) {
  id = element.attribute(bn::kId).value();
  type = element.attribute(bn::kType).value();
  text2 = element.attribute(bn::kText2).value();
  negate = XmlUtils::ParseBool(element.attribute(bn::kNegate), false);
  mode = XmlUtils::GetInt(element.attribute(bn::kMode), 0);
  // Runs last, so a subclass finds the common fields already filled.
  LoadOwn(element);
}

// Compares the kind and the common fields; what a subclass reads in LoadOwn plays no part here.
bool BehaviourCondition::operator==(const BehaviourCondition& other) const {
  return kind_ == other.kind_ && id == other.id && type == other.type && text2 == other.text2 &&
         negate == other.negate && mode == other.mode;
}

// A later test for the same kind replaces the earlier one, and an empty function removes it.
void BehaviourCondition::InstallKindTest(int kind, KindTest test) {
  if (test) {
    KindTests()[kind] = std::move(test);
  } else {
    KindTests().erase(kind);
  }
}

void BehaviourCondition::ClearKindTests() { KindTests().clear(); }

// A kind without an installed test answers false. The test receives the condition itself, so it
// can read the mode and the negate flag.
bool BehaviourCondition::Test(const BehaviourContext& context) const {
  auto it = KindTests().find(kind_);
  return it != KindTests().end() && it->second(*this, context);
}

StateCodeCondition::StateCodeCondition(pugi::xml_node element) : BehaviourCondition(1) {
  // Read here as well as in Load, so Check already works on a freshly made condition.
  id = element.attribute(bn::kId).value();
}

std::string_view StateCodeCondition::CodeText(int stateCode) {
  switch (stateCode) {
    case 1: return bn::kStateTexts[0];
    case 2: return bn::kStateTexts[1];
    case 3: return bn::kStateTexts[2];
    case 7: return bn::kStateTexts[3];
    default: return {};
  }
}

// Mode 0 wants the state's text to equal id and mode 1 wants it to differ; any other mode accepts
// both. A state code without a text counts as different.
bool StateCodeCondition::Check(int stateCode) const {
  const std::string_view text = CodeText(stateCode);
  const bool match = !text.empty() && id == text;
  return match ? mode != 1 : mode != 0;
}

bool DefinitionPresentCondition::Test(const BehaviourContext& context) const {
  bool found = false;
  // The whole list is walked, as the records' own scan does.
  for (const std::string& definitionId : context.definitionIds) found = found || definitionId == id;
  return found;
}

BehaviourConditionPtr BehaviourConditionFactory::Create(pugi::xml_node element) {
  const std::string_view name = element.name();
  // Kinds in the order their names are tried; 4, 5 and 8 have names but no class.
  static constexpr int kOrder[12] = {1, 2, 3, 10, 9, 12, 11, 6, 7, 13, 14, 15};
  for (int kind : kOrder) {
    // Kind 1 is matched by its own element constant instead of the name table.
    const std::string_view expected = kind == 1 ? std::string_view(bn::kStateCodeElement)
                                                : BehaviourCondition::KindName(kind);
    if (name != expected) continue;
    if (kind == 1) return std::make_shared<StateCodeCondition>(element);
    if (kind == 15) return std::make_shared<DefinitionPresentCondition>();
    return std::make_shared<KindCondition>(kind);
  }
  Log::ErrorFormat("Behaviour condition not known: <{0}>", name);
  return nullptr;
}

std::vector<BehaviourConditionPtr> BehaviourConditionFactory::ReadList(pugi::xml_node section) {
  std::vector<BehaviourConditionPtr> list;
  for (pugi::xml_node child : section.children()) {
    if (child.type() != pugi::node_element) continue;
    // Counts accepted conditions only, so unknown elements do not use up the limit.
    if (list.size() >= kMaxConditions) {
      Log::ErrorFormat("More than {0} behaviour conditions; the rest is ignored", kMaxConditions);
      break;
    }
    BehaviourConditionPtr condition = Create(child);
    if (!condition) continue;
    // Create only picks the class; the common fields are filled here.
    condition->Load(child);
    list.push_back(std::move(condition));
  }
  return list;
}

}  // namespace riposte
