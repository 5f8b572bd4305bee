#include "content/internal/fight/effect_package.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "content/config/fight_modifier.h"
#include "content/content_hosts.h"
#include "tests/content/fight/fight_fakes.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace {

using testing::Xml;

// An item entry with a value and a scripted apply result.
class Entry : public FightModifier {
 public:
  // The base gets an empty XML node, so an entry can be made without any document; the kind is
  // kept by the base and comes back through GetKind.
  Entry(int kind, int value, bool applies = true) : FightModifier(kind, pugi::xml_node()), value(value), applies(applies) {}
  // Doubles as the receiver switch: a negative value makes ResolveReceiver return null.
  int value;
  bool applies;
  // The answer of IsTypeOfKind whatever kind is asked for, so false makes an entry whose kind
  // number and class disagree.
  bool typeMatches = true;
  bool accepts = true;
  bool throws = false;
  // Left empty, the entry has no effect to offer and the effect searches pass over it.
  std::any effect;
  // Holds shared pointers, so an entry placed in its own group keeps itself alive until the group
  // is cleared.
  EffectItems group;
};

class Target : public EffectTarget {};

// Records every call the package makes into the item family.
class RecordingOps : public EffectItemOps {
 public:
  bool Check(FightModifier& e, EffectTarget*) override { return As(e).accepts; }
  int GetValue(const FightModifier& e) const override { return As(e).value; }
  void SetValue(FightModifier& e, int v) override { As(e).value = v; }
  // Negative values stand for an entry without a receiver; otherwise the target passes through
  // unchanged.
  EffectTarget* ResolveReceiver(FightModifier& e, EffectTarget* target, int) override {
    return As(e).value < 0 ? nullptr : target;
  }
  bool Apply(FightModifier& e, EffectTarget*) override {
    Entry& entry = As(e);
    entry.value += 100;  // application changes the value for a while
    calls += "apply" + std::to_string(entry.GetKind()) + " ";
    // Thrown after the value has grown by 100, so the package has something to restore on the
    // exception path as well.
    if (entry.throws) throw std::runtime_error("apply");
    return entry.applies;
  }
  // Writes "group " without a kind and leaves the value alone, which tells this path apart from
  // Apply, whose text for the same entry would be "apply8 ".
  bool ApplyGroup(FightModifier& e, EffectTarget*) override {
    calls += "group ";
    return As(e).applies;
  }
  bool IsTypeOfKind(const FightModifier& e, int) const override { return As(e).typeMatches; }
  const EffectItems* GroupEntries(const FightModifier& e) const override { return &As(e).group; }
  // Writes the entry's value and the first context value cut to an integer: value 1 with 9.0f
  // gives "stat1@9 ".
  void ApplyStat(FightModifier& e, const Context& c) override {
    calls += "stat" + std::to_string(As(e).value) + "@" + std::to_string(static_cast<int>(c.values[0])) + " ";
  }
  void RemoveStat(FightModifier& e) override { calls += "unstat" + std::to_string(As(e).value) + " "; }
  void ApplyOwnEffect(FightModifier& e, const Context&) override { calls += "own" + std::to_string(As(e).value) + " "; }
  void RemoveOwnEffect(FightModifier& e) override { calls += "unown" + std::to_string(As(e).value) + " "; }
  std::any ToEffect(const FightModifier& e) const override { return As(e).effect; }
  void StartSprite(const SpriteEvent& r, EffectTarget*) override { calls += "sprite+" + r.spriteName + " "; }
  void StopSprite(const SpriteEvent& r, EffectTarget*) override { calls += "sprite-" + r.spriteName + " "; }
  void PreloadAnimation(const std::string& name) override { calls += "load:" + name + " "; }

  // Unchecked cast: an entry that reaches these ops must be an Entry. Make and the list reader
  // installed in the reading test both create that class.
  static Entry& As(FightModifier& e) { return static_cast<Entry&>(e); }
  static const Entry& As(const FightModifier& e) { return static_cast<const Entry&>(e); }
  // Each call adds one word and a trailing space, so expected strings end with a space too.
  std::string calls;
};

