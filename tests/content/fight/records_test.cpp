/*
 * Checks the records a fight is defined by: triggers, move events, behaviour nodes, anchors,
 * attack intervals, move orders and stat blocks. Most tests parse a short XML string, let a
 * factory choose the class from the element name, load the attributes and then query the result.
 * Small fakes play the subject, event target, skeleton or AI that a record is asked about. Tests
 * of behaviour nodes share a fixture that builds the rule name tables before each test and clears
 * them afterwards. The helper for attack intervals loads, sets the move length and completes, in
 * that order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "content/fight/attack_data.h"
#include "content/fight/behaviour_nodes.h"
#include "content/fight/body_anchor.h"
#include "content/fight/definition_names.h"
#include "content/fight/move_events.h"
#include "content/fight/move_order_entry.h"
#include "content/fight/rule_conditions.h"
#include "content/fight/rule_name_tables.h"
#include "content/internal/fight/stat_block.h"
#include "content/fight/trigger_entry.h"
#include "tests/content/fight/fight_fakes.h"

namespace riposte {
namespace {

using testing::FakeAi;
using testing::Xml;
namespace n = fight_names;

// ---- Triggers.

TEST(TriggerEntryTest, WordsMapThroughTheCodeTable) {
  // The empty word, the word none, a null pointer and an unknown word share the answer 0, so a
  // caller can't tell a missing trigger from a misspelt one by the code alone.
  EXPECT_EQ(TriggerEntry::CodeOf(""), 0);
  EXPECT_EQ(TriggerEntry::CodeOf("none"), 0);
  EXPECT_EQ(TriggerEntry::CodeOf(nullptr), 0);
  EXPECT_EQ(TriggerEntry::CodeOf("no such word"), 0);
  // A word's place in the table is not its code: index 2 gives 4 and index 13 gives 3. Reordering
  // the words without their codes would change what definitions mean.
  EXPECT_EQ(TriggerEntry::CodeOf(std::string(n::kTriggerWords[2]).c_str()), 4);
  EXPECT_EQ(TriggerEntry::CodeOf(std::string(n::kTriggerWords[13]).c_str()), 3);
  EXPECT_EQ(TriggerEntry::NameOf(0), n::kTriggerNone);
  // Codes run from 1 to 15, so 16 is the first one past the end and falls back to the same name as
  // 0.
  EXPECT_EQ(TriggerEntry::NameOf(16), n::kTriggerNone);
  std::set<int> codes;
  for (int code = 1; code <= 15; ++code) {
    const std::string word = TriggerEntry::NameOf(code);
    EXPECT_EQ(TriggerEntry::CodeOf(word.c_str()), code) << word;
    codes.insert(code);
  }
}

// Create picks a class by element name, and twelve of the fifteen coded words have one. The
// element for code 1 is spelled by its own constant, while the others take their trigger word.
TEST(TriggerEntryTest, FactoryKnowsTwelveElements) {
  struct Case {
    std::string element;
    int code;
  };
  const Case cases[] = {{std::string(n::kTriggerFirstElement), 1},
                        {TriggerEntry::NameOf(2), 2},  {TriggerEntry::NameOf(3), 3},
                        {TriggerEntry::NameOf(10), 10}, {TriggerEntry::NameOf(9), 9},
                        {TriggerEntry::NameOf(12), 12}, {TriggerEntry::NameOf(11), 11},
                        {TriggerEntry::NameOf(6), 6},  {TriggerEntry::NameOf(7), 7},
                        {TriggerEntry::NameOf(13), 13}, {TriggerEntry::NameOf(14), 14},
                        {TriggerEntry::NameOf(15), 15}};
  for (const Case& c : cases) {
    const std::string text = "<" + c.element + "/>";
    Xml xml(text.c_str());
    auto entry = TriggerEntry::Create(xml.root());
    ASSERT_TRUE(entry) << c.element;
    EXPECT_EQ(entry->GetCode(), c.code) << c.element;
  }
  // These three codes have a word that CodeOf understands but no element, so Create returns null
  // for them.
  for (int code : {4, 5, 8}) {
    const std::string text = "<" + TriggerEntry::NameOf(code) + "/>";
    Xml xml(text.c_str());
    EXPECT_FALSE(TriggerEntry::Create(xml.root())) << code;
  }
}

// Parses one trigger and loads it, or returns null when the factory does not know the element. The
// document ends with this call, so the tests use the entry after its element is gone.
std::unique_ptr<TriggerEntry> Trigger(const std::string& text) {
  Xml xml(text.c_str());
  auto entry = TriggerEntry::Create(xml.root());
  if (entry) entry->Load(xml.root());
  return entry;
}

// Equals is not symmetric: the receiver is the definition and the argument is what happened. The
// values attribute is split at the bar, so 'x|y' accepts y but not z, and the name has to agree
// too. A receiver with neither attribute accepts B with y, but still refuses an entry of another
// code.
TEST(TriggerEntryTest, NamedValueEntriesMatchByNameAndValuePieces) {
  const std::string named = TriggerEntry::NameOf(6);
  auto wanted = Trigger("<" + named + " name='A' values='x|y'/>");
  auto any = Trigger("<" + named + "/>");
  auto a_y = Trigger("<" + named + " name='A' values='y'/>");
  auto b_y = Trigger("<" + named + " name='B' values='y'/>");
  auto a_z = Trigger("<" + named + " name='A' values='z'/>");
  auto other_kind = Trigger("<" + TriggerEntry::NameOf(7) + "/>");
  EXPECT_TRUE(wanted->Equals(*a_y));
  EXPECT_FALSE(wanted->Equals(*b_y));
  EXPECT_FALSE(wanted->Equals(*a_z));
  EXPECT_TRUE(any->Equals(*b_y));
  EXPECT_FALSE(any->Equals(*other_kind));
  EXPECT_FALSE(other_kind->MatchesNamedValue(*other_kind));
}

// Hands out a pointer to its own list, so a change to the list shows up in later comparisons. The
// intervals are borrowed and have to outlive the subject.
class IntervalSubject : public TriggerSubject {
 public:
  const std::vector<const AttackInterval*>* Intervals() const override { return &list; }
  std::vector<const AttackInterval*> list;
};

// Codes 11 and 12 are served by the same kind of record, yet an entry of one never equals an entry
// of the other, even when name, type and subject agree.
TEST(AttackIntervalTriggerTest, KindsNeverCrossAndTypesFilter) {
  Xml xml("<i name='jab'/>");
  AttackInterval attack(4), dodge(6);
  attack.Load(xml.root());
  attack.Complete();
  IntervalSubject subject;
  // The interval of code 6 comes first and has no name loaded, so a match on 'jab' has to search
  // past it instead of testing only the front of the list.
  subject.list = {&dodge, &attack};
  const std::string w11 = TriggerEntry::NameOf(11), w12 = TriggerEntry::NameOf(12);
  auto fired11 = Trigger("<" + w11 + "/>");
  auto fired12 = Trigger("<" + w12 + "/>");
  fired11->subject = &subject;
  fired12->subject = &subject;
  auto wants11 = Trigger("<" + w11 + " name='jab' values='attack'/>");
  auto wants12 = Trigger("<" + w12 + " name='jab' values='attack'/>");
  EXPECT_TRUE(wants11->Equals(*fired11));
  EXPECT_FALSE(wants12->Equals(*fired11));
  EXPECT_FALSE(wants11->Equals(*fired12));
  EXPECT_TRUE(wants12->Equals(*fired12));
  auto wrong_type = Trigger("<" + w11 + " name='jab' values='guard'/>");
  EXPECT_FALSE(wrong_type->Equals(*fired11));
  // The word armour gives no type code: it loads as 0, unlike attack and guard, which filter
  // above.
  auto fourth_word = Trigger("<" + w11 + " values='armour'/>");
  EXPECT_EQ(static_cast<AttackIntervalTrigger&>(*fourth_word).GetTypeCode(), 0);
  // The fired entry holds the subject and not a snapshot, so clearing the list now changes its
  // later comparisons. With no intervals even an entry without name or type fails, and invert
  // turns that failure into a match.
  subject.list.clear();
  EXPECT_FALSE(Trigger("<" + w11 + "/>")->Equals(*fired11));
  EXPECT_TRUE(Trigger("<" + w11 + " invert='true'/>")->Equals(*fired11));
}

// Supplies the tags for the fired side of the comparison; the wanted tag comes from the name
// attribute of the definition.
struct TagSubject : riposte::TriggerSubject {
  const std::vector<std::string>* Tags() const override { return &tags; }
  std::vector<std::string> tags;
};

TEST(TagTriggerTest, MatchesWhenTheSubjectCarriesTheTag) {
  const std::string w10 = TriggerEntry::NameOf(10);
  TagSubject subject;
  subject.tags = {"boss", "flying"};
  auto fired = Trigger("<" + w10 + "/>");
  fired->subject = &subject;
  struct Case {
    std::string element;
    bool want;
  };
  const Case cases[] = {
      {"<" + w10 + " name='flying'/>", true},
      {"<" + w10 + " name='Flying'/>", false},  // ordinal comparison
      {"<" + w10 + " name='ghost'/>", false},
      {"<" + w10 + " name='ghost' invert='true'/>", true},
      {"<" + w10 + " name='boss' invert='true'/>", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Trigger(c.element)->Equals(*fired), c.want) << c.element;
  // A fired record without tags, or of another class, never carries the tag.
  auto bare = Trigger("<" + w10 + "/>");
  EXPECT_FALSE(Trigger("<" + w10 + " name='boss'/>")->Equals(*bare));
  // This record has code 10 and a subject that carries boss, so neither can explain the refusal:
  // Equals also looks at the class of the fired record.
  riposte::TriggerEntry plain(10);
  plain.subject = &subject;
  EXPECT_FALSE(Trigger("<" + w10 + " name='boss'/>")->Equals(plain));
}

// ---- Move events.

std::shared_ptr<MoveEvent> RecordsEvent(const char* text) {
  // The document is destroyed on return, so an event must not depend on its element after Create.
  // An unknown element gives a null pointer.
  Xml xml(text);
  return MoveEvent::Create(xml.root());
}

TEST(MoveEventTest, SlotTableRoundTripsToKindCodes) {
  // The element names and the codes are parallel tables. Creating an event from the name in a slot
  // must give the code in the same slot, so an insertion into one table alone breaks this test.
  for (size_t slot = 0; slot < n::kEventElements.size(); ++slot) {
    const std::string text = "<" + std::string(n::kEventElements[slot]) + " frame='1'/>";
    auto event = RecordsEvent(text.c_str());
    ASSERT_TRUE(event) << text;
    EXPECT_EQ(event->GetKind(), n::kEventCodes[slot]) << text;
  }
  EXPECT_FALSE(RecordsEvent("<nonsense frame='1'/>"));
}

TEST(MoveEventTest, TimingIsAFrameOrATrigger) {
  const std::string hit = TriggerEntry::NameOf(1);
  // When both attributes are present the frame wins and the trigger is dropped. Frame 0 is a real
  // frame, so the choice depends on the attribute being there and not on its value being non-zero.
  auto both = RecordsEvent(("<signal frame='0' on='" + hit + "'/>").c_str());
  EXPECT_TRUE(both->IsAtFrame(0));
  EXPECT_FALSE(both->IsOnTrigger(1));
  auto on_hit = RecordsEvent(("<signal on='" + hit + "'/>").c_str());
  EXPECT_TRUE(on_hit->IsOnTrigger(1));
  EXPECT_FALSE(on_hit->IsAtFrame(0));
  auto neither = RecordsEvent("<signal/>");
  // With neither attribute the event waits on trigger code 0, the code for no trigger. An absent
  // side loads as 1, whereas an unknown side word loads as 0.
  EXPECT_TRUE(neither->IsOnTrigger(0));
  EXPECT_EQ(neither->GetSide(), 1);
  EXPECT_EQ(RecordsEvent("<signal side='nobody'/>")->GetSide(), 0);
}

TEST(MoveEventTest, TheKindElevenRecordHasItsSubRecordAndTheBaseFields) {
  auto event =
      std::dynamic_pointer_cast<MoveRecordEvent>(RecordsEvent("<move frame='3' side='other'/>"));
  ASSERT_TRUE(event);
  EXPECT_EQ(event->GetKind(), 11);
  EXPECT_TRUE(event->GetDetail());
  EXPECT_TRUE(event->IsAtFrame(3));
  // The side is compared with that of a signal carrying the same word, so the test pins that both
  // read this base field alike without fixing the number.
  EXPECT_EQ(event->GetSide(), RecordsEvent("<signal side='other'/>")->GetSide());
  struct Case {
    const char* xml;
    int value;
    float amount;
  };
  // Absent attributes and text that is not a number both give zero, while a negative value is kept
  // as it is.
  const Case cases[] = {
      {"<move/>", 0, 0.0f},
      {"<move effectValue='3' effectAmount='0.25'/>", 3, 0.25f},
      {"<move effectValue='-2'/>", -2, 0.0f},
      {"<move effectValue='x' effectAmount='y'/>", 0, 0.0f},
  };
  for (const Case& c : cases) {
    auto presentation = std::dynamic_pointer_cast<PresentationEffectDef>(RecordsEvent(c.xml));
    ASSERT_TRUE(presentation) << c.xml;
    EXPECT_EQ(presentation->GetPresentation().Value, c.value) << c.xml;
    EXPECT_EQ(presentation->GetPresentation().Amount, c.amount) << c.xml;
  }
}

TEST(MoveEventTest, SpawnKeysCountOnAcrossLoads) {
  auto first = std::static_pointer_cast<SpawnEvent>(
      RecordsEvent("<spawn frame='1'><a object='x'/></spawn>"));
  auto second = std::static_pointer_cast<SpawnEvent>(RecordsEvent("<spawn frame='1'/>"));
  // The key comes from a counter that keeps running between loads, and other tests may already
  // have advanced it. Only the step of one is therefore checked, never an absolute key.
  EXPECT_EQ(std::stoi(second->GetKey()), std::stoi(first->GetKey()) + 1);
  ASSERT_EQ(first->GetParts().size(), 1u);
  EXPECT_EQ(first->GetParts()[0].object, "x");
}

// A missing filter accepts any text, while a present one has to equal it.
TEST(MoveEventTest, FilteredAndSpriteDefaults) {
  auto open = std::static_pointer_cast<FilteredEvent>(RecordsEvent("<filtered frame='1'/>"));
  EXPECT_TRUE(open->Matches("anything"));
  auto only_x =
      std::static_pointer_cast<FilteredEvent>(RecordsEvent("<filtered frame='1' filter='x'/>"));
  EXPECT_TRUE(only_x->Matches("x"));
  EXPECT_FALSE(only_x->Matches("y"));
  auto sprite = std::static_pointer_cast<SpriteEvent>(RecordsEvent("<sprite frame='1'/>"));
  // The defaults keep the drawn size unchanged, since a scale of 0 would make the sprite vanish.
  // The anchor number starts at -1, which keeps it apart from an index of 0.
  EXPECT_EQ(sprite->scaleX, 1.0f);
  EXPECT_EQ(sprite->scaleY, 1.0f);
  EXPECT_EQ(sprite->anchorNumber, -1);
}

// Records what events do to it. The signal callback stores the current fighter as seen during the
// call, because that value is gone once Apply returns.
class RecordsRecordingTarget : public EventTarget {
 public:
  std::string DefinitionText() const override { return text; }
  void PlaySound(const std::string& name) override { played.push_back(name); }
  void OnNamedSignal(MoveEvent& event) override { current = event.GetCurrentFighter(); }
  std::string text;
  std::vector<std::string> played;
  EventTarget* current = nullptr;
};

TEST(MoveEventTest, SoundPlaysForItsFilterAndSignalsSetTheCurrentFighter) {
  RecordsRecordingTarget heavy, light;
  heavy.text = "heavy";
  auto filtered = RecordsEvent("<sound frame='1' filter='heavy'><c name='a'/></sound>");
  // The filter is compared with the target's definition text, so the same event stays silent for
  // light and plays 'a' for heavy.
  filtered->Apply(light);
  filtered->Apply(heavy);
  EXPECT_TRUE(light.played.empty());
  EXPECT_EQ(heavy.played, std::vector<std::string>{"a"});
  // Without a filter the sound applies to any target, but there is no child to name a sound, so
  // nothing is played.
  RecordsEvent("<sound frame='1'/>")->Apply(light);
  EXPECT_TRUE(light.played.empty());
  auto signal = RecordsEvent("<signal frame='1' name='go'/>");
  signal->Apply(heavy);
  // Apply sets the current fighter before the callback and clears it before returning. The
  // callback saw heavy, and afterwards the event holds null, so it keeps no pointer to a target
  // that may be destroyed.
  EXPECT_EQ(heavy.current, &heavy);
  EXPECT_EQ(signal->GetCurrentFighter(), nullptr);
}

// ---- Behaviour nodes.

class NodesTest : public ::testing::Test {
 protected:
  // The tables are static state shared by the whole program. Building and clearing them around
  // each test keeps one test's tables from leaking into the next.
  void SetUp() override { RuleNameTables::Build(); }
  void TearDown() override { RuleNameTables::Clear(); }
  static std::shared_ptr<MoveComponent> Node(const char* text) {
    Xml xml(text);
    auto node = MoveComponent::Create(xml.root());
    // Create only chooses the class; the attributes and children are read by LoadBase. Create may
    // return null, hence the check.
    if (node) node->LoadBase(xml.root());
    return node;
  }
};

TEST_F(NodesTest, NodeTableRoundTripsAndUnknownNamesGiveTriggerNodes) {
  for (size_t i = 0; i < n::kNodeElements.size(); ++i) {
    EXPECT_EQ(RuleNameTables::NodeCode(n::kNodeElements[i]), n::kNodeCodes[i]);
    const std::string text = "<" + std::string(n::kNodeElements[i]) + "/>";
    auto node = Node(text.c_str());
    ASSERT_TRUE(node) << text;
    EXPECT_EQ(node->GetCode(), n::kNodeCodes[i]) << text;
  }
  // Code 21 serves for any name outside the node table, trigger words included. Create then tries
  // the element as a trigger: a known trigger word becomes a node of code 21, and a name that is
  // neither gives null.
  EXPECT_EQ(RuleNameTables::NodeCode("nonsense"), 21);
  auto trigger = Node(("<" + TriggerEntry::NameOf(2) + "/>").c_str());
  ASSERT_TRUE(trigger);
  EXPECT_EQ(trigger->GetCode(), 21);
  EXPECT_FALSE(Node("<nonsense/>"));
}

TEST_F(NodesTest, DefaultsAndTests) {
  // Missing bounds give the range from 0 to the largest int, so an empty range element leaves the
  // upper end open.
  auto range = std::static_pointer_cast<ModeRangeNode>(Node("<range/>"));
  EXPECT_EQ(range->lower, 0);
  EXPECT_EQ(range->upper, 2147483647);
  // An unknown state name is not an error here: it loads code 0, which holds for the fresh AI and
  // fails once its state is 3.
  auto unknown = std::static_pointer_cast<NamedCodeNode>(Node("<state_code name='nope'/>"));
  EXPECT_EQ(unknown->code, 0);
  FakeAi ai;
  EXPECT_TRUE(unknown->Evaluate(ai));
  ai.state = 3;
  EXPECT_FALSE(unknown->Evaluate(ai));
  // A composite without children has an empty list and not a null one, so callers can use null to
  // recognise a node that can't have children.
  auto composite = Node("<all/>");
  ASSERT_TRUE(composite->Children());
  EXPECT_TRUE(composite->Children()->empty());
  // A missing name means any name, and invert then turns the test into one that fails for
  // 'whatever'.
  auto name_any = Node("<named_test/>");
  auto name_none = Node("<named_test invert='true'/>");
  ai.name = "whatever";
  EXPECT_TRUE(name_any->Evaluate(ai));
  EXPECT_FALSE(name_none->Evaluate(ai));
}

TEST_F(NodesTest, ValueBandBounds) {
  struct Case {
    const char* text;
    int value;
    bool holds;
  };
  // Both bounds are inclusive: with 2 to 5, the values 2 and 5 hold while 1 and 6 fail. A minimum
  // of -1 switches the lower bound off, which is why -100 passes although it is smaller. With no
  // attributes the band accepts 12345, and inverting that open band rejects 0.
  const Case cases[] = {
      {"<band min='2' max='5'/>", 1, false}, {"<band min='2' max='5'/>", 2, true},
      {"<band min='2' max='5'/>", 5, true},  {"<band min='2' max='5'/>", 6, false},
      {"<band min='-1' max='5'/>", -100, true}, {"<band/>", 12345, true},
      {"<band invert='1'/>", 0, false},
  };
  FakeAi ai;
  for (const Case& c : cases) {
    ai.tested = c.value;
    EXPECT_EQ(Node(c.text)->Evaluate(ai), c.holds) << c.text << " " << c.value;
  }
}

TEST_F(NodesTest, CompositeChildrenKeepOrderAndNest) {
  auto node = Node("<all><band/><all><flag/></all><state_code name='walk'/></all>");
  const auto& children = *node->Children();
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(children[0]->GetCode(), 11);
  EXPECT_EQ(children[1]->GetCode(), 8);
  EXPECT_EQ(children[2]->GetCode(), 18);
  std::vector<const MoveComponent*> flags;
  // The only flag sits inside the inner composite, so finding it shows that Collect descends
  // through nested children and does not stop at the direct ones.
  node->Collect(24, flags);
  EXPECT_EQ(flags.size(), 1u);
}

// ---- Anchors.

class Node3 : public AnchorNode {
 public:
  explicit Node3(Point3 p) : p_(p) {}
  Point3 Position(bool) const override { return p_; }

 private:
  Point3 p_;
};

// Everything but the facing is held constant, so a change in a computed position can only come
// from the facing or the anchor itself. No fixed node is offered, and Entity does not check its
// index, which has to be 0 to 2.
class FakeAnchorSubject : public AnchorSubject {
 public:
  float Facing() const override { return facing; }
  float SecondDirection() const override { return 1.0f; }
  float ThirdSign() const override { return 1.0f; }
  float FourthSign() const override { return 1.0f; }
  int FrontOrBack() const override { return 1; }
  bool SideFlag() const override { return false; }
  bool PerFighterBindings() const override { return false; }
  const AnchorEntity& Entity(int index) const override { return entities[index]; }
  const AnchorNode* FixedNode(int) const override { return nullptr; }
  float facing = 1.0f;
  AnchorEntity entities[3];
};

BodyAnchor Anchor(const char* text) {
  Xml xml(text);
  BodyAnchor anchor;
  anchor.Load(xml.root());
  return anchor;
}

TEST_F(NodesTest, AnchorPositions) {
  FakeAnchorSubject fighter;
  fighter.entities[0].points[0] = Point2(10, 20);
  fighter.entities[0].points[1] = Point2(30, 40);
  // The vertical offset is subtracted: from the origin, dx 2 and dy 3 give (2, -3).
  const Point3 fixed = Anchor("<a kind='fixed' dx='2' dy='3'/>").GetPosition(fighter);
  EXPECT_EQ(fixed, Point3(2, -3, 0));
  fighter.facing = -1.0f;
  EXPECT_EQ(Anchor("<a kind='fixed' dx='2' dy='3'/>").GetPosition(fighter), Point3(2, -3, 0));
  // This anchor was never bound, so it starts from the origin instead of a node. Unlike the fixed
  // kind, it mirrors dx with the facing: 2 times -1 gives -2, and dy stays untouched.
  EXPECT_EQ(Anchor("<a kind='node' node='hand' dx='2' dy='3'/>").GetPosition(fighter),
            Point3(-2, -3, 0));
  struct Case {
    const char* text;
    float facing;
    Point3 expected;
  };
  // Facing 1 picks the second point of the entity and facing -1 the first. The node name 'flip'
  // swaps that choice, so (30, 40) becomes (10, 20) for the same facing.
  const Case cases[] = {
      {"<a kind='entity' node='x'/>", 1.0f, Point3(30, 40, 0)},
      {"<a kind='entity' node='x'/>", -1.0f, Point3(10, 20, 0)},
      {"<a kind='entity' node='flip'/>", 1.0f, Point3(10, 20, 0)},
      {"<a kind='entity' node='flip'/>", -1.0f, Point3(30, 40, 0)},
  };
  for (const Case& c : cases) {
    fighter.facing = c.facing;
    EXPECT_EQ(Anchor(c.text).GetPosition(fighter), c.expected) << c.text << " " << c.facing;
  }
  EXPECT_EQ(Anchor("<a kind='fixed'/>").side, 0);
}

TEST_F(NodesTest, BoundNodeAnchorFollowsTheNode) {
  class OneNode : public AnchorSkeleton {
   public:
    const AnchorNode* FindNodeByName(const std::string& name) const override {
      return name == "hand" ? &node : nullptr;
    }
    Node3 node{Point3(5, 6, 7)};
  } skeleton;
  FakeAnchorSubject fighter;
  BodyAnchor anchor = Anchor("<a kind='node' node='hand' dx='1' dy='1'/>");
  // Binding looks the name up in the skeleton; until then the anchor would use the origin. The
  // node at (5, 6, 7) with offsets 1 and 1 gives (6, 5), and the depth of 7 is replaced by 0.
  anchor.Bind(&skeleton, false, nullptr, false, nullptr);
  EXPECT_EQ(anchor.GetPosition(fighter), Point3(6, 5, 0));
}

TEST_F(NodesTest, PointPairGivesItsDirectionOnlyOnceLoaded) {
  FakeAnchorSubject fighter;
  PointPairDef pair;
  // Before Load the pair has no anchors to measure, so it answers zero instead of a direction.
  EXPECT_EQ(pair.GetDifference(fighter), Point2(0, 0));
  Xml xml("<pair><first kind='fixed' dx='2' dy='3'/><second kind='fixed' dx='5' dy='1'/></pair>");
  pair.Load(xml.root());
  // The first anchor is at (2, -3) and the second at (5, -1); second minus first is (3, 2). The
  // result is also left in lastDifference.
  EXPECT_EQ(pair.GetDifference(fighter), Point2(3, 2));
  EXPECT_EQ(pair.lastDifference, Point2(3, 2));
  fighter.facing = -1.0f;  // fixed anchors do not turn with the fighter
  EXPECT_EQ(pair.GetDifference(fighter), Point2(3, 2));
}

// ---- Attack intervals.

std::shared_ptr<AttackInterval> Interval(const char* text, int length) {
  // Documents are held by pointer, so growth of the vector moves the pointers and leaves the
  // documents where they are.
  static std::vector<std::unique_ptr<Xml>> documents;  // the element is kept until Complete
  documents.push_back(std::make_unique<Xml>(text));
  const pugi::xml_node e = documents.back()->root();
  const pugi::xml_attribute type = e.attribute("type");
  const int code = AttackInterval::CodeOfType(type ? type.value() : nullptr);
  // The tests downcast intervals of type attack to AttackData with an unchecked static cast, so
  // code 4 has to build that class here. A missing type passes null to CodeOfType and gives code
  // 0.
  std::shared_ptr<AttackInterval> entry =
      code == 4 ? std::make_shared<AttackData>() : std::make_shared<AttackInterval>(code);
  entry->Load(e);
  entry->SetMoveLength(length);
  entry->Complete();
  return entry;
}

TEST(AttackIntervalTest, WindowsAndCodes) {
  // An interval without an end runs to the move length plus two, so 30 gives 32. For lengths near
  // the top of int the sum would overflow, and it is held at INT_MAX instead.
  EXPECT_EQ(Interval("<i/>", 30)->GetLastFrame(), 32);
  EXPECT_EQ(Interval("<i/>", INT_MAX)->GetLastFrame(), INT_MAX);
  EXPECT_EQ(Interval("<i/>", INT_MAX - 1)->GetLastFrame(), INT_MAX);
  // A window whose end comes before its start is kept as written, neither swapped nor rejected, so
  // readers can't assume that first is at most last.
  auto reversed = Interval("<i from='10' to='5'/>", 30);
  EXPECT_EQ(reversed->GetFirstFrame(), 10);
  EXPECT_EQ(reversed->GetLastFrame(), 5);
  const std::string special =
      "<i type='attack' name='" + std::string(n::kSpecialIntervalNames[1]) + "'/>";
  // The name overrides the type: an attack would have code 4, but this special name turns it into
  // 2.
  EXPECT_EQ(Interval(special.c_str(), 30)->GetCode(), 2);
  EXPECT_EQ(Interval("<i/>", 30)->GetId(), -1);
  EXPECT_EQ(AttackInterval::CodeOfType(nullptr), 0);
  EXPECT_EQ(AttackInterval::WordOfCode(0), "");
  for (int code = 4; code <= 7; ++code) {
    EXPECT_EQ(AttackInterval::CodeOfType(AttackInterval::WordOfCode(code).c_str()), code);
  }
}

TEST(AttackDataTest, LabelsOutsideTheWindowAreKept) {
  auto data = std::static_pointer_cast<AttackData>(Interval(
      "<i type='attack' from='10' to='20'><label name='wide' from='5' to='25'/>"
      "<label name='all'/></i>", 30));
  // A label keeps its own frames even where they exceed the interval's 10 to 20, and a label
  // without frames inherits those. Frame 7 lies only inside 5 to 25 and finds 'wide'; frame 40
  // lies in neither and gives an empty text.
  ASSERT_EQ(data->intervals.size(), 2u);
  EXPECT_EQ(data->intervals[0].firstFrame, 5);
  EXPECT_EQ(data->intervals[0].lastFrame, 25);
  EXPECT_EQ(data->intervals[1].firstFrame, 10);
  EXPECT_EQ(data->intervals[1].lastFrame, 20);
  EXPECT_EQ(data->FindIntervalLabel(7), "wide");
  EXPECT_EQ(data->FindIntervalLabel(40), "");
}

TEST(AttackDataTest, ChildrenAndDefaults) {
  auto bare = std::static_pointer_cast<AttackData>(Interval("<i type='attack'/>", 30));
  EXPECT_EQ(bare->baseValue, 0.0f);
  EXPECT_TRUE(bare->damageEntries.empty());
  EXPECT_TRUE(bare->damageKinds.empty());
  EXPECT_FALSE(bare->needsContact);
  EXPECT_TRUE(bare->pushBack);
  EXPECT_EQ(bare->sideFactor1.value, 1.0f);
  // Splitting 'a||b|' drops the empty pieces and leaves a and b. The unknown odd child adds no
  // damage entry, and the modifier of 2 is stored beside the base value of 4.5 and not added to
  // it.
  auto full = std::static_pointer_cast<AttackData>(Interval(
      "<i type='attack' unresolved='true'><reactions name='a||b|'/><targets name='t'/>"
      "<damage value='4.5' flag='1' text='x'><modifier text='m' amount='2'/><tag text='n'/>"
      "<odd/></damage><push x='1' y='2'/><push_count count='3'/>"
      "<detection><c name='arm'/></detection></i>", 30));
  EXPECT_EQ(full->guardBreakComponents, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(full->guardBreak);
  EXPECT_TRUE(full->evadeBreak);
  EXPECT_FALSE(full->pushBack);
  EXPECT_EQ(full->baseValue, 4.5f);
  EXPECT_TRUE(full->noCritical);
  ASSERT_EQ(full->damageEntries.size(), 1u);
  EXPECT_EQ(full->damageEntries[0], (DamageEntry{"m", 2.0f}));
  EXPECT_EQ(full->damageKinds, std::vector<std::string>{"n"});
  EXPECT_EQ(full->hitOffset, Point3(1, 2, 0));
  EXPECT_EQ(full->hitValue, 3);
  EXPECT_TRUE(full->needsContact);
}

TEST(MoveOrderEntryTest, EqualOrdersCompareEqual) {
  Xml xml("<o name='a'/>");
  MoveOrderEntry a(xml.root(), nullptr, "m");
  // The element has no order and loads 0, equal to the order passed here. The differing names do
  // not break the tie, and IsBefore is false both ways, as a sort needs for equal elements.
  MoveOrderEntry b("b", "m", nullptr, 0, "", "");
  EXPECT_EQ(a.order, 0);
  EXPECT_EQ(MoveOrderEntry::Compare(a, b), 0);
  EXPECT_FALSE(MoveOrderEntry::IsBefore(a, b));
  EXPECT_FALSE(MoveOrderEntry::IsBefore(b, a));
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

TEST(NestingTest, DeepCompositesAndGroupsStopAtTheirBound) {
  std::string nodes, conditions;
  // Unbounded recursive reading of 5000 levels could exhaust the stack, so the readers have to cut
  // the nesting themselves.
  for (int i = 0; i < 5000; ++i) {
    nodes += "<all>";
    conditions += "<group mode='all'>";
  }
  for (int i = 0; i < 5000; ++i) {
    nodes += "</all>";
    conditions += "</group>";
  }
  testing::Xml node_xml(("<n>" + nodes + "</n>").c_str());
  MoveComponent::List list;
  MoveComponent::ReadChildren(list, node_xml.root());
  ASSERT_EQ(list.size(), 1u);
  int depth = 0;
  // Follows the first child of each level and counts the composites. The innermost one kept has an
  // empty list; it is still counted and then ends the walk, so the depth equals the bound exactly.
  for (const MoveComponent* at = list[0].get(); at && at->Children(); ++depth) {
    at = at->Children()->empty() ? nullptr : (*at->Children())[0].get();
  }
  EXPECT_EQ(depth, MoveComponent::kMaxNodeDepth);
  testing::Xml condition_xml(("<c>" + conditions + "</c>").c_str());
  auto read = RuleCondition::ReadList(condition_xml.root(), nullptr);
  // Only the outermost group is counted here: reading too deep a tree still has to return, with
  // its top entry present.
  ASSERT_EQ(read.size(), 1u);
}

}  // namespace
}  // namespace riposte


namespace riposte {
namespace {

TEST(StatBlockTest, CompareNeverAnswersZeroButSortsKeepEqualOrders) {
  StatBlock a, b;
  // Equal orders compare as 1 in either direction, so this function can't serve as a sort
  // predicate by merely testing for a non-zero answer.
  EXPECT_EQ(StatBlock::CompareByOrder(a, b), 1);
  b.stats.order = 1;
  EXPECT_EQ(StatBlock::CompareByOrder(a, b), -1);
  // A short range can come out stable by chance even from an unstable sort, which is less likely
  // with forty blocks. Each block carries its starting position in its first number, and positions
  // 0, 3, 6 and so on get order 1.
  std::vector<StatBlock> blocks(40);
  for (int i = 0; i < 40; ++i) {
    blocks[i].stats.order = i % 3 == 0 ? 1 : 0;
    blocks[i].stats.numbers[0] = i;
  }
  StatBlock::SortByOrder(blocks);
  int last_zero = -1, last_one = -1;
  for (const StatBlock& block : blocks) {
    int& last = block.stats.order == 0 ? last_zero : last_one;
    // Within one order the starting positions have to keep rising, which proves stability. The
    // check below fails if a block of order 0 follows one of order 1.
    EXPECT_GT(block.stats.numbers[0], last);
    last = block.stats.numbers[0];
    if (block.stats.order == 0) EXPECT_EQ(last_one, -1);
  }
}

}  // namespace
}  // namespace riposte
