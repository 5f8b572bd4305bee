// Fight modifiers: the common attributes, the side-bound rules, the factory's element names and
// level ranges, and the records of the kinds the game data reads itself.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/config/attack_boost_entry.h"
#include "content/config/cost_modifiers.h"
#include "content/internal/config/entry_names.h"
#include "content/config/fight_event_entries.h"
#include "content/config/fight_modifier.h"
#include "content/config/fight_modifier_factory.h"
#include "content/config/modifier_kinds.h"
#include "content/content_hosts.h"
#include "content/fight/attack_data.h"
#include "content/fight/fight_subject.h"
#include "content/moves/move_data.h"
#include "content/rules/rule_hooks.h"
#include "content/moves/move_data.h"
#include "platform/engine/debug.h"

namespace riposte {
namespace {

// Owns the document for one test. Comment parsing is switched on because pugixml drops comments by
// default, and the factory's handling of them could not be tested otherwise.
class Doc {
 public:
  explicit Doc(const char* text) { EXPECT_TRUE(doc_.load_string(text, pugi::parse_default | pugi::parse_comments)) << text; }
  pugi::xml_node Root() const { return doc_.document_element(); }

 private:
  pugi::xml_document doc_;
};

// Lets a test set the level that level ranges are compared with, even after the modifiers are
// built.
struct FightModifiersLevelHooks : RuleHooks {
  int level = 1;
  int GetLevel() const override { return level; }
};

// Installs rule hooks for the length of a scope. On leaving, the hooks are set to null and an
// earlier set is not put back, so guards are not meant to be nested.
class HooksGuard {
 public:
  explicit HooksGuard(std::shared_ptr<RuleHooks> hooks) { ContentHosts::Modify([&](ContentHosts& hosts) { hosts.rules = std::move(hooks); }); }
  ~HooksGuard() { ContentHosts::Modify([](ContentHosts& hosts) { hosts.rules = nullptr; }); }
};

// A missing or empty list applies to every target. In '|3' the empty first piece reads as 0, so
// that list accepts 0 and 3 and rejects 1.
TEST(FightModifierTest, TargetListsDecideWhichTargetsApply) {
  struct Case {
    const char* element;
    std::vector<int> yes, no;
    bool all;
  };
  const Case cases[] = {
      {"<m/>", {0, -1, 5, 2147483647}, {}, true},
      {"<m targets=''/>", {0, -3, 9}, {}, true},
      {"<m targets='2|5'/>", {2, 5}, {3, 0}, false},
      {"<m targets='|3'/>", {0, 3}, {1}, false},
      // A piece that is no whole number is left out; the others still count.
      {"<m targets='2|x|5'/>", {2, 5}, {0, 3}, false},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    Doc doc(c.element);
    FightModifier modifier(4, doc.Root());
    EXPECT_EQ(modifier.AppliesToAll(), c.all) << c.element;
    for (int n : c.yes) EXPECT_TRUE(modifier.AppliesTo(n)) << c.element << " " << n;
    for (int n : c.no) EXPECT_FALSE(modifier.AppliesTo(n)) << c.element << " " << n;
  }
  // Run again on its own so that the errors can be counted: the piece 'x' gives exactly one, and
  // the list keeps 2 and 5.
  engine::LogCapture log;
  Doc bad("<m targets='2|x|5'/>");
  FightModifier modifier(4, bad.Root());
  EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
  EXPECT_EQ(modifier.GetTargets(), (std::vector<int>{2, 5}));
}

// A missing attribute and an empty one both give 2, apart from the explicit true and false.
TEST(FightModifierTest, VariantFilterHasThreeStates) {
  const std::pair<const char*, int> cases[] = {
      {"<m variant='true'/>", 0}, {"<m variant='false'/>", 1}, {"<m/>", 2}, {"<m variant=''/>", 2}};
  for (const auto& [text, expected] : cases) {
    Doc doc(text);
    EXPECT_EQ(FightModifier(4, doc.Root()).GetVariantFilter(), expected) << text;
  }
}

// Copying is shallow for the targets: adding 9 through the copy makes the original apply to 9 as
// well. Code that wants to change the targets of one copy alone must therefore not edit this list.
// The nested mark and the level range are taken over as values.
TEST(FightModifierTest, ACopySharesTheTargetListAndSource) {
  Doc doc("<m targets='1'/>");
  FightModifier original(4, doc.Root());
  original.SetNested(true);
  original.SetLevelRange(3, 7);
  FightModifier copy(original);
  copy.GetTargets().push_back(9);
  EXPECT_TRUE(original.AppliesTo(9));
  EXPECT_EQ(&copy.GetSource(), &original.GetSource());
  EXPECT_TRUE(copy.IsNested());
  EXPECT_EQ(copy.GetLevelMin(), 3);
  EXPECT_EQ(copy.GetLevelMax(), 7);
}

TEST(FightModifierFactoryTest, EveryElementNameMakesItsKind) {
  engine::LogCapture log;
  // Walking the name table itself means that a name added there without a matching case in the
  // factory fails here.
  for (const auto& row : names::entries::ModifierNames) {
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child(row.name);
    FightModifierPtr modifier = FightModifierFactory::Create(element);
    ASSERT_NE(modifier, nullptr) << row.name;
    EXPECT_EQ(modifier->GetKind(), row.kind) << row.name;
  }
  // Kinds 6, 31 and 32 are the player's, 30 the opponent's, 18 and 36 both sides'.
  const std::pair<int, int> forced[] = {{6, 1}, {31, 1}, {32, 1}, {30, 2}, {18, 3}, {36, 3}};
  for (const auto& [kind, side] : forced) {
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child(FightModifierFactory::ElementNameOf(kind));
    // Each element is given a side that differs from the one its kind must have, so a factory that
    // simply believed the attribute would fail. Kind 30 belongs to the opponent, which is why it
    // alone is given 'player'.
    element.append_attribute("side") = "opponent";
    if (kind == 30) element.attribute("side") = "player";
    auto sided = std::dynamic_pointer_cast<SidedFightModifier>(FightModifierFactory::Create(element));
    ASSERT_NE(sided, nullptr) << kind;
    EXPECT_EQ(sided->GetSide(), side) << kind;
  }
}

TEST(FightModifierFactoryTest, CommentsAndUnknownNamesAreLoggedAndSkipped) {
  engine::LogCapture log;
  // The comment and the unknown element each log one error, and the valid element after them is
  // still loaded.
  Doc doc("<fight><!-- note --><nonsense/><roundLoss/></fight>");
  std::vector<FightModifierPtr> list;
  FightModifierFactory::LoadList(doc.Root(), list);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->GetKind(), 5);
  EXPECT_EQ(log.Count(engine::LogType::Error), 2u);
  // Loading from an empty node adds nothing and leaves the list as it was, because loaded entries
  // are appended and the list is not cleared first.
  FightModifierFactory::LoadList(pugi::xml_node(), list);
  EXPECT_EQ(list.size(), 1u);
}

// A range element passes its bounds to the modifiers inside it. A range within a range is treated
// as an unknown element and skipped with its content, so two modifiers remain out of three.
TEST(FightModifierFactoryTest, RangesGiveLevelBoundsAndDoNotNest) {
  engine::LogCapture log;
  Doc doc(
      "<fight><levels min='3' max='7'><roundLoss/><levels><roundLoss/></levels></levels>"
      "<roundLoss/></fight>");
  std::vector<FightModifierPtr> list;
  FightModifierFactory::LoadList(doc.Root(), list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->GetLevelMin(), 3);
  EXPECT_EQ(list[0]->GetLevelMax(), 7);
  // A modifier outside a range gets the widest bounds, from 0 to kLevelMax.
  EXPECT_EQ(list[1]->GetLevelMin(), 0);
  EXPECT_EQ(list[1]->GetLevelMax(), FightModifier::kLevelMax);
  EXPECT_EQ(log.Count(engine::LogType::Error), 1u);  // the inner range is unknown there

  auto hooks = std::make_shared<FightModifiersLevelHooks>();
  HooksGuard guard(hooks);
  // Both bounds belong to the range: with 3 to 7, levels 3 and 7 are inside and 2 and 8 are
  // outside. The level is asked for at each check, so the modifiers loaded earlier follow the
  // change.
  for (const auto& [level, inside] : std::vector<std::pair<int, bool>>{{2, false}, {3, true},
                                                                     {7, true}, {8, false}}) {
    hooks->level = level;
    EXPECT_EQ(list[0]->IsInLevelRange(), inside) << level;
    EXPECT_TRUE(list[1]->IsInLevelRange()) << level;
  }
}

// A side-bound rule usually names the loser, so side 1 gives winner 2 and the reverse, while side
// 3 gives 3. The last two rows are the exceptions: kind 17 is turned to the player whatever side
// is written, and kind 28 lets its own side win.
TEST(FightModifierFactoryTest, SideWordsAndWinnerSides) {
  engine::LogCapture log;
  struct Case {
    const char* element;
    int side;
    int winner;
  };
  const Case cases[] = {
      {"<roundLoss/>", 3, 3},
      {"<roundLoss side='player'/>", 1, 2},
      {"<roundLoss side='opponent'/>", 2, 1},
      {"<firstFinish side='opponent'/>", 1, 1},  // kind 17: the player wins
      {"<lastStand side='opponent'/>", 2, 2},    // kind 28: its own side wins
  };
  for (const Case& c : cases) {
    Doc doc(c.element);
    auto sided = std::dynamic_pointer_cast<SidedFightModifier>(FightModifierFactory::Create(doc.Root()));
    ASSERT_NE(sided, nullptr) << c.element;
    EXPECT_EQ(sided->GetSide(), c.side) << c.element;
    EXPECT_EQ(sided->GetWinnerSide(), c.winner) << c.element;
  }
  // Drops what the table logged, so that the count below covers the unknown word alone.
  log.Clear();
  Doc unknown("<roundLoss side='left'/>");
  auto sided = FightModifierFactory::CreateSided(5, unknown.Root());
  // An unknown side word gives side 0, which answers no event and names 3 as the winner.
  EXPECT_EQ(sided->GetSide(), 0);
  FightEvent event;
  EXPECT_FALSE(sided->Check(event));
  EXPECT_EQ(sided->GetWinnerSide(), 3);
  EXPECT_EQ(log.Count(engine::LogType::Error), 2u);
  Doc noSided("<x/>");
  // Kind 3 is not bound to a side, so the call returns null and callers have to check for it.
  EXPECT_EQ(FightModifierFactory::CreateSided(3, noSided.Root()), nullptr);
}

// Words are compared exactly. 'Strike' and a missing attribute both fall back to 0, the same code
// as 'strike', so the two logged errors are what tells the fallback from a real match.
TEST(FightModifierFactoryTest, TypeWords) {
  engine::LogCapture log;
  const std::pair<const char*, int> cases[] = {
      {"<m type='strike'/>", 0}, {"<m type='any'/>", 5}, {"<m type='throw'/>", 2},
      {"<m type='Strike'/>", 0}, {"<m/>", 0}};
  for (const auto& [text, code] : cases) {
    Doc doc(text);
    EXPECT_EQ(FightModifierFactory::ReadTypeCode(doc.Root()), code) << text;
  }
  EXPECT_EQ(log.Count(engine::LogType::Error), 2u);
}

TEST(FightModifierFactoryTest, GroupsReadTheirListsAndDeepNestingStops) {
  // Groups and lists read their children through this hook, so the factory is plugged in as its
  // own reader before anything is loaded.
  ContentHosts::Modify([](ContentHosts& hosts) { hosts.fightModifier.listReader = FightModifierFactory::ListReader(); });
  Doc doc("<f><group><roundLoss/><tag id='a'/></group><list><stage id='s'/></list></f>");
  std::vector<FightModifierPtr> list;
  FightModifierFactory::LoadList(doc.Root(), list);
  ASSERT_EQ(list.size(), 2u);
  auto group = std::dynamic_pointer_cast<GroupModifier>(list[0]);
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->GetSources().size(), 2u);
  // Children of a group are marked as nested, which the group does itself and the XML does not
  // mention.
  EXPECT_TRUE(group->GetSources()[0]->IsNested());
  auto plain = std::dynamic_pointer_cast<ListModifier>(list[1]);
  ASSERT_NE(plain, nullptr);
  ASSERT_EQ(plain->GetChildren().size(), 1u);
  EXPECT_EQ(std::dynamic_pointer_cast<IdModifier>(plain->GetChildren()[0])->GetId(), "s");