class EffectPackageTest : public ::testing::Test {
 protected:
  // A new recorder for each test, so the call text starts empty.
  void SetUp() override { ops = std::make_shared<RecordingOps>(); }
  static std::shared_ptr<Entry> Make(int kind, int value, bool applies = true) {
    return std::make_shared<Entry>(kind, value, applies);
  }
  std::shared_ptr<RecordingOps> ops;
};

TEST_F(EffectPackageTest, ReadingTakesNameAliasesTriggersAndEvents) {
  // Must be installed before Read, which gets its item lists through this hook. The reader turns
  // each child into an Entry of the given kind with value 0.
  ContentHosts::Modify([&](ContentHosts& hosts) { hosts.fightModifier.listReader = [](pugi::xml_node element) {
    std::vector<FightModifierPtr> out;
    for (pugi::xml_node c : element.children()) out.push_back(std::make_shared<Entry>(c.attribute("kind").as_int(), 0));
    return out;
  }; });
  // Trigger element names are asked from NameOf, so the text follows the codes 2 and 3. The third
  // child, nonsense, names no trigger and is dropped, which leaves two.
  const std::string text =
      "<package name='fire'><alias name='flame'/><alias name='blaze'/>"
      "<triggers><" + TriggerEntry::NameOf(2) + "/><" + TriggerEntry::NameOf(3) + "/><nonsense/></triggers>"
      "<items><i kind='2'/><i kind='8'/></items><extra><i kind='22'/></extra>"
      "<events><sound on='hit'><s name='whoosh'/></sound>"
      "<sprite on='hit' name='burst' sprite='spark' sx='2'><anchor kind='fixed'/></sprite></events>"
      "</package>";
  Xml xml(text.c_str());
  auto package = EffectPackage::Read(xml.root());
  package->itemOps = ops;
  EXPECT_EQ(package->Name, "fire");
  EXPECT_TRUE(package->Matches("fire"));
  EXPECT_TRUE(package->Matches("blaze"));
  EXPECT_FALSE(package->Matches("ice"));
  const EffectLists& lists = *package->Lists();
  EXPECT_EQ(lists.Triggers.size(), 2u);
  EXPECT_EQ(lists.Items.size(), 2u);
  EXPECT_EQ(lists.ExtraItems.size(), 1u);
  ASSERT_EQ(lists.Records.size(), 2u);
  // Records keep document order: the sound stands before the sprite in the text.
  EXPECT_EQ(lists.Records[0]->GetKind(), kSoundRecordKind);
  EXPECT_EQ(lists.Records[1]->GetKind(), kSpriteRecordKind);
  ASSERT_TRUE(lists.FindTrigger(3));
  EXPECT_FALSE(lists.FindTrigger(9));
  // A separate object with code 2, so HasTrigger has to compare the triggers and not their
  // addresses.
  TriggerEntry same(2);
  EXPECT_TRUE(package->HasTrigger(same));

  package->PreloadSprites();
  // One load only: the sprite name gets the effects/ prefix, and the sound record asks for no
  // animation.
  EXPECT_EQ(ops->calls, "load:effects/spark ");

  // A sprite name from data never leaves the effects folder.
  Xml bad("<package><events><sprite sprite='../../x'><anchor kind='fixed'/></sprite></events></package>");
  // Drops the load recorded above, otherwise the check for an empty string would fail even though
  // nothing new was loaded.
  ops->calls.clear();
  auto refused = EffectPackage::Read(bad.root());
  refused->itemOps = ops;
  refused->PreloadSprites();
  EXPECT_EQ(ops->calls, "");
}

