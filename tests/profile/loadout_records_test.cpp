/*
 * Turns small XML texts into fighter loadout records through GameData and checks the results. One
 * group parses elements with or without a base record and merges records; another reads pools and
 * expands a definition into a list of loadouts; the last stores named definitions and resolves
 * their bases. Both fixtures work on the shared GameData and ShopCatalog instances, and SetUp
 * registers the stat and the items before a test parses anything. Records keep a handle to their
 * source element, so the parsed documents have to live as long as the test.
 */
#include <gtest/gtest.h>

#include <list>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "content/items/shop_catalog.h"
#include "content/rules/rule_state.h"
#include "content/rules/stat_table.h"
#include "foundation/random/random_utils.h"
#include "platform/engine/debug.h"
#include "profile/game_data.h"
#include "profile/loadout_pools.h"

namespace riposte {
namespace {

// The value starts at -999, so a loadout without baseStats returns a number that no check here
// expects, rather than a plausible 0.
std::int32_t Stat(const FighterLoadout& loadout, const char* name) {
  std::int32_t value = -999;
  if (loadout.baseStats) loadout.baseStats->Apply(name, value, false, false);
  return value;
}

class LoadoutRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // "power" is level-scaled, "defence" is not.
    StatDef power;
    power.Name = "power";
    RuleState::SetStatDefinitions({power});
    // The explicit std::pair in the first entry fixes the element type of the list; the second
    // entry's braces convert to it. The category decides where a parsed item lands: the weapon
    // goes to slotA, the plain one to extraItems.
    for (auto [id, category] : {std::pair{"blade", "weapon"}, {"potion", "plain"}}) {
      auto item = std::make_shared<ShopItem>();
      item->Id = id;
      item->Category = category;
      ShopCatalog::Instance().Add(item);
    }
  }
  // A text that does not load is reported by EXPECT, which does not stop the test, so the caller
  // then goes on with an empty node.
  pugi::xml_node Parse(const char* text) {
    documents_.emplace_back();
    EXPECT_TRUE(documents_.back().load_string(text));
    return documents_.back().document_element();
  }
  GameData& data() { return GameData::Instance(); }
  // A list does not move its elements when it grows, so nodes returned by earlier Parse calls stay
  // valid while more documents are added.
  std::list<pugi::xml_document> documents_;
};

TEST_F(LoadoutRecordsTest, ScalarValuesTakeTheirDefaultsOrKeepTheBase) {
  auto base = data().ParseRecord(
      Parse("<d level='4' count2='7' factor3='2.5' display='Base' fighter='Ken' v1='3'/>"), nullptr,
      true);
  EXPECT_EQ(base->level, 4);
  EXPECT_EQ(base->textD, "Base");
  EXPECT_EQ(base->textC, "Ken");
  EXPECT_EQ(base->fallbackA, 3.0f);
  // The element has no count1, and an absent one gives 1. The child below has count1='x', which is
  // present but unreadable, and gets 0.
  EXPECT_EQ(base->auxCount, 1);
  EXPECT_EQ(base->auxFloat6, 0.5f);

  // Missing attributes keep the base's values where the reader says "unchanged", and reset the
  // others; unreadable numbers take the table's defaults.
  auto child = data().ParseRecord(Parse("<d count1='x' factor1='?' kind='3' switch2='1'/>"), base, true);
  EXPECT_EQ(child->level, 4);
  EXPECT_EQ(child->auxInt5, 7);
  EXPECT_EQ(child->auxFloat3, 2.5f);
  EXPECT_EQ(child->textD, "Base");
  EXPECT_EQ(child->auxCount, 0);
  EXPECT_EQ(child->auxFloat4, 1.0f);
  EXPECT_EQ(child->auxInt3, 3);
  EXPECT_TRUE(child->flagG);
  EXPECT_EQ(child->fallbackA, 3.0f);
  // pugixml nodes compare by identity, so an equal copy of the base's element would not pass here.
  EXPECT_EQ(child->sourceElement, base->sourceElement) << "the first element stays the source";
}

TEST_F(LoadoutRecordsTest, ADerivedRecordWithoutAStyleKeepsItsBasesControl) {
  auto base = data().ParseRecord(Parse("<d name='grunt' controlName='ai_normal'/>"), nullptr, true);
  EXPECT_EQ(base->controlProfileName, "ai_normal");
  auto child = data().ParseRecord(Parse("<d label='ken'/>"), base, true);
  EXPECT_EQ(child->controlProfileName, "ai_normal");
  auto other = data().ParseRecord(Parse("<d controlName='input'/>"), base, true);
  EXPECT_EQ(other->controlProfileName, "input");
}