  // Five thousand groups inside one another would mean as many nested calls if each level were
  // followed. Loading stops at a limit and logs it, and the outermost group still ends up in the
  // list.
  std::string deep;
  for (int i = 0; i < 5000; ++i) deep += "<group>";
  for (int i = 0; i < 5000; ++i) deep += "</group>";
  engine::LogCapture log;
  Doc nested(("<f>" + deep + "</f>").c_str());
  list.clear();
  FightModifierFactory::LoadList(nested.Root(), list);
  EXPECT_EQ(list.size(), 1u);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "too deep"));
}

// Switching a list sets each child to the same state as the list. The empty list is still a valid
// modifier with no children, not a null entry.
TEST(FightModifierFactoryTest, AListSwitchesEveryChildWithItselfAndAnEmptyListIsNoNone) {
  ContentHosts::Modify([](ContentHosts& hosts) { hosts.fightModifier.listReader = FightModifierFactory::ListReader(); });
  Doc doc("<f><list><stage id='s'/><tag id='t'/><unknownKind/></list><list/></f>");
  engine::LogCapture log;
  std::vector<FightModifierPtr> list;
  FightModifierFactory::LoadList(doc.Root(), list);
  ASSERT_EQ(list.size(), 2u);
  auto full = std::dynamic_pointer_cast<FightModifierList>(list[0]);
  auto empty = std::dynamic_pointer_cast<FightModifierList>(list[1]);
  ASSERT_TRUE(full && empty);
  ASSERT_EQ(full->GetChildren().size(), 2u) << "the unknown element is skipped";
  EXPECT_TRUE(empty->GetChildren().empty());
  // With one child off and the other untouched, a switch that inverted the children would leave
  // them unequal, so this shows that the value is passed on.
  full->GetChildren()[1]->SetEnabled(false);  // one child off beforehand
  full->SetEnabled(true);
  for (const auto& child : full->GetChildren()) EXPECT_TRUE(child->IsEnabled());
  full->SetEnabled(false);
  EXPECT_FALSE(full->IsEnabled());
  for (const auto& child : full->GetChildren()) EXPECT_FALSE(child->IsEnabled());
  full->SetEnabled(true);
  for (const auto& child : full->GetChildren()) EXPECT_TRUE(child->IsEnabled());
}

