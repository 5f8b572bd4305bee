#pragma once
// The behaviour nodes of the fight AI data: typed tests and settings read by element name,
// nesting through the composite node.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/config/input_combo.h"
#include "content/fight/fight_subject.h"
#include "content/fight/trigger_entry.h"
#include "content/moves/fighter_state.h"

namespace riposte {

class MoveFacingRule;
class MoveData;
class ConditionFighter;

// A typed piece of a move: a condition on a fighter state, an attack, a body-point test or a
// group of others. Role says which fighter it looks at (1 self, 2 opponent, 3 parent, 4 last
// child, 0 and 5 further words); Kind is fixed by the class; Negate inverts its test.
class MoveComponent {
 public:
  using Factory = std::function<std::shared_ptr<MoveComponent>(pugi::xml_node element)>;
  using List = std::vector<std::shared_ptr<MoveComponent>>;
  static constexpr int kMaxNodeDepth = 64;

  explicit MoveComponent(int code) : code_(code) {}
  virtual ~MoveComponent() = default;

  // The node of the element's name (unknown names give a trigger node), or null.
  static std::shared_ptr<MoveComponent> Create(pugi::xml_node element);
  // Empties the list, then one node per child element that makes one, each loaded.
  static void ReadChildren(List& list, pugi::xml_node element);
  // Constructors of the codes whose classes live above; until one is registered the code makes
  // a plain node.
  static void RegisterSlot(int code, Factory factory);
  static void ClearSlots();
  // Appends every component of the list of that kind, depth-first (a group before its
  // children); returns how many were appended.
  static int CollectKind(const List& list, int kind, List& out);

  // Role and negation, then OnLoaded.
  void Load(pugi::xml_node element);
  // Role and negation only.
  void LoadBase(pugi::xml_node element);
  bool Evaluate(const AiContext& context) const { return Test(context); }
  // Every node below this one (itself first) whose code is the given one.
  void Collect(int code, std::vector<const MoveComponent*>& out) const;

  // Runs at the end of loading.
  virtual void OnLoaded() {}
  // The test on a fighter state; the base logs and fails.
  virtual bool Test(const AiContext& context) const;
  // By default the test on the fighter's state.
  virtual bool TestFighter(ConditionFighter& fighter, const MoveData& move) const;
  // The fighter of the role, relative to the one asking.
  virtual ConditionFighter* Resolve(ConditionFighter& fighter, int role) const;
  virtual void SetRole(int role) { side_ = role; }
  // Point tests (kinds 2 and 22) bind their body point references to a fighter for a fight and
  // drop those bindings again; other components have none.
  virtual void BindPoints(const AnchorSkeleton* /*skeleton*/, bool /*side_switch*/,
                          const AnchorNode* /*anchor*/, bool /*per_opponent*/,
                          const void* /*opponent*/) {}
  virtual void ResetPoints() {}
  // Sets the role without any override running.
  void SetRolePlain(int role) { side_ = role; }

  int GetCode() const { return code_; }
  int GetKind() const { return code_; }
  int GetSide() const { return side_; }
  int GetRole() const { return side_; }
  bool GetInvert() const { return invert_; }
  bool GetNegate() const { return invert_; }
  void SetNegate(bool negate) { invert_ = negate; }
  virtual const List* Children() const { return nullptr; }

 private:
  int code_;
  int side_ = 1;
  bool invert_ = false;
};
using BehaviourNode = MoveComponent;
using FightCondition = MoveComponent;

class PlainNode : public MoveComponent {
 public:
  explicit PlainNode(int code) : MoveComponent(code) {}
};

struct StateSets {
  std::vector<int> first, second, third;
  int value = 0;
};

class StateSetNode : public MoveComponent {
 public:
  explicit StateSetNode(pugi::xml_node element);
  StateSets sets;
  StateSets prepared;
};

// What a move-set test reads of a fighter: whether its current move is flagged, a counter, and
// the current move's set record (none when the fighter has no current move).
struct MoveSetStatus {
  bool currentMoveFlagged = false;
  int counter = 0;
  const StateSets* currentMoveSet = nullptr;
};

// The two tests that compare move-code sets, for the state-set condition and a move filter.
class MoveSetTest {
 public:
  // 1 when the two records hold the same codes in each set and the same value, else 0.
  static int Compare(const StateSets& a, const StateSets& b);
  // Without the flag the set always passes; the condition's negation turns the result round.
  static bool TestMoveSet(const StateSetNode& condition, const StateSets& moveSet, bool flag);
  // The first record while the current move is flagged or the counter runs, else the prepared
  // one; a fighter without a current move passes unless the condition is negated.
  static bool TestCurrentMove(const StateSetNode& condition, const MoveSetStatus& status);
};

// Code 25: a fighter the move brings along, spawned beside its fighter from a definition of the
// fight data. Not a condition: it always holds. The controller prepares every linked fighter of
// a fighter's moves before the round (made and dropped at once), unless it is disabled.
class LinkedFighterComponent : public MoveComponent {
 public:
  static constexpr int kCode = 25;
  explicit LinkedFighterComponent(pugi::xml_node element);
  bool Test(const AiContext&) const override { return true; }
  bool TestFighter(ConditionFighter&, const MoveData&) const override { return true; }