// Apply changes an entry's value by 100 while it runs, so an unchanged value afterwards can only
// mean that the package put it back.
TEST_F(EffectPackageTest, ApplyPutsEveryValueBackAndStopsAtTheFirstFailure) {
  auto first = Make(3, 5);
  auto failing = Make(3, 7, false);
  auto never = Make(3, 9);
  EffectItems items = {first, failing, never};
  EffectPackage package;
  package.itemOps = ops;
  Target target;
  EXPECT_FALSE(package.Apply(&target, &items, nullptr));
  // Two words for three entries: the second returned false, so the third was not reached.
  EXPECT_EQ(ops->calls, "apply3 apply3 ");
  // Went from 5 to 105 inside Apply and back; the failing entry went from 7 to 107 and back.
  EXPECT_EQ(first->value, 5);
  EXPECT_EQ(failing->value, 7);

  // A throwing entry still gets its value back.
  auto throwing = Make(3, 11);
  throwing->throws = true;
  EffectItems one = {throwing};
  // The exception reaches the caller, and the value, 111 at the moment of the throw, is 11 again.
  EXPECT_THROW(package.Apply(&target, &one, nullptr), std::runtime_error);
  EXPECT_EQ(throwing->value, 11);

  // No receiver: false at once; a group goes through the group rule.
  EffectItems unresolved = {Make(3, -1), Make(3, 1)};
  ops->calls.clear();
  EXPECT_FALSE(package.Apply(&target, &unresolved, nullptr));
  EXPECT_EQ(ops->calls, "");
  // Kind 8 is sent to ApplyGroup, kind 3 to Apply.
  EffectItems grouped = {Make(8, 1), Make(3, 2)};
  EXPECT_TRUE(package.Apply(&target, &grouped, nullptr));
  EXPECT_EQ(ops->calls, "group apply3 ");
}

// Kind 2 leads to the stat calls, kind 22 to the own-effect calls, and kind 8 is opened in place;
// kind 3 leaves no call in this walk.
TEST_F(EffectPackageTest, ApplyItemsWalksKindsAndGroupsAndSkipsMismatchedTypes) {
  auto inner = Make(22, 4);
  auto group = Make(8, 0);
  group->group = {inner, Make(2, 5)};
  auto wrong = Make(2, 6);
  // Has kind 2 but fails the type test, so no "stat6" may appear.
  wrong->typeMatches = false;
  EffectItems items = {Make(2, 1), Make(3, 2), group, wrong, Make(22, 3)};
  EffectPackage package;
  package.itemOps = ops;
  Target target;
  package.ApplyItems(items, &target, 9.0f, 0.0f, 0.0f, nullptr, nullptr);
  // Traced: 1 is a stat, 2 is passed over, the group gives 4 and 5 where it stands, 6 is refused,
  // 3 closes. The 9 is the first float argument, arriving as the first context value.
  EXPECT_EQ(ops->calls, "stat1@9 own4 stat5@9 own3 ");
  ops->calls.clear();
  package.RemoveItems(items);
  // Removal walks in the same order as applying, not in reverse.
  EXPECT_EQ(ops->calls, "unstat1 unown4 unstat5 unown3 ");
}

// The main check is that ApplyItems returns at all; following the group without a limit would not
// end.
TEST_F(EffectPackageTest, AGroupThatHoldsItselfIsCutOffNotFollowedForever) {
  auto loop = Make(8, 0);
  loop->group = {loop};
  EffectItems items = {loop};
  EffectPackage package;
  package.itemOps = ops;
  package.ApplyItems(items, nullptr, 0, 0, 0, nullptr, nullptr);
  EXPECT_TRUE(package.CollectEffects().empty());
  loop->group.clear();  // break the cycle of shared pointers
}