// Loads one element after another of the simple kinds and reads their values back by position, so
// the indices below follow the order of the elements in the text.
TEST(FightModifierKindsTest, SimpleRecords) {
  engine::LogCapture log;
  Doc doc(
      "<f><choice id='third'/><choice id='sixth'/><rounds/><rounds wins='2' duration='30'/>"
      "<namedMinimum id='wins' minimum='-4'/><namedMinimum id='wins' minimum='6'/>"
      "<removeEffect id='burn' side='player'/><entries v1='1.5' v7='-2'/><stage id='x'/>"
      "<id id='y'/></f>");
  std::vector<FightModifierPtr> list;
  FightModifierFactory::LoadList(doc.Root(), list);
  ASSERT_EQ(list.size(), 10u);
  EXPECT_EQ(std::dynamic_pointer_cast<ChoiceModifier>(list[0])->GetChoice(), 2);
  EXPECT_EQ(std::dynamic_pointer_cast<ChoiceModifier>(list[1])->GetChoice(), 5);
  EXPECT_EQ(std::dynamic_pointer_cast<ChoiceModifier>(list[1])->GetSubKind(), 5);
  EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
  // -1 stands for a value that is not overridden, which keeps it apart from any real number of
  // wins or seconds.
  auto noOverride = std::dynamic_pointer_cast<SetupOverrideModifier>(list[2]);
  EXPECT_EQ(noOverride->GetWinsNeeded(), -1);
  EXPECT_EQ(noOverride->GetRoundDuration(), -1);
  auto overrides = std::dynamic_pointer_cast<SetupOverrideModifier>(list[3]);
  EXPECT_EQ(overrides->GetWinsNeeded(), 2);
  EXPECT_EQ(overrides->GetRoundDuration(), 30);
  auto low = std::dynamic_pointer_cast<NamedValueRequirement>(list[4]);
  EXPECT_EQ(low->GetName(), "wins");
  // A negative minimum is raised to 0, so -4 reads as 0 while 6 is kept.
  EXPECT_EQ(low->GetMinimum(), 0);
  EXPECT_EQ(std::dynamic_pointer_cast<NamedValueRequirement>(list[5])->GetMinimum(), 6);
  EXPECT_TRUE(low->HandlesEvent(12));
  auto remove = std::dynamic_pointer_cast<RemoveEffectModifier>(list[6]);
  EXPECT_EQ(remove->GetEffectId(), "burn");
  EXPECT_EQ(remove->GetSide(), 1);
  auto values = std::dynamic_pointer_cast<FloatSetModifier>(list[7]);
  EXPECT_FLOAT_EQ(values->Value1, 1.5f);
  // Values that the element leaves out, such as the fourth, read as 0.
  EXPECT_FLOAT_EQ(values->Value4, 0.0f);
  EXPECT_FLOAT_EQ(values->Value7, -2.0f);
  auto stage = std::dynamic_pointer_cast<IdModifier>(list[8]);
  EXPECT_EQ(stage->GetKind(), 38);
  EXPECT_EQ(stage->GetId(), "x");
  stage->SetId("z");
  EXPECT_EQ(stage->GetId(), "z");
  EXPECT_EQ(list[9]->GetKind(), 39);
}