// The bonus goes on top of whatever the base record already holds: 10 + 5 = 15 for the first
// parse, then 15 + 5 = 20 when that result is the base of the second. Parsing the same element
// again on its own result is therefore not neutral.
TEST_F(LoadoutRecordsTest, StatBonusIsAddedAgainOnEveryParseOfALevelScaledStat) {
  pugi::xml_node element = Parse("<d statBonus='5'/>");
  auto base = data().ParseRecord(Parse("<d power='10' defence='10'/>"), nullptr, true);
  auto once = data().ParseRecord(element, base, true);
  auto twice = data().ParseRecord(element, once, true);
  EXPECT_EQ(Stat(*once, "power"), 15);
  EXPECT_EQ(Stat(*twice, "power"), 20);
  EXPECT_EQ(Stat(*twice, "defence"), 10) << "not level-scaled";
  EXPECT_EQ(Stat(*base, "power"), 10) << "a clone never writes into its base";

  // 'many' counts as 0 and the bonus is still added, 0 + 5 = 5.
  auto unreadable = data().ParseRecord(Parse("<d statBonus='5' power='many'/>"), nullptr, true);
  EXPECT_EQ(Stat(*unreadable, "power"), 5);
}

TEST_F(LoadoutRecordsTest, ItemsAndUserEquipment) {
  engine::LogCapture log;
  // pugixml drops comments under its default load options, so three item elements remain. The id
  // 'nothing' is not in the catalog and adds no entry, which leaves potion alone in extraItems.
  auto loadout = data().ParseRecord(
      Parse("<d><items><item id='blade'/><!-- c --><item id='potion'/><item id='nothing'/></items></d>"),
      nullptr, true);
  ASSERT_TRUE(loadout->slotA);
  EXPECT_EQ(loadout->slotA->Id, "blade");
  ASSERT_EQ(loadout->extraItems.size(), 1u);
  EXPECT_EQ(loadout->extraItems[0]->Id, "potion");

  // The user element names its equipment; an unknown id leaves the slot empty.
  auto user = data().ParseRecord(Parse("<User weapon='blade' armor='gone'/>"), nullptr, false);
  ASSERT_TRUE(user->slotA);
  EXPECT_FALSE(user->slotC);
}

TEST_F(LoadoutRecordsTest, HitZonesPartsAndPresenceFlags) {
  auto loadout = data().ParseRecord(
      Parse("<d manual='1' input='1'><zones><z slope='1.5' amount='2'/><z mode='3'/><z mode='0'/></zones>"
            "<parts><p name='pool' kind='1' switch1='0'/></parts><extra text='hi' value='4'/></d>"),
      nullptr, true);
  ASSERT_EQ(loadout->curvePoints.size(), 3u);
  EXPECT_EQ(loadout->curvePoints[0].slope, 1.5f);
  // The stored mode is not the attribute's number: a missing mode becomes 2, '3' becomes 0 and '0'
  // becomes 1.
  EXPECT_EQ(loadout->curvePoints[0].mode, 2);
  EXPECT_EQ(loadout->curvePoints[1].mode, 0);
  EXPECT_EQ(loadout->curvePoints[2].mode, 1);
  ASSERT_EQ(loadout->tags.size(), 1u);
  EXPECT_EQ(loadout->tags[0].id, "pool");
  // kind='1' sets first and switch1='0' leaves second off; the deck test further down turns both
  // on to draw without repeats.
  EXPECT_TRUE(loadout->tags[0].first);
  EXPECT_FALSE(loadout->tags[0].second);
  EXPECT_EQ(loadout->bannerText, "hi");
  EXPECT_EQ(loadout->bannerValue, 4);
  EXPECT_FALSE(loadout->autoControl);
  EXPECT_TRUE(loadout->flagF);
  EXPECT_TRUE(loadout->inputControl);
}

TEST_F(LoadoutRecordsTest, BodyFilesStayInsideTheBodiesFolder) {
  engine::LogCapture log;
  EXPECT_EQ(data().ParseRecord(Parse("<d body='fighter_b.xml'/>"), nullptr, true)->bodyFile,
            "fighter_b.xml");
  // Parent steps, an absolute path, a subfolder, a bare '..' and a colon each give an empty
  // bodyFile. The record itself is still produced, so a caller sees a missing name and not a
  // failed parse.
  for (const char* body : {"../secret.xml", "/etc/passwd", "a/b.xml", "..", "c:x"}) {
    // The document may end with each pass because the record made from it is a temporary that is
    // gone by the end of the check.
    pugi::xml_document document;
    document.append_child("d").append_attribute("body") = body;
    EXPECT_EQ(data().ParseRecord(document.document_element(), nullptr, true)->bodyFile, "") << body;
  }
}