  std::string fighterReference;
  float x = 0.0f;
  float y = 0.0f;
  std::string name;
  bool disabled = false;
};

// Kind 8: children that must all hold (mode 0) or of which one must hold (mode 1).
class ComponentGroup : public MoveComponent {
 public:
  explicit ComponentGroup(List children, int mode = 0)
      : MoveComponent(8), mode_(mode), children_(std::move(children)) {}
  // The reader's form: the children read beforehand, the mode from the element (any-word: 1).
  ComponentGroup(pugi::xml_node element, List children);
  const List* Children() const override { return &children_; }
  int GetMode() const { return mode_; }
  const List& GetChildren() const { return children_; }

  bool Test(const AiContext& context) const override;
  // With a fighter, kind-21 children test the state of the fighter their role resolves to.
  bool EvaluateFor(FighterState& state, ConditionFighter* fighter, const TriggerEntry* link) const;
  bool EvaluateChildren(const AiContext& state, ConditionFighter* fighter,
                        const TriggerEntry* link) const;

 private:
  int mode_ = 0;
  List children_;
};
using CompositeNode = ComponentGroup;

class ModeNameNode : public MoveComponent {
 public:
  explicit ModeNameNode(pugi::xml_node element);
  std::string name;
  int mode = 0;
};

class ValueBandNode : public MoveComponent {
 public:
  explicit ValueBandNode(pugi::xml_node element);
  float lower = -1.0f;
  float upper = -1.0f;

 public:
  bool Test(const AiContext& context) const override;
};

class EnumValueNode : public MoveComponent {
 public:
  explicit EnumValueNode(pugi::xml_node element);
  int value = 0;

 public:
  bool Test(const AiContext& context) const override;
};

class PairCodeNode : public MoveComponent {
 public:
  explicit PairCodeNode(pugi::xml_node element);
  int firstCode = 0;
  int secondCode = 0;
};

// Kind 13: true when the state's entry list holds an entry whose second text is TextA, third
// TextB and first TextC (empty texts match anything).
class EntryCondition : public MoveComponent {
 public:
  explicit EntryCondition(pugi::xml_node element);
  EntryCondition(std::string a, std::string b, std::string c)
      : MoveComponent(13), textA(std::move(a)), textB(std::move(b)), textC(std::move(c)) {}
  const std::string& GetTextA() const { return textA; }
  const std::string& GetTextB() const { return textB; }
  const std::string& GetTextC() const { return textC; }
  bool Test(const AiContext& context) const override;
  std::string textA, textB, textC;
};
using TextTripleNode = EntryCondition;

class ModeRangeNode : public MoveComponent {
 public:
  explicit ModeRangeNode(pugi::xml_node element);
  int mode = 0;
  int lower = 0;
  int upper = 2147483647;
  // The configuration's debug switch (debug builds only) opens the lower bound.
  static void SetDebugSwitch(bool on);
};

// Code 16: the name is empty or the context's current name.
class NameTestNode : public MoveComponent {
 public:
  explicit NameTestNode(pugi::xml_node element);
  std::string name;

 public:
  bool Test(const AiContext& context) const override;
};

class NamedCodeNode : public MoveComponent {
 public:
  explicit NamedCodeNode(pugi::xml_node element);
  const std::string& GetName() const { return name; }
  std::string name;
  int code = 0;