// Type 1 counts and type 5 starts over. With target 3 the count runs 1, 2, 0, 1, 2, 3, and only
// the last hit answers true.
TEST(FightModifierKindsTest, EventCountsUpToItsThreshold) {
  Doc three("<hitCount target='3'/>");
  auto count = std::dynamic_pointer_cast<EventCountModifier>(FightModifierFactory::Create(three.Root()));
  ASSERT_NE(count, nullptr);
  FightEvent hit;
  hit.type = 1;
  FightEvent reset;
  reset.type = 5;
  EXPECT_FALSE(count->Check(hit));
  EXPECT_FALSE(count->Check(hit));
  EXPECT_FALSE(count->Check(reset));
  EXPECT_FALSE(count->Check(hit));
  EXPECT_FALSE(count->Check(hit));
  EXPECT_TRUE(count->Check(hit));

  // Without a target the threshold is 0, so the very first hit is enough.
  Doc zero("<hitCount/>");
  auto first = FightModifierFactory::Create(zero.Root());
  EXPECT_TRUE(first->Check(hit));
}

// A rule for both sides is split into one copy for each fighter. The attributes, the handled event
// and the targets must all come through the clone, and each copy then gets its own side and a link
// back to the rule it came from.
TEST(FightModifierKindsTest, SplitCopiesAreParsedAgain) {
  Doc doc("<roundLoss knockOut='true' targets='4'/>");
  auto both = FightModifierFactory::CreateSided(5, doc.Root());
  ASSERT_EQ(both->GetSide(), 3);
  // The nested mark is set on the object and does not stand in the element, so a clone that merely
  // parsed the element again would lose it.
  both->SetNested(true);
  std::vector<std::shared_ptr<SidedFightModifier>> copies;
  for (int side : {1, 2}) {
    auto copy = std::dynamic_pointer_cast<SidedFightModifier>(both->Clone());
    ASSERT_NE(copy, nullptr);
    copy->SetSide(side);
    copy->SetOrigin(both);
    copies.push_back(copy);
  }
  for (const auto& copy : copies) {
    EXPECT_EQ(copy->GetOrigin(), both);
    EXPECT_TRUE(copy->GetKnockOut());
    EXPECT_TRUE(copy->HandlesEvent(1));
    EXPECT_TRUE(copy->IsNested());
    EXPECT_TRUE(copy->AppliesTo(4));
    EXPECT_FALSE(copy->AppliesTo(5));
  }
  EXPECT_EQ(copies[0]->GetSide(), 1);
  EXPECT_EQ(copies[1]->GetWinnerSide(), 1);
}

