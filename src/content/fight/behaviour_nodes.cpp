/*
 * Builds the tree of behaviour nodes from XML and tests it against a fighter's state. Create turns
 * an element name into a code, asks a registered factory first and falls back to the built-in
 * classes; ReadChildren then calls Load on each node for its side and inversion. A test runs down
 * through the groups, and each group combines its children's answers before applying its own
 * inversion. Factories and the debug switch are shared by the whole process, so they must be set
 * before the nodes they affect are read.
 */
#include "content/fight/behaviour_nodes.h"

#include <algorithm>
#include <map>

#include "content/fight/definition_names.h"
#include "content/fight/fight_records.h"
#include "content/fight/rule_name_tables.h"
#include "content/internal/fight/side_word.h"
#include "data/xml_ext.h"
#include "data/xml_first_match.h"
#include "content/moves/move_parts.h"
#include "foundation/log.h"

namespace riposte {
namespace n = fight_names;

namespace {

std::map<int, MoveComponent::Factory>& Registered() {
  static std::map<int, MoveComponent::Factory> slots;
  return slots;
}

bool& DebugSwitch() {
  static bool on = false;
  return on;
}

// Gives the place of the word counted from `first`, or 0 when it is not listed; with first 4, the
// second word gives 5.
template <size_t N>
int WordCode(std::string_view word, const std::array<std::string_view, N>& words, int first) {
  for (size_t i = 0; i < N; ++i) {
    if (word == words[i]) return first + static_cast<int>(i);
  }
  return 0;
}

}  // namespace

void MoveComponent::RegisterSlot(int code, Factory factory) {
  // A second factory for the same code replaces the first.
  Registered()[code] = std::move(factory);
}

void MoveComponent::ClearSlots() { Registered().clear(); }

std::shared_ptr<MoveComponent> MoveComponent::Create(pugi::xml_node element) {
  const int code = RuleNameTables::NodeCode(element.name());
  if (auto it = Registered().find(code); it != Registered().end()) {
    // A registered factory may decline by returning null, and the built-in class for the code is
    // then tried.
    if (auto node = it->second(element)) return node;
  }
  switch (code) {
    case 4: return std::make_shared<StateSetNode>(element);
    case 8: {
      // Composites nest through the document; a bound keeps a hostile file off the stack.
      static int depth = 0;
      // Counts only open composites, not other nodes. Since it is static, each level of the
      // recursion through ReadChildren sees the same count.
      if (depth >= kMaxNodeDepth) {
        Log::Error("Behaviour nodes nested too deep at " + std::string(element.name()));
        return nullptr;
      }
      ++depth;
      List children;
      // The children are read before the group exists, because its constructor takes the finished
      // list.
      ReadChildren(children, element);
      --depth;
      return std::make_shared<ComponentGroup>(element, std::move(children));
    }
    case 6: return std::make_shared<QuestFlagCondition>(element);
    case NameListCondition::kKind: return std::make_shared<NameListCondition>(element);
    case ConsoleCondition::kKind: return std::make_shared<ConsoleCondition>();
    case 9: return std::make_shared<ModeNameNode>(element);
    case 11: return std::make_shared<ValueBandNode>(element);
    case 12: return std::make_shared<PairCodeNode>(element);
    case 13: return std::make_shared<EntryCondition>(element);
    case 14: return std::make_shared<ModeRangeNode>(element);
    case 16: return std::make_shared<NameTestNode>(element);
    case 18: return std::make_shared<NamedCodeNode>(element);
    case 20: return std::make_shared<NameTextNode>(element);
    case 21: {
      std::unique_ptr<TriggerEntry> trigger = TriggerEntry::Create(element);
      if (!trigger) return nullptr;  // the trigger factory logged it
      // Loads the trigger's own fields; the node's side and inversion come later, when
      // ReadChildren calls Load on the node.
      trigger->Load(element);
      return std::make_shared<TriggerNode>(std::move(trigger));
    }
    case 22: return std::make_shared<LoaderDataNode>(element);
    case 23: return std::make_shared<EnumValueNode>(element);
    case 24: return std::make_shared<FlagNode>(element);
    case LinkedFighterComponent::kCode: return std::make_shared<LinkedFighterComponent>(element);
    case 1: return std::make_shared<MoveInputDefinition>(element);
    // Both codes make the same class, which carries its own kCode and not the code found here.
    case 3:
    case 10: return std::make_shared<ListCondition>(element);
    default:
      // A code in 1 to 24 that has no case above still becomes a node, so it keeps its place in
      // the tree.
      if (code >= 1 && code <= 24) return std::make_shared<PlainNode>(code);
      Log::Error("Behaviour node not known: " + std::string(element.name()));
      return nullptr;
  }
}

// Replaces the list's content. Children that cannot be made are left out, and the others keep
// their document order.
void MoveComponent::ReadChildren(List& list, pugi::xml_node element) {
  list.clear();
  for (pugi::xml_node child : element.children()) {
    if (child.type() != pugi::node_element) continue;
    std::shared_ptr<MoveComponent> node = Create(child);
    if (!node) continue;
    node->Load(child);
    list.push_back(std::move(node));
  }
}

void MoveComponent::Load(pugi::xml_node element) {
  LoadBase(element);
  // Runs after the base fields, so an override can rely on the side and inversion.
  OnLoaded();
}

namespace {

// Every node's side and inversion, found in one walk over its attributes.
constexpr xml_first_match::Names<2> kBaseAttributes({n::kSide, n::kInvert});

}  // namespace

void MoveComponent::LoadBase(pugi::xml_node element) {
  const auto own = xml_first_match::Attributes(element, kBaseAttributes);
  const pugi::xml_attribute side = own[0];
  // A missing side attribute reads as the self word; an empty one goes to the parser as it is.
  side_ = SideWord::Parse(side ? std::string_view(side.value()) : n::kSelfWord);
  invert_ = XmlExt::GetBool(own[1], false);
}

// Lists a node before its descendants, and goes on below a node that matched.
void MoveComponent::Collect(int code, std::vector<const MoveComponent*>& out) const {
  if (code_ == code) out.push_back(this);
  if (const List* children = Children()) {
    for (const auto& child : *children) child->Collect(code, out);
  }
}

// Reached by nodes that do not override it; false is returned without applying the inversion.
bool MoveComponent::Test(const AiContext&) const {
  Log::Error("Behaviour node without a test, code " + std::to_string(code_));
  return false;
}

// The default ignores the move and tests the fighter's own state.
bool MoveComponent::TestFighter(ConditionFighter& fighter, const MoveData&) const {
  return Test(fighter.GetState());
}

ConditionFighter* MoveComponent::Resolve(ConditionFighter& fighter, int role) const {
  return fighter.GetRelated(role);
}

// Appends to `out` and returns how many were added, nested ones included: a match holding two
// matching children adds 3. `out` must not be the list being walked, since appending could move
// its elements.
int MoveComponent::CollectKind(const List& list, int kind, List& out) {
  int added = 0;
  for (const auto& component : list) {
    if (!component) continue;
    if (component->GetKind() == kind) {
      out.push_back(component);
      ++added;
    }
    if (const List* children = component->Children()) added += CollectKind(*children, kind, out);
  }
  return added;
}

// Mode 1 stops at the first true child and mode 0 at the first false one. With no children, mode 0
// gives true and mode 1 false.
bool ComponentGroup::EvaluateChildren(const AiContext& state, ConditionFighter* fighter,
                                      const TriggerEntry* link) const {
  for (const auto& child : children_) {
    bool result = false;
    // Kind 21 is tested on the fighter its role names; if there is none, the result stays false.
    // Without a fighter it is tested on the given state like the rest.
    if (child->GetKind() == 21 && fighter != nullptr) {
      if (ConditionFighter* related = child->Resolve(*fighter, child->GetRole())) {
        FighterState& own = related->GetState();
        if (link != nullptr) own.TieLink(link);
        result = child->Test(own);
      }
    } else {
      // A nested group also comes through here, and its Test passes no fighter on to its own
      // children.
      result = child->Test(state);
    }
    if (mode_ == 1 && result) return true;
    if (mode_ == 0 && !result) return false;
  }
  return mode_ == 0;
}

LinkedFighterComponent::LinkedFighterComponent(pugi::xml_node element)
    : MoveComponent(kCode),
      fighterReference(element.attribute(n::kLinkedFighter).value()),
      x(XmlUtils::GetFloat(element.attribute(n::kLinkedX), 0.0f)),
      y(XmlUtils::GetFloat(element.attribute(n::kLinkedY), 0.0f)),
      name(element.attribute(n::kLinkedName).value()),
      disabled(XmlUtils::ParseBool(element.attribute(n::kLinkedDisabled), false)) {}

// Only the "any" word gives mode 1; a missing or unknown word means that all children must hold.
ComponentGroup::ComponentGroup(pugi::xml_node element, List children)
    : ComponentGroup(std::move(children),
                     std::string_view(element.attribute(n::kMode).value()) == n::kGroupAnyWord ? 1 : 0) {}

bool ComponentGroup::Test(const AiContext& context) const {
  // The inversion applies to the combined answer, not to the single children.
  return EvaluateChildren(context, nullptr, nullptr) != GetNegate();
}

bool ComponentGroup::EvaluateFor(FighterState& state, ConditionFighter* fighter,
                                 const TriggerEntry* link) const {
  return EvaluateChildren(state, fighter, link) != GetNegate();
}

StateSetNode::StateSetNode(pugi::xml_node element) : MoveComponent(4) {
  for (pugi::xml_node child : element.children()) {
    if (child.type() != pugi::node_element) continue;
    const int state = RuleNameTables::Lookup(0, child.attribute(n::kType).value());
    // The word picks the set: the first list word fills `second`, the second fills `first` and the
    // third fills `third`. Other words drop the state.
    const std::string_view list = child.attribute(n::kListSelect).value();
    if (list == n::kStateListWords[0]) sets.second.push_back(state);
    else if (list == n::kStateListWords[1]) sets.first.push_back(state);
    else if (list == n::kStateListWords[2]) sets.third.push_back(state);
  }
  // Copied once the sets are full; the copy differs only in its value, -1.
  prepared = sets;
  prepared.value = -1;
}

// The lists must agree in order and in repeated entries, and the value must match too; the result
// is 1 or 0.
int MoveSetTest::Compare(const StateSets& a, const StateSets& b) {
  return a.first == b.first && a.second == b.second && a.third == b.third && a.value == b.value ? 1 : 0;
}

bool MoveSetTest::TestMoveSet(const StateSetNode& condition, const StateSets& moveSet, bool flag) {
  // With the flag off the sets are not compared and count as matching, so the answer depends on
  // the inversion alone.
  const int r = flag ? Compare(condition.sets, moveSet) : 1;
  return (r == 1) != condition.GetNegate();
}

bool MoveSetTest::TestCurrentMove(const StateSetNode& condition, const MoveSetStatus& status) {
  const StateSets& chosen =
      status.currentMoveFlagged || status.counter > 0 ? condition.sets : condition.prepared;
  if (status.currentMoveSet == nullptr) return !condition.GetNegate();
  return (Compare(chosen, *status.currentMoveSet) == 1) != condition.GetNegate();
}

ModeNameNode::ModeNameNode(pugi::xml_node element) : MoveComponent(9) {
  name = element.attribute(n::kName).value();
  const pugi::xml_attribute m = element.attribute(n::kMode);
  // Mode words count from 4; a missing or unknown word leaves 0.
  mode = m ? WordCode(m.value(), n::kNodeModeWords, 4) : 0;
}

ValueBandNode::ValueBandNode(pugi::xml_node element) : MoveComponent(11) {
  lower = XmlExt::GetFloat(element, n::kLower, -1.0f);
  upper = XmlExt::GetFloat(element, n::kUpper, -1.0f);
}

// Both ends are included and -1 switches an end off: lower 2 with upper -1 accepts 2 and 50 but
// not 1.
bool ValueBandNode::Test(const AiContext& context) const {
  const float x = static_cast<float>(context.TestedValue());
  bool inside = true;
  if (lower != -1.0f && lower > x) inside = false;
  if (inside && upper != -1.0f && upper < x) inside = false;
  return inside != GetInvert();
}

EnumValueNode::EnumValueNode(pugi::xml_node element) : MoveComponent(23) {
  // Codes count from 1, which leaves 0 to mark an unknown word.
  value = WordCode(element.attribute(n::kValue).value(), n::kStateCodeWords, 1);
  if (value == 0) Log::Error("Node value not known in " + std::string(element.name()));
}

bool EnumValueNode::Test(const AiContext& context) const {
  return (context.StateCode() == value) != GetInvert();
}

// Each attribute is reduced to 1 or 2 for its own pair of words, or 0 for anything else.
PairCodeNode::PairCodeNode(pugi::xml_node element) : MoveComponent(12) {
  const std::string_view a = element.attribute(n::kName).value();
  firstCode = a == n::kPairWordA ? 1 : a == n::kPairWordB ? 2 : 0;
  const std::string_view b = element.attribute(n::kType).value();
  secondCode = b == n::kPairWordC ? 1 : b == n::kPairWordD ? 2 : 0;
}

EntryCondition::EntryCondition(pugi::xml_node element) : MoveComponent(13) {
  textA = element.attribute(n::kType).value();
  textB = element.attribute(n::kNodeSecond).value();
  textC = element.attribute(n::kName).value();
}

bool EntryCondition::Test(const AiContext& context) const {
  // Only a FighterState carries entries; with another context, or no entry list, nothing is found.
  const auto* state = dynamic_cast<const FighterState*>(&context);
  bool found = false;
  if (state != nullptr && state->entries != nullptr) {
    for (const StateEntry& entry : *state->entries) {
      // An empty text accepts anything, and the texts that are set must all fit the same entry.
      // The order is crossed: textA is held against `second`, textB against `third` and textC
      // against `first`.
      if ((textA.empty() || entry.second == textA) && (textB.empty() || entry.third == textB) &&
          (textC.empty() || entry.first == textC)) {
        found = true;
        break;
      }
    }
  }
  return found != GetNegate();
}

// Read in the constructor, so it affects only nodes made afterwards, and only in builds without
// NDEBUG.
void ModeRangeNode::SetDebugSwitch(bool on) { DebugSwitch() = on; }

ModeRangeNode::ModeRangeNode(pugi::xml_node element) : MoveComponent(14) {
  const std::string_view word = element.attribute(n::kType).value();
  if (word == n::kRangeWordF) {
    mode = 1;
  } else if (word != n::kRangeWordE) {
    // An unknown word is reported, and the node keeps its default mode.
    Log::Error("Range node mode not known: " + std::string(word));
  }
  lower = XmlExt::GetInt(element, n::kLower, 0);
  upper = XmlExt::GetInt(element, n::kUpper, 2147483647);
#ifndef NDEBUG
  // Removes the lower limit whatever the element says; the upper one stays.
  if (DebugSwitch()) lower = 0;
#endif
}

NameTestNode::NameTestNode(pugi::xml_node element) : MoveComponent(16) {
  name = element.attribute(n::kName).value();
}

bool NameTestNode::Test(const AiContext& context) const {
  // An empty name accepts each current name, so with inversion it accepts none.
  return (name.empty() || name == context.CurrentName()) != GetInvert();
}

NamedCodeNode::NamedCodeNode(pugi::xml_node element) : MoveComponent(18) {
  name = element.attribute(n::kName).value();
  // An unlisted name gives code 0 without a message, and the test then holds only for state code
  // 0, before inversion.
  code = WordCode(name, n::kStateCodeWords, 1);
}

bool NamedCodeNode::Test(const AiContext& context) const {
  return (context.StateCode() == code) != GetInvert();
}

NameTextNode::NameTextNode(pugi::xml_node element) : MoveComponent(20) {
  name = element.attribute(n::kName).value();
  secondText = element.attribute(n::kNodeSecond).value();
}

bool TriggerNode::Test(const AiContext& context) const {
  const TriggerEntry* current = context.CurrentTrigger();
  // Without a current trigger the answer is "not equal", which an inverted node turns into true.
  const bool equal = current != nullptr && trigger->Equals(*current);
  return equal != GetInvert();
}

NameListCondition::NameListCondition(pugi::xml_node element)
    : MoveComponent(kKind), Name(element.attribute(n::kName).value()) {}

namespace {
// A null list holds nothing, and null entries are passed over.
bool ListHolds(const NamedEntryList* list, const std::string& name) {
  if (list == nullptr) return false;
  for (const auto& entry : *list) {
    if (entry && entry->Name == name) return true;
  }
  return false;
}
}  // namespace

bool NameListCondition::Test(const AiContext& context) const {
  const bool inFirst = ListHolds(context.FirstEntries(), Name);
  const bool inSecond = ListHolds(context.SecondEntries(), Name);
  // Role 2 asks the second list and role 5 needs the name in both; all other roles ask the first.
  bool answer = inFirst;
  if (GetRole() == 2) answer = inSecond;
  if (GetRole() == 5) answer = inFirst && inSecond;
  return answer != GetNegate();
}

bool ConsoleCondition::Test(const AiContext& context) const {
  // With no test set the answer is false before inversion.
  const bool answer = test ? test(context) : false;
  return answer != GetNegate();
}

LoaderDataNode::LoaderDataNode(pugi::xml_node element) : MoveComponent(22) {
  extra = std::make_shared<MoveFacingRule>(MoveFacingRule::Read(element));
}

bool LoaderDataNode::Test(const AiContext& context) const {
  // Without a facing rule the sign is taken as 1.
  const int sign = extra ? extra->Sign(context) : 1;
  bool answer = false;
  switch (GetRole()) {
    case 1: answer = sign == context.SideA(); break;
    case 2: answer = sign == context.SideB(); break;
    case 3: answer = sign == context.SideC(); break;
    default:
      Log::Error("Side condition with role " + std::to_string(GetRole()) + " compares with +1");
      answer = sign == 1;
  }
  return answer != GetNegate();
}

// Both ends of the facing rule get the same skeleton, anchor and opponent; ResetPoints undoes both
// together.
void LoaderDataNode::BindPoints(const AnchorSkeleton* skeleton, bool side_switch,
                                const AnchorNode* anchor, bool per_opponent,
                                const void* opponent) {
  if (!extra) return;
  extra->From.Bind(skeleton, side_switch, anchor, per_opponent, opponent);
  extra->To.Bind(skeleton, side_switch, anchor, per_opponent, opponent);
}

void LoaderDataNode::ResetPoints() {
  if (!extra) return;
  extra->From.ResetBindings();
  extra->To.ResetBindings();
}

// `mirrored` is built from `combo`, so `combo` must be declared first in the class.
MoveInputDefinition::MoveInputDefinition(pugi::xml_node element)
    : MoveComponent(kCode), combo(InputCombo::Read(element)), mirrored(InputCombo::Copy(combo)) {
  mirrored.Mirror(-1);
}

bool MoveInputDefinition::Test(const AiContext& context) const {
  const InputCombo* live = context.LiveInput();
  // Picks the combo for the way the fighter faces; without live input the answer is false.
  return live != nullptr && ForDirection(context.Facing()).IsPlayedBy(*live);
}

ListCondition::ListCondition(pugi::xml_node element) : MoveComponent(kCode) {
  // A missing or empty key makes the node compare a flag instead of searching a list.
  if (const pugi::xml_attribute k = element.attribute(n::kInputKey)) {
    key = k.value();
    keyIsSpecial = key == n::kSpecialInputKey;
  }
  flag = XmlExt::GetBool(element, n::kInputFlag, false);
}

bool ListCondition::Test(const AiContext& context) const {
  bool result = false;
  if (key.empty()) {
    result = SelectFlag(context) == flag;
  } else {
    const SituationTexts& list = SelectList(context);
    // Tried before the special key. It needs a first entry in the chosen list that also stands in
    // list 5, so an empty list fails.
    if (key == n::kFirstEntryKey) {
      result = !list.empty() && ListContains(list.front(), context.SituationList(5));
    } else if (keyIsSpecial) {
      // The special key asks for the opposite of a search: it holds when the chosen list has no
      // entries.
      result = list.empty();
    } else {
      result = ListContains(key, list);
    }
  }
  return result != GetNegate();
}

// Roles 1 to 4 pick their own list; any other is reported and reads list 1, so the caller always
// gets a list.
const SituationTexts& ListCondition::SelectList(const AiContext& context) const {
  const int type = GetRole();
  if (type >= 1 && type <= 4) return context.SituationList(type);
  Log::ErrorFormat("List condition of type {0} reads list 1", std::to_string(type));
  return context.SituationList(1);
}

// Flags exist for roles 1 to 3 only, one fewer than the lists, so role 4 is reported and reads
// flag 1.
bool ListCondition::SelectFlag(const AiContext& context) const {
  const int type = GetRole();
  if (type >= 1 && type <= 3) return context.SituationFlag(type);
  Log::ErrorFormat("List condition of type {0} reads flag 1", std::to_string(type));
  return context.SituationFlag(1);
}

bool ListCondition::ListContains(const std::string& text, const SituationTexts& list) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

// False when either list is empty; texts must be exactly equal.
bool ListCondition::ListsShareEntry(const SituationTexts& first, const SituationTexts& second) {
  return std::any_of(first.begin(), first.end(),
                     [&](const std::string& entry) { return ListContains(entry, second); });
}

FlagNode::FlagNode(pugi::xml_node element) : MoveComponent(24) {
  // A missing attribute reads as false.
  flag = XmlExt::GetBool(element, n::kFlag, false);
}

}  // namespace riposte