// An entry without an effect comes first, then a group holding "deep", then "last". The group is
// opened before its next sibling is looked at, so "deep" is found first.
TEST_F(EffectPackageTest, EffectsAreFoundDepthFirst) {
  auto group = Make(8, 0);
  auto deep = Make(3, 0);
  deep->effect = std::string("deep");
  group->group = {deep};
  auto last = Make(3, 0);
  last->effect = std::string("last");
  EffectPackage package;
  package.itemOps = ops;
  package.Lists()->Items = {Make(3, 0), group, last};
  EXPECT_EQ(std::any_cast<std::string>(package.FindFirstEffect()), "deep");
  const auto all = package.CollectEffects();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(std::any_cast<std::string>(all[1]), "last");
  // Neither lists were filled nor itemOps set, and the search still answers with an empty value.
  EffectPackage empty;
  EXPECT_FALSE(empty.FindFirstEffect().has_value());
}

TEST_F(EffectPackageTest, MergeAppendsAndAPackageWithoutListsIgnoresIt) {
  EffectPackage a, b;
  b.Lists()->Items = {Make(2, 1)};
  b.Lists()->Triggers.push_back(std::make_shared<TriggerEntry>(3));
  a.Merge(b.Lists().get());
  EXPECT_EQ(a.Lists()->Items.size(), 1u);
  EXPECT_EQ(a.Lists()->Triggers.size(), 1u);
  // Source and destination are the same lists here. The one item must become exactly two, so the
  // append may not keep reading what it has just added.
  a.Merge(a.Lists().get());
  EXPECT_EQ(a.Lists()->Items.size(), 2u);
  EffectPackage bare;
  // A new package has lists, so they are taken away explicitly. Merge must not create them, and
  // HasTrigger answers false without them.
  bare.SetLists(nullptr);
  bare.Merge(b.Lists().get());
  EXPECT_FALSE(bare.Lists());
  EXPECT_FALSE(bare.HasTrigger(TriggerEntry(3)));
}

// The result is the same object as a plain pointer, or null when the kind differs, the type test
// fails or the input is null.
TEST_F(EffectPackageTest, AsKind4NeedsTheKindAndTheType) {
  auto four = Make(4, 0);
  auto other = Make(3, 0);
  auto wrongType = Make(4, 0);
  wrongType->typeMatches = false;
  EffectPackage package;
  package.itemOps = ops;
  EXPECT_EQ(package.AsKind4(four), four.get());
  EXPECT_EQ(package.AsKind4(other), nullptr);
  EXPECT_EQ(package.AsKind4(wrongType), nullptr);
  EXPECT_EQ(package.AsKind4(nullptr), nullptr);
}

TEST_F(EffectPackageTest, TheSampleFighterCarriesASoundAndASpriteEffect) {
  const std::string text = testing::ReadSourceFile("assets/data/fights/first_fight.xml");
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(text.c_str()));
  // In pugixml a missing fighter gives a null node and a child of a null node is null as well, so
  // the single assertion below covers both lookups.
  pugi::xml_node element = doc.document_element().find_child_by_attribute("fighter", "id", "ryo").child("package");
  ASSERT_TRUE(element);
  auto package = EffectPackage::Read(element);
  EXPECT_TRUE(package->Matches("aura"));
  ASSERT_EQ(package->Lists()->Triggers.size(), 1u);
  ASSERT_EQ(package->Lists()->Records.size(), 2u);
  auto* sound = dynamic_cast<SoundEvent*>(package->Lists()->Records[0].get());
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->soundNames, std::vector<std::string>{"fight_start"});
  auto* sprite = dynamic_cast<SpriteEvent*>(package->Lists()->Records[1].get());
  ASSERT_TRUE(sprite);
  // The sprite effect's roles: animation, scale, follow, mirror, duration in ticks.
  EXPECT_EQ(sprite->spriteName, "spark");
  EXPECT_EQ(sprite->scaleX, 1.5f);
  EXPECT_TRUE(sprite->anchorFlag);
  EXPECT_FALSE(sprite->firstFlag);
  EXPECT_EQ(sprite->anchorNumber, 4);
  // The sprite name in the data must have a non-empty image behind it.
  EXPECT_FALSE(testing::ReadSourceFile("assets/effects/spark.png").empty());
}

}  // namespace
}  // namespace riposte