// Kind 34 keeps the other side invulnerable while its flag is set; the flag is never read from
// the element and follows the entry into its side copies.
TEST(FightModifierKindsTest, TheKind34EntryCarriesItsFlagIntoItsCopies) {
  // The flag and invulnerable attributes are there to be ignored: the check through the base class
  // is false until SetFlag is called.
  Doc doc("<f><sideBonus side='player' flag='1' invulnerable='1'/><sideBonus/></f>");
  std::vector<FightModifierPtr> list;
  FightModifierFactory::LoadList(doc.Root(), list);
  ASSERT_EQ(list.size(), 2u);
  auto player = std::dynamic_pointer_cast<Kind34EquipmentDef>(list[0]);
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->GetKind(), 34);
  EXPECT_EQ(player->GetSide(), 1);
  EXPECT_TRUE(player->HandlesEvent(10));
  // Read through the base type, so the check covers the virtual answer that a user of the tracked
  // values gets.
  const TrackedEntryValues& values = *player;
  EXPECT_FALSE(values.Invulnerable());
  player->SetFlag();
  EXPECT_TRUE(values.Invulnerable());

  auto both = std::dynamic_pointer_cast<Kind34EquipmentDef>(list[1]);
  ASSERT_NE(both, nullptr);
  EXPECT_EQ(both->GetSide(), 3);
  both->SetFlag(true);
  auto copy = std::dynamic_pointer_cast<Kind34EquipmentDef>(both->Clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->GetFlag());
  EXPECT_TRUE(copy->HandlesEvent(10));
  // Cloning must not register the same event twice.
  EXPECT_EQ(copy->GetEvents().size(), 1u);
  // The flag is a value of each object: clearing it on the original leaves the copy set, unlike
  // the target list, which copies share.
  both->SetFlag(false);
  EXPECT_TRUE(copy->GetFlag());
}