TEST_F(LoadoutRecordsTest, MergeCopiesOnlySetValues) {
  auto target = data().ParseRecord(Parse("<d display='T' fighter='A' ref1='r' weapon='blade'/>"),
                                   nullptr, false);
  auto source = data().ParseRecord(Parse("<d fighter='B' v2='7'/>"), nullptr, false);
  // The source sets only fighter and v2. So 'B' replaces 'A' and fallbackB becomes 7, while
  // display, ref1 and the blade, which the source lacks, stay as the target had them.
  GameData::MergeLoadout(*target, *source);
  EXPECT_EQ(target->textD, "T");
  EXPECT_EQ(target->textC, "B");
  EXPECT_EQ(target->textA, "r");
  EXPECT_EQ(target->fallbackB, 7.0f);
  EXPECT_TRUE(target->slotA) << "an empty source slot keeps the target's item";
}

class LoadoutPoolsTest : public LoadoutRecordsTest {
 protected:
  void LoadPools(const char* text) { data().ReadLoadoutPools(Parse(text)); }
};

TEST_F(LoadoutPoolsTest, BuildWithoutPartsOrPools) {
  auto plain = data().ParseRecord(Parse("<d name='x'/>"), nullptr, true);
  // Without parts the requested count alone decides the length, so three records come back. Below,
  // a part whose pool cannot be found gives a single record although three were asked for.
  EXPECT_EQ(data().BuildLoadouts(*plain, 3).size(), 3u);
  auto lost = data().ParseRecord(Parse("<d><parts><p name='missing'/></parts></d>"), nullptr, true);
  EXPECT_EQ(data().BuildLoadouts(*lost, 3).size(), 1u) << "never empty";
}

TEST_F(LoadoutPoolsTest, IndexPicksWrapAtThePoolSize) {
  LoadPools("<pools><pool name='p'><m level='10'/><m level='11'/><m level='12'/></pool></pools>");
  auto definition = data().ParseRecord(Parse("<d><parts><p name='p'/></parts></d>"), nullptr, true);
  auto list = data().BuildLoadouts(*definition, 5);
  ASSERT_EQ(list.size(), 5u);
  // Pick i takes member i modulo 3, so picks 3 and 4 return to members 0 and 1, with levels 10 and
  // 11.
  const int expected[] = {10, 11, 12, 10, 11};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(list[i]->level, expected[i]) << i;
}

TEST_F(LoadoutPoolsTest, DeckDrawsRepeatNothingUntilTheDeckIsSpent) {
  LoadPools("<pools><pool name='p'><m level='1'/><m level='2'/><m level='3'/></pool></pools>");
  auto definition =
      data().ParseRecord(Parse("<d><parts><p name='p' kind='1' switch1='1'/></parts></d>"), nullptr, true);
  // The seed makes a failure repeatable; the checks compare only sets of levels and do not depend
  // on the order drawn.
  RandomUtils::SetSeed(7);
  auto list = data().BuildLoadouts(*definition, 6);
  ASSERT_EQ(list.size(), 6u);
  // Six draws from three members are two decks, picks 0 to 2 and 3 to 5. Each must hold three
  // different levels, while the last pick of one deck may equal the first of the next.
  for (int deck = 0; deck < 2; ++deck) {
    std::set<int> levels;
    for (int i = 0; i < 3; ++i) levels.insert(list[deck * 3 + i]->level);
    EXPECT_EQ(levels.size(), 3u) << "deck " << deck;
  }
}

TEST_F(LoadoutPoolsTest, DrawFromAFullDeckStartsANewDeck) {
  LoadPools("<pools><pool name='p'><m level='1'/></pool></pools>");
  auto pool = data().FindLoadoutPool("p");
  ASSERT_TRUE(pool);
  // The set holds the positions of drawn members, not their levels: drawing the only member, of
  // level 1, leaves {0}. The caller owns the set and passes it to each draw.
  std::set<std::int32_t> used;
  EXPECT_EQ(pool->DrawFromDeck(used)->level, 1);
  EXPECT_EQ(used, std::set<std::int32_t>{0});
  EXPECT_EQ(pool->DrawFromDeck(used)->level, 1) << "a full set would draw forever";
  EXPECT_EQ(pool->RandomPick()->level, 1);
  // An empty pool has nothing to pick and returns null, so a caller has to check the result.
  EXPECT_EQ(LoadoutPool().RandomPick(), nullptr);
}