 public:
  bool Test(const AiContext& context) const override;
};

class NameTextNode : public MoveComponent {
 public:
  explicit NameTextNode(pugi::xml_node element);
  std::string name, secondText;
};

// Kind 15: the name is in the fighter's first entry list (role 2: the second list; role 5:
// both lists).
class NameListCondition : public MoveComponent {
 public:
  static constexpr int kKind = 15;
  explicit NameListCondition(pugi::xml_node element);
  explicit NameListCondition(std::string name) : MoveComponent(kKind), Name(std::move(name)) {}
  bool Test(const AiContext& context) const override;
  std::string Name;
};

// Kind 19: reads nothing; its test is the developer console's (false without one).
class ConsoleCondition : public MoveComponent {
 public:
  static constexpr int kKind = 19;
  using Hook = std::function<bool(const AiContext& context)>;
  ConsoleCondition() : MoveComponent(kKind) {}
  bool Test(const AiContext& context) const override;
  // The console's test; none: false.
  Hook test;
};

// Kind 21: the value under test (the trigger tied to the state) equals the node's typed value.
class TriggerNode : public MoveComponent {
 public:
  explicit TriggerNode(std::unique_ptr<TriggerEntry> trigger)
      : MoveComponent(21), trigger(std::move(trigger)) {}
  std::unique_ptr<TriggerEntry> trigger;

 public:
  bool Test(const AiContext& context) const override;
};
using ValueMatchCondition = TriggerNode;

// Kind 22: the sign of its facing rule compared with the fighter's side value of its role
// (1 SideA, 2 SideB, 3 SideC); another role logs and compares with +1.
class LoaderDataNode : public MoveComponent {
 public:
  explicit LoaderDataNode(pugi::xml_node element);
  bool Test(const AiContext& context) const override;
  void BindPoints(const AnchorSkeleton* skeleton, bool side_switch, const AnchorNode* anchor,
                  bool per_opponent, const void* opponent) override;
  void ResetPoints() override;
  void Bind(const AnchorSkeleton* skeleton, bool side_switch, const AnchorNode* anchor, bool per_opponent,
            const void* opponent) {
    BindPoints(skeleton, side_switch, anchor, per_opponent, opponent);
  }
  void ClearCache() { ResetPoints(); }
  // The side provider; its point references are bound per fight.
  std::shared_ptr<MoveFacingRule> extra;
};
using SideCondition = LoaderDataNode;

// Code 1: the input combination that starts a move, with its mirror for the other facing.
class MoveInputDefinition : public MoveComponent {
 public:
  static constexpr int kCode = 1;
  explicit MoveInputDefinition(pugi::xml_node element);
  const InputCombo& Combo() const { return combo; }
  const InputCombo& Mirrored() const { return mirrored; }
  // The combination for a facing (a negative direction takes the mirror).
  const InputCombo& ForDirection(int direction) const { return direction < 0 ? mirrored : combo; }
  // Holds while the player's inputs contain the combination for the tested facing and one of
  // its presses has started no move yet; never for a fighter nobody plays.
  bool Test(const AiContext& context) const override;
  InputCombo combo;
  InputCombo mirrored;
};

// Code 10 (and the code 3 that no element name gives): a text tested against a text list of the
// move selector's situation, or a flag of it when the text is empty. The role picks list 1..4 and
// flag 1..3. The first-entry word asks whether the list's first entry is in the fifth list; the
// empty-list word whether the list is empty; any other text whether the list holds it.
class ListCondition : public MoveComponent {
 public:
  static constexpr int kCode = 10;
  explicit ListCondition(pugi::xml_node element);
  const std::string& Key() const { return key; }
  bool KeyIsSpecial() const { return keyIsSpecial; }
  bool GetFlag() const { return flag; }

  bool Test(const AiContext& context) const override;
  // The list and the flag the role picks; another role is logged and picks the first.
  const SituationTexts& SelectList(const AiContext& context) const;
  bool SelectFlag(const AiContext& context) const;
  static bool ListContains(const std::string& text, const SituationTexts& list);
  static bool ListsShareEntry(const SituationTexts& first, const SituationTexts& second);

  std::string key;
  // The text is the empty-list word.
  bool keyIsSpecial = false;
  // The value the selected flag must have.
  bool flag = false;
};

class FlagNode : public MoveComponent {
 public:
  explicit FlagNode(pugi::xml_node element);
  bool GetFlag() const { return flag; }
  bool flag = false;
};

}  // namespace riposte