// The element's pack attribute becomes the item's text. The clone keeps the text, the kind and the
// amount, and without the attribute the text is empty.
TEST(FightModifierKindsTest, ThePackCostIsTheTextItemOfKind37) {
  Doc doc("<f><packCost currency='gold' amount='3' pack='starter'/><packCost/></f>");
  std::vector<FightModifierPtr> list;
  FightModifierFactory::LoadList(doc.Root(), list);
  ASSERT_EQ(list.size(), 2u);
  auto item = std::dynamic_pointer_cast<TextItemDef>(list[0]);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetKind(), 37);
  EXPECT_EQ(item->Text(), "starter");
  EXPECT_EQ(item->GetCurrency(), "gold");
  auto copy = std::dynamic_pointer_cast<TextItemDef>(item->Clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetKind(), 37);
  EXPECT_EQ(copy->Text(), "starter");
  EXPECT_EQ(copy->GetAmount(), 3);
  EXPECT_EQ(std::dynamic_pointer_cast<TextItemDef>(list[1])->Text(), "");
}

// A skeleton with one node at a settable position.
class OneNode : public AnchorSkeleton, public AnchorNode {
 public:
  Point3 position{0.0f, 0.0f, 0.0f};
  const AnchorNode* FindNodeByName(const std::string& name) const override {
    return name == "hip" ? this : nullptr;
  }
  Point3 Position(bool) const override { return position; }
};

// The rule must first be armed by a listed move and then fires when the node leaves the bounds,
// after which it is disabled. The steps build on each other, so their order matters.
TEST(FightModifierKindsTest, BodyBoundsFireOnceOutsideTheConfiguredAxis) {
  Doc doc("<bounds side='player' node='hip' axis='x' min='2' max='5'><move name='throw'/></bounds>");
  auto bounds = std::dynamic_pointer_cast<BodyBoundsModifier>(FightModifierFactory::Create(doc.Root()));
  ASSERT_NE(bounds, nullptr);
  EXPECT_TRUE(bounds->HandlesEvent(7));
  OneNode skeleton;
  ModifierFightContext context;
  context.playerSkeleton = &skeleton;
  // Looks the node up in the skeleton of the rule's side, so it has to run before the first check.
  bounds->Prepare(context);

  FightEvent tick;
  tick.type = 1;
  // 6 is above the maximum of 5, so the only thing that prevents an answer here is that no listed
  // move has started.
  skeleton.position = Point3(6.0f, 0.0f, 0.0f);
  EXPECT_FALSE(bounds->Check(tick)) << "not armed yet";
  FightEvent thrown;
  thrown.type = 4;
  thrown.move = "throw";
  skeleton.position = Point3(3.0f, 1000.0f, 0.0f);
  EXPECT_FALSE(bounds->Check(thrown)) << "inside on x; y has no bounds";
  EXPECT_TRUE(bounds->IsArmed());
  skeleton.position = Point3(6.0f, 0.0f, 0.0f);
  // The plain tick fires now because the rule stayed armed from the event before. The player left
  // the bounds, so side 2 wins.
  EXPECT_TRUE(bounds->Check(tick));
  EXPECT_FALSE(bounds->IsEnabled());
  EXPECT_EQ(bounds->GetWinnerSide(), 2);

  // The clone comes from a rule that has already fired and been disabled, and it must still be
  // able to fire after its own Prepare.
  auto other = std::dynamic_pointer_cast<BodyBoundsModifier>(bounds->Clone());
  other->Prepare(context);
  // Type 7 arms the rule without naming a move and is tested in the same call: 1 is below the
  // minimum of 2, so it fires at once.
  FightEvent armed;
  armed.type = 7;
  skeleton.position = Point3(1.0f, 0.0f, 0.0f);
  EXPECT_TRUE(other->Check(armed));
  // A move that is not listed takes the armed state away again.
  FightEvent otherMove;
  otherMove.type = 4;
  otherMove.move = "jab";
  EXPECT_FALSE(other->Check(otherMove));
  EXPECT_FALSE(other->IsArmed());

  engine::LogCapture log;
  // The skeleton knows no "tail", so the rule logs the name and stays silent even for the event
  // that armed and fired the clone.
  Doc missing("<bounds side='opponent' node='tail' axis='x'/>");
  auto lost = std::dynamic_pointer_cast<BodyBoundsModifier>(FightModifierFactory::Create(missing.Root()));
  context.opponentSkeleton = &skeleton;
  lost->Prepare(context);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "tail"));
  EXPECT_FALSE(lost->Check(armed));
}