TEST_F(LoadoutPoolsTest, MembersOnASharedBaseStayApart) {
  engine::LogCapture log;
  data().AddDefinition(Parse("<d name='base' level='3' power='4'/>"));
  LoadPools(
      "<pools><pool name='p'><m base='base' label='a' order='2' power='9'/><m base='base' label='b'/>"
      "<m base='nobody' level='8'/></pool></pools>");
  auto pool = data().FindLoadoutPool("p");
  ASSERT_EQ(pool->Count(), 3);
  const auto& a = *pool->Members[0];
  const auto& b = *pool->Members[1];
  EXPECT_EQ(a.auxText, "a");
  EXPECT_EQ(a.auxInt2, 2);
  EXPECT_EQ(Stat(a, "power"), 9);
  EXPECT_EQ(Stat(b, "power"), 4);
  EXPECT_EQ(Stat(*data().FindDefinition("base")->Record, "power"), 4);
  // Each member has its own merged element. The text of b has no power, yet its element shows the
  // base's '4', while a shows its own '9'; a shared element would let one member's attributes leak
  // into the other.
  EXPECT_NE(a.sourceElement, b.sourceElement);
  EXPECT_STREQ(a.sourceElement.attribute("power").value(), "9");
  EXPECT_STREQ(b.sourceElement.attribute("power").value(), "4");
  EXPECT_EQ(pool->Members[2]->level, 8) << "an unknown base parses the member alone";
}

TEST_F(LoadoutRecordsTest, DefinitionsReplaceByKeyAndResolveTheirBases) {
  engine::LogCapture log;
  data().AddDefinition(Parse("<d name='a' level='1'/>"));
  data().AddDefinition(Parse("<d name='b' base='a' power='3'/>"));
  data().AddDefinition(Parse("<d name='c' base='b' fighter='C'/>"));
  data().AddDefinition(Parse("<d name='lost' base='nobody' level='6'/>"));
  data().AddDefinition(Parse("<d name='a' level='2'/>"));
  // Five additions with four different keys: the second 'a' takes the place of the first, which
  // leaves the order b, c, lost, a.
  ASSERT_EQ(data().Definitions().size(), 4u);
  EXPECT_EQ(data().Definitions().back()->Key, "a") << "the replaced holder moves to the end";
  data().ResolveBases();
  // In list order: b takes the new a, then c takes the b just resolved.
  EXPECT_EQ(data().FindDefinition("b")->Record->level, 2);
  EXPECT_EQ(data().FindDefinition("c")->Record->level, 2);
  EXPECT_EQ(Stat(*data().FindDefinition("c")->Record, "power"), 3);
  EXPECT_EQ(data().FindDefinition("c")->Record->textC, "C");
  EXPECT_EQ(data().FindDefinition("lost")->Record->level, 6) << "parsed without base";

  // A second resolution reuses the merged elements.
  pugi::xml_node merged = data().FindDefinition("c")->Record->sourceElement;
  data().ResolveBases();
  EXPECT_EQ(data().FindDefinition("c")->Record->sourceElement, merged);

  data().ClearDefinitions();
  // Clearing has to empty the lookup by key as well as the list; the new 'a' then starts from its
  // own element with level 5.
  EXPECT_EQ(data().FindDefinition("a"), nullptr);
  data().AddDefinition(Parse("<d name='a' level='5'/>"));
  ASSERT_EQ(data().Definitions().size(), 1u);
  EXPECT_EQ(data().FindDefinition("a")->Record->level, 5);
}

TEST(MergeElementTest, AttributesReplaceAndListsReplaceOrAppend) {
  pugi::xml_document target_doc, source_doc;
  target_doc.load_string("<t a='1' keep='k'><items><x/></items><list4><old/></list4></t>");
  source_doc.load_string("<s a='2' add='n'><items><y/></items><list2><z/></list2><list4><new/></list4></s>");
  pugi::xml_node t = GameData::MergeElement(target_doc.first_child(), source_doc.first_child());
  EXPECT_STREQ(t.attribute("a").value(), "2");
  EXPECT_STREQ(t.attribute("keep").value(), "k");
  EXPECT_STREQ(t.attribute("add").value(), "n");
  EXPECT_TRUE(t.child("items").child("y"));
  EXPECT_FALSE(t.child("items").child("x"));
  EXPECT_TRUE(t.child("list2").child("z"));
  int list4 = 0;
  // Counts the list4 siblings that have content. One list4 holding both old and new would count as
  // 1, so 2 proves that the lists stay separate elements.
  for (pugi::xml_node n : t.children("list4")) list4 += n.first_child() ? 1 : 0;
  EXPECT_EQ(list4, 2) << "the source's list4 is added beside the target's";
}

}  // namespace
}  // namespace riposte