// Records the owned-item records the modifiers ask for.
struct ItemHooks : RuleHooks {
  // Mutable because the hook that fills it is const.
  mutable std::vector<std::pair<std::string, int>> made;
  std::shared_ptr<ItemRecord> CreateItemRecord(const std::shared_ptr<ShopItem>& item,
                                               pugi::xml_node saveNode,
                                               int32_t level) const override {
    made.emplace_back(item->Id, level);
    EXPECT_TRUE(saveNode);
    // Returning null means that the modifiers have to be built without an item record.
    return nullptr;
  }
};

TEST(FightModifierKindsTest, ItemGrantsKeepTheirDataUntouched) {
  auto hooks = std::make_shared<ItemHooks>();
  HooksGuard guard(hooks);
  Doc doc("<f><item id='sword' category='weapon' level='3'/><anyItem id='shield' side='opponent'/>"
          "<ownedItem type='weapon' side='either'/></f>");
  // The printed text of the definition is taken before loading, so that any node or attribute
  // written into it during loading shows up in the comparison further down.
  const std::string before = [&] {
    std::ostringstream out;
    doc.Root().print(out);
    return out.str();
  }();
  std::vector<FightModifierPtr> list;
  FightModifierFactory::LoadList(doc.Root(), list);
  ASSERT_EQ(list.size(), 3u);
  auto sword = std::dynamic_pointer_cast<ItemGrantModifier>(list[0]);
  // With no side attribute the item goes to the player.
  EXPECT_EQ(sword->GetSide(), 1);
  EXPECT_FALSE(sword->GetAllowUnowned());
  EXPECT_EQ(sword->GetItemLevel(), 3);
  ASSERT_NE(sword->GetItemDefinition(), nullptr);
  EXPECT_EQ(sword->GetItemDefinition()->Id, "sword");
  auto shield = std::dynamic_pointer_cast<ItemGrantModifier>(list[1]);
  EXPECT_TRUE(shield->GetAllowUnowned());
  EXPECT_EQ(shield->GetSide(), 2);
  // Each fixed item asks for one record with its own level, or 0 if none is written. The random
  // owned item asks for none and has no item yet.
  EXPECT_EQ(hooks->made, (std::vector<std::pair<std::string, int>>{{"sword", 3}, {"shield", 0}}));
  auto random = std::dynamic_pointer_cast<RandomOwnedItemModifier>(list[2]);
  EXPECT_EQ(random->GetKind(), 2);
  EXPECT_EQ(random->GetCategory(), "weapon");
  EXPECT_EQ(random->GetItem(), nullptr);

  std::ostringstream after;
  doc.Root().print(after);
  EXPECT_EQ(after.str(), before) << "making modifiers must not grow their definition";

  ShopItem sameCategory;
  sameCategory.Id = "axe";
  sameCategory.Category = "weapon";
  sameCategory.PlayerLevel = 10;
  // An item in the grant's own category is refused, even at level 10.
  EXPECT_FALSE(sword->CheckItem(sameCategory, sameCategory));
  ShopItem armour;
  armour.Id = "vest";
  armour.Category = "armour";
  armour.PlayerLevel = 3;
  // An item of another category passes if its player level is at least the grant's level of 3, so
  // 3 passes and 2 does not.
  EXPECT_TRUE(sword->CheckItem(armour, armour));
  armour.PlayerLevel = 2;
  EXPECT_FALSE(sword->CheckItem(armour, armour));
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

// Loads two moves into the shared fight tables: jab belongs to the group 'strikes' and has two
// attacks, while kick stands outside the group with one. The tables are global, so the teardown
// clears them for the next test.
class AttackBoostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pugi::xml_document definitions;
    ASSERT_TRUE(definitions.load_string(
        "<fight_definitions><templates><template name='strikes'/></templates><moves>"
        "<move name='jab' use='strikes' first='0' last='9'><intervals>"
        "<interval type='attack' name='a' from='1' to='3'/><interval type='attack' name='b' from='5' to='6'/>"
        "</intervals></move>"
        "<move name='kick' first='0' last='9'><intervals><interval type='attack' name='k' from='1' to='3'/>"
        "</intervals></move></moves><handlers/></fight_definitions>"));
    FightStatics::ReloadFrom(definitions);
  }
  void TearDown() override { FightStatics::Clear(); }
  // Builds an entry from text and reads the side from the same element. The document goes into a
  // static list because the entry may refer to its element for longer than this call lasts.
  static std::shared_ptr<AttackBoostEntry> Entry(const char* text) {
    auto doc = std::make_shared<pugi::xml_document>();
    EXPECT_TRUE(doc->load_string(text));
    documents().push_back(doc);
    return std::make_shared<AttackBoostEntry>(doc->document_element(), SidedFightModifier::ParseSide(doc->document_element()));
  }
  static std::vector<std::shared_ptr<pugi::xml_document>>& documents() {
    static std::vector<std::shared_ptr<pugi::xml_document>> list;
    return list;
  }
  // The pointers lead into the shared tables and are valid until those are cleared.
  static std::vector<const AttackData*> Attacks(const char* move) { return FightStatics::FindMove(move)->CollectAttacks(); }
  engine::LogCapture log;
};

// Two boosts aim at the same attacks. The one applied first stays, so the factor is 1.5 and not 3
// or a product of the two.
TEST_F(AttackBoostTest, TheFirstEntryWinsAndUndoRestoresOne) {
  auto first = Entry("<boost side='player' group='strikes' multiplier='1.5' growth='1.1'/>");
  auto second = Entry("<boost side='player' group='strikes' multiplier='3' growth='2'/>");
  EXPECT_EQ(first->GetTargets(), (std::vector<std::string>{"jab"}));
  AttackSideFactors fight;
  first->Apply(fight);
  second->Apply(fight);
  for (const AttackData* attack : Attacks("jab")) {
    const SideFactor& boost = fight.Read(*attack, 1);
    EXPECT_TRUE(boost.enabled && boost.decaying);
    EXPECT_FLOAT_EQ(boost.value, 1.5f);
    EXPECT_FLOAT_EQ(boost.decay, 1.1f);
    EXPECT_FALSE(fight.Read(*attack, 2).enabled) << "the other side keeps its own";
    // A boost is written to the fight's own factors, not to the attack record that all fights
    // share.
    EXPECT_FALSE(attack->GetSideFactor(1).enabled) << "the shared record stays as loaded";
  }
  EXPECT_FALSE(fight.Read(*Attacks("kick").front(), 1).enabled) << "outside the group";
  // The second entry changed nothing when applied, yet its undo takes the first one's boost away:
  // undo sets the side back to a neutral 1 without asking who set it.
  second->Undo(fight);
  for (const AttackData* attack : Attacks("jab")) {
    const SideFactor& boost = fight.Read(*attack, 1);
    EXPECT_FALSE(boost.enabled || boost.decaying);
    EXPECT_EQ(boost.value, 1.0f);
    EXPECT_EQ(boost.decay, 1.0f);
  }
}

TEST_F(AttackBoostTest, ABoostStaysInsideTheFightThatAppliedIt) {
  auto entry = Entry("<boost side='opponent' group='strikes' multiplier='2' growth='0.5'/>");
  AttackSideFactors boosted;
  AttackSideFactors next;
  entry->Apply(boosted);
  const AttackData& jab = *Attacks("jab").front();
  // Decay multiplies the factor by the growth value, so 2 times 0.5 leaves 1.
  boosted.ApplySideDecay(jab, 2);
  EXPECT_FLOAT_EQ(boosted.Read(jab, 2).value, 1.0f) << "2 decayed by 0.5";
  // The next fight, never undone, starts from the loaded records.
  const SideFactor& plain = next.Read(jab, 2);
  EXPECT_FALSE(plain.enabled || plain.decaying);
  EXPECT_EQ(plain.value, 1.0f);
  next.ApplySideDecay(jab, 3);
  // The fight keeps a copy of a factor only when something changes it, so decaying an untouched
  // attack for both sides stores nothing.
  EXPECT_EQ(next.Count(), 0u) << "a factor that does not decay needs no copy";
  EXPECT_FALSE(jab.GetSideFactor(2).enabled);
}

// An unknown group adds no moves, but those named in the element still count. A missing multiplier
// means 1, and the side is switched on all the same.
TEST_F(AttackBoostTest, AnUnknownGroupKeepsTheNamedMovesAndTheFactoryMakesTheKind) {
  auto entry = Entry("<boost side='opponent' group='nothing'><move name='kick'/></boost>");
  EXPECT_EQ(entry->GetTargets(), (std::vector<std::string>{"kick"}));
  EXPECT_EQ(entry->GetMultiplier(), 1.0f);
  AttackSideFactors fight;
  entry->Apply(fight);
  EXPECT_TRUE(fight.Read(*Attacks("kick").front(), 2).enabled);
  entry->Undo(fight);
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<e type='11' side='player' group='strikes'/>"));
  // The kind is passed as an argument, so the element's own name does not matter here.
  auto made = FightModifierFactory::CreateSided(11, doc.document_element());
  EXPECT_NE(std::dynamic_pointer_cast<AttackBoostEntry>(made), nullptr);
}

}  // namespace
}  // namespace riposte
