/*
 * Builds groups, entries and set-ups from small XML texts, without a profile or the shipped files,
 * and checks each step of the reading. A text goes through the fixture's Group, which reads it and
 * puts the result in the first group list, where key and name lookups can find it. Set-ups also
 * land in a registry of GameData that keeps their order. GameData, the node host and the timed
 * entries' clock are shared by the process, so the fixture prepares them before each test and
 * clears them after it.
 */
#include <gtest/gtest.h>

#include <list>
#include <string>

#include <pugixml.hpp>

#include "content/items/shop_catalog.h"
#include "content/rules/reward_bundle.h"
#include "fight/runtime/raid_fight_setup.h"
#include "platform/engine/debug.h"
#include "profile/entry_group.h"
#include "profile/game_data.h"
#include "profile/map_node.h"
#include "profile/raid_node.h"
#include "profile/sequential_map_node.h"
#include "profile/setup_links.h"
#include "profile/timed_entry.h"

namespace riposte {
namespace {

// Owns the parsed documents for the length of a test. They are a member, so they are destroyed
// after TearDown has cleared what was read from them.
class EntrySetupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TimedEntry::ResetAll();
    // The type names must be in place before an entry is read, since its type attribute is looked
    // up among them to choose the class.
    GameData::Instance().FillTypeNames();
    GameData::InstallNodeHost();
  }
  void TearDown() override {
    GameData::Instance().ClearDefinitions();
    GameData::SetRecordsReady(false);
    // Uninstalled so that no node of a later test reaches a host it did not ask for.
    MapNodeHost::Install(nullptr);
    TimedEntry::ResetAll();
  }
  // The returned node is only a handle into its document, and preparations go on giving out their
  // elements after the read. The document therefore stays in the list, where adding another never
  // moves it. A text that does not parse fails the test but still returns a node.
  pugi::xml_node Parse(const char* text) {
    documents_.emplace_back();
    EXPECT_TRUE(documents_.back().load_string(text)) << text;
    return documents_.back().document_element();
  }
  GameData& data() { return GameData::Instance(); }
  EntryGroupPtr Group(const char* text) {
    auto group = data().ReadEntryGroup(Parse(text), true);
    // Reading alone does not file the group; lookups by key or name search the group lists.
    data().GetFirstGroups().push_back(group);
    return group;
  }
  std::list<pugi::xml_document> documents_;
};

TEST_F(EntrySetupsTest, EveryTypeCodeBuildsItsEntryClass) {
  engine::LogCapture log;
  struct Case {
    std::int32_t code;
    const char* kind;  // the class the code builds
  };
  // The codes run from 0 to 22 without 14, which has no name, as the last check of the test
  // confirms; that makes 22 rows.
  const Case cases[] = {{0, "plain"},  {1, "plain"},  {2, "plain"},  {3, "plain"},   {4, "plain"},
                        {5, "plain"},  {6, "plain"},  {7, "timed"},  {8, "plain"},   {9, "sequential"},
                        {10, "modifier"}, {11, "modifier"}, {12, "plain"}, {13, "plain"}, {15, "plain"},
                        {16, "plain"}, {17, "plain"}, {18, "plain"}, {19, "plain"},  {20, "modifier"},
                        {21, "raid"},  {22, "plain"}};
  ASSERT_EQ(std::size(cases), 22u);
  for (const Case& c : cases) {
    // The name comes from the code and goes back in as the type attribute, so a row fails if the
    // two directions of the name table disagree.
    const std::string type = data().GetItemTypeName(c.code);
    ASSERT_NE(type, "unknown") << c.code;
    pugi::xml_document document;
    auto element = document.append_child("entry");
    element.append_attribute("type") = type.c_str();
    element.append_attribute("name") = "e";
    auto group = std::make_shared<EntryGroup>("g", "", 0, 2, 0, 0, 0);
    auto entry = data().CreateEntry(element, group, false);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->GetType(), c.code) << type;
    // The first cast that fits decides, so a class derived from another in this chain has to be
    // tried before its base.
    const std::string kind = dynamic_cast<TimedEntry*>(entry.get())          ? "timed"
                             : dynamic_cast<SequentialMapNode*>(entry.get()) ? "sequential"
                             : dynamic_cast<ModifierMapNode*>(entry.get())   ? "modifier"
                             : dynamic_cast<RaidNode*>(entry.get())          ? "raid"
                                                                             : "plain";
    EXPECT_EQ(kind, c.kind) << type << " " << c.code;
  }
  // An unknown type is not refused: it gives code 0, which builds a plain entry.
  EXPECT_EQ(data().GetItemTypeCode("no such type"), 0);
  EXPECT_EQ(data().GetItemTypeName(14), "unknown");
}

TEST_F(EntrySetupsTest, SetupDefaultsAndInheritedLevels) {
  engine::LogCapture log;
  auto group = Group(
      "<group name='g' minLevel='3' maxLevel='9'>"
      "<entry type='duel' name='e' maxLevel='7'>"
      "<setup id='a'><prep/></setup>"
      "<setup id='b' rounds='5' roundTime='30' minLevel='' maxLevel='8'><prep/></setup>"
      "</entry></group>");
  ASSERT_EQ(group->Entries.size(), 1u);
  auto entry = group->Entries[0];
  EXPECT_EQ(entry->GetInheritedValue1(), 3) << "missing on the entry: the group's";
  // The entry's own 7 wins over the group's 9.
  EXPECT_EQ(entry->GetInheritedValue2(), 7);
  const auto& fights = entry->GetLoadedFights();
  ASSERT_EQ(fights.size(), 2u);
  // The defaults for a set-up that names neither value: 2 rounds of 60 seconds.
  EXPECT_EQ(fights[0]->roundCount, 2);
  EXPECT_EQ(fights[0]->roundSeconds, 60);
  EXPECT_EQ(fights[0]->GetKind(), 1);
  EXPECT_TRUE(fights[0]->countsProgress);
  EXPECT_EQ(fights[1]->roundCount, 5);
  EXPECT_EQ(fights[1]->roundSeconds, 30);
  EXPECT_EQ(fights[1]->shortA, 3) << "present but empty counts as missing";
  // The nearest value wins and is not held to the outer range: the set-up's 8 stands although its
  // entry allows 7.
  EXPECT_EQ(fights[1]->shortB, 8);
  EXPECT_EQ(data().Setups().size(), 2u);
  data().RegisterSetup(fights[0]);
  EXPECT_EQ(data().Setups().size(), 2u) << "registered once";
  // A pointer of its own keeps the set-up alive while it is out of the registry.
  const FightSetupPtr kept = fights[0];
  data().UnregisterSetup(kept);
  // The repeat must do nothing: the count goes from 2 to 1, not to 0.
  data().UnregisterSetup(kept);
  EXPECT_EQ(data().Setups().size(), 1u);
  data().RegisterSetup(kept);
  EXPECT_EQ(data().Setups().back(), kept) << "registered again at the end";
  data().ClearDefinitions();
  // Clearing must also forget which set-ups were registered, or this one would be refused as a
  // duplicate.
  data().RegisterSetup(kept);
  EXPECT_EQ(data().Setups().size(), 1u) << "a cleared registry takes the set-up again";
}

// Many set-ups unregistered in batches, with reads between: the list keeps its order, and a
// set-up that moved up in the list is still found to unregister or to refuse a second entry.
TEST_F(EntrySetupsTest, UnregisteringManyKeepsTheOrderAndTheLookups) {
  // A plain list that gets the same changes as the registry; comparing the two checks both the
  // members and their order.
  std::vector<FightSetupPtr> model;
  for (int i = 0; i < 300; ++i) {
    auto setup = GameData::MakeSetup(1);
    setup->id = "s" + std::to_string(i);
    data().RegisterSetup(setup);
    model.push_back(setup);
  }
  // Positions refer to the list as it was before the batch. The model is replaced only after the
  // loop, so a choice that reads model.size() sees one steady size throughout.
  auto drop = [&](auto&& chosen) {
    std::vector<FightSetupPtr> kept;
    for (std::size_t i = 0; i < model.size(); ++i) {
      if (chosen(i)) {
        data().UnregisterSetup(model[i]);
        data().UnregisterSetup(model[i]);  // a second time is nothing
      } else {
        kept.push_back(model[i]);
      }
    }
    model = kept;
  };
  // Positions 0, 3, 6 and so on to 297 go: 100 of the 300, which leaves 200.
  drop([](std::size_t i) { return i % 3 == 0; });
  ASSERT_EQ(data().Setups(), model);
  // Positions after the holes went: the last ones moved the furthest.
  drop([&](std::size_t i) { return i + 5 >= model.size() || i == 1; });
  ASSERT_EQ(data().Setups(), model);
  const FightSetupPtr again = model[10];
  data().RegisterSetup(again);
  EXPECT_EQ(data().Setups(), model) << "a registered set-up is not taken twice";
  data().UnregisterSetup(again);
  data().RegisterSetup(again);
  // The model does the same by hand: taken out at position 10 and put back last.
  model.erase(model.begin() + 10);
  model.push_back(again);
  EXPECT_EQ(data().Setups(), model) << "registered again at the end";
  drop([](std::size_t) { return true; });
  EXPECT_TRUE(data().Setups().empty());
}

TEST_F(EntrySetupsTest, EachRewardChildIsAStageWithTheSetupsScales) {
  engine::LogCapture log;
  auto group = Group(
      "<group name='g'><entry type='duel' name='e'>"
      "<setup id='s' amountScale='1' factorScale='2'><rewards>"
      "<reward money='3' count='5' factor='0.5'/><reward money='7' count='20'><money amount='40'/></reward>"
      "</rewards><prep/></setup><setup id='t'><prep/></setup></entry></group>");
  const auto& fights = group->Entries[0]->GetLoadedFights();
  ASSERT_EQ(fights.size(), 2u);
  ASSERT_EQ(fights[0]->GetStageRewardCount(), 2);
  const RewardSet* lost = fights[0]->GetStageRewardSet(0);
  const RewardSet* won = fights[0]->GetStageRewardSet(1);
  ASSERT_TRUE(lost && won && lost->Main && won->Main);
  // With amountScale 1 the money is 3 x 10 = 30, and with factorScale 2 the factor is 0.5 x 100 =
  // 50. The count of 5 takes neither scale.
  const RewardBundle first = lost->Main->Get(1);
  EXPECT_EQ(first.Amount, 30) << "ten to the amount scale";
  EXPECT_EQ(first.IntAmount, 5);
  EXPECT_FLOAT_EQ(first.Factor, 50.0f) << "a hundred to the factor scale";
  EXPECT_EQ(won->Main->Get(1).moneyPieces.size(), 1u);
  EXPECT_EQ(fights[1]->GetStageRewardCount(), 0) << "no reward section: no stages";
  // Asking for a stage that does not exist gives null, so callers have to check.
  EXPECT_EQ(fights[1]->GetStageRewardSet(0), nullptr);
}

TEST_F(EntrySetupsTest, OpponentsFromADefinitionOrAlone) {
  engine::LogCapture log;
  // Added before the group is read, because the opponents look up their base by name during the
  // read.
  data().AddDefinition(Parse("<d name='grunt' level='4' body='fighter_b.xml' maxHealth='900'/>"));
  auto group = Group(
      "<group name='g'><entry type='fight' name='e'><setup id='s'><opponents>"
      "<o base='grunt' label='ken' order='2' display='Ken'/><o base='ghost' level='2'/>"
      "</opponents></setup><setup id='t'><prep/></setup></entry></group>");
  const auto& fights = group->Entries[0]->GetLoadedFights();
  ASSERT_EQ(fights.size(), 2u) << "a set-up without preparations is logged and the load goes on";
  const auto& opponents = fights[0]->opponents;
  ASSERT_EQ(opponents.size(), 2u);
  // Level, body and health come from the definition, as the opponent element gives none of them;
  // its label and order are added on top.
  EXPECT_EQ(opponents[0]->level, 4);
  EXPECT_EQ(opponents[0]->bodyFile, "fighter_b.xml");
  EXPECT_EQ(opponents[0]->maxHealthBase, 900);
  EXPECT_EQ(opponents[0]->auxText, "ken");
  EXPECT_EQ(opponents[0]->auxInt2, 2);
  EXPECT_EQ(opponents[1]->level, 2) << "an unknown definition: the element alone";
  EXPECT_EQ(opponents[1]->bodyFile, "");
}

TEST_F(EntrySetupsTest, SetupItemsBecomeItsEntries) {
  engine::LogCapture log;
  auto group = Group(
      "<group name='g'><entry type='fight' name='e'><setup id='s'>"
      "<items><roundLoss/><nonsense/><roundLoss/></items><prep/></setup></entry></group>");
  const auto& setup = group->Entries[0]->GetLoadedFights().at(0);
  // Two equal elements stay two entries, and the unknown one between them does not end the
  // reading.
  EXPECT_EQ(setup->allEntries.size(), 2u) << "an unknown element is skipped";
}

TEST_F(EntrySetupsTest, KeysFindTheSetupOfEachEntry) {
  Group("<group name='g'><entry type='fight' name='e'><setup id='s1'><prep/></setup>"
        "<setup id='s2'><prep/></setup></entry></group>");
  // The fixture only reads the group, so each set-up gets its key here; the lookups and the key
  // check below depend on it.
  for (const auto& setup : data().Setups()) data().LinkSetupRecord(*setup);
  auto second = GameData::FindByKeyText("g|e|s2");
  ASSERT_TRUE(second);
  EXPECT_EQ(second->id, "s2");
  EXPECT_EQ(second->key->ToString(), "g|e|s2");
  EXPECT_EQ(GameData::FindByKeyText("g|e|s1")->id, "s1");
  // A key without a set-up part gives the entry's first set-up.
  EXPECT_EQ(GameData::FindByKeyText("g|e")->id, "s1");
  // A wrong entry name gives null and does not fall back to another entry of the group.
  EXPECT_EQ(GameData::FindByKeyText("g|x|s1"), nullptr);
  EXPECT_EQ(GameData::FindByKeyText(""), nullptr);
  EXPECT_EQ(GameData::GetSetupsOfEntry(data().GetFirstGroups()[0]->Entries[0].get()).size(), 2u);
}

TEST_F(EntrySetupsTest, RaidEntriesAreAlwaysKnown) {
  auto group = Group(
      "<group name='g'><entry type='gauntlet' name='r'/><entry type='fight' name='f'/></group>");
  // There is no profile here, so the raid entry's answer cannot come from a saved entry, while the
  // fight's has to.
  EXPECT_TRUE(group->Entries[0]->IsUnlocked());
  EXPECT_FALSE(group->Entries[1]->IsUnlocked()) << "no profile, no saved entry";
}

TEST_F(EntrySetupsTest, PreparationsAndRaidParametersComeFromThePrepElement) {
  engine::LogCapture log;
  auto group = Group(
      "<group name='g' minLevel='2' maxLevel='6'>"
      "<entry type='duel' name='e'>"
      "<setup id='a' maxLevel='40000'><prep><heal amount='3'/><!-- kept out --><shield/></prep></setup>"
      "<setup id='b'/></entry>"
      "<entry type='gauntlet' name='r'><setup id='boss'><prep r1='1.5' r3='-2'>"
      "<rec id='x' v='1'/><rec id='y'/><rec id='x' v='2'/></prep></setup></entry></group>");
  ASSERT_EQ(group->Entries.size(), 2u);
  const auto& fights = group->Entries[0]->GetLoadedFights();
  ASSERT_EQ(fights.size(), 2u);
  const auto& preparations = fights[0]->GetPreparations();
  // Two, not three: the XML comment between the elements is no preparation.
  ASSERT_EQ(preparations.size(), 2u);
  EXPECT_EQ(preparations[0]->GetName(), "heal");
  EXPECT_STREQ(preparations[0]->GetElement().attribute("amount").value(), "3");
  EXPECT_EQ(preparations[1]->GetName(), "shield");
  EXPECT_EQ(preparations[1]->GetMinLevel(), 2) << "the set-up's level range";
  // 40000 does not fit a signed 16-bit number and must come through uncut.
  EXPECT_EQ(preparations[1]->GetMaxLevel(), 40000);
  EXPECT_FALSE(dynamic_cast<RaidFightSetup*>(fights[0].get()));
  EXPECT_TRUE(fights[1]->GetPreparations().empty()) << "no preparations element: none, logged";
  EXPECT_TRUE(log.Contains("no preparations element"));

  const auto& raids = group->Entries[1]->GetLoadedFights();
  ASSERT_EQ(raids.size(), 1u);
  auto* raid = dynamic_cast<RaidFightSetup*>(raids[0].get());
  ASSERT_TRUE(raid) << "a raid entry's set-ups are raid set-ups";
  // The same prep element is read in two ways: a list of preparations for a fight, parameters and
  // records for a raid.
  EXPECT_TRUE(raid->GetPreparations().empty()) << "its prep element holds the raid parameters";
  const RaidParameters& parameters = raid->GetRaidParameters();
  EXPECT_EQ(parameters.first, 1.5f);
  // r2 is not given and reads as 0. The given values, 1.5 and -2, are exact as floats, so plain
  // equality is enough.
  EXPECT_EQ(parameters.second, 0.0f);
  EXPECT_EQ(parameters.third, -2.0f);
  // Three rec elements make two records, since the second 'x' takes the place of the first.
  ASSERT_EQ(parameters.records.size(), 2u);
  ASSERT_TRUE(parameters.FindRecord("x"));
  EXPECT_STREQ(parameters.FindRecord("x")->GetElement().attribute("v").value(), "2") << "the later record wins";
  EXPECT_TRUE(parameters.FindRecord("y"));
  EXPECT_FALSE(parameters.FindRecord("z"));
}

TEST_F(EntrySetupsTest, GroupsAreFoundInListOrder) {
  auto first = Group("<group name='same'/>");
  // The third argument, 1 here and 0 in the other tests, is what makes the group flagged.
  auto flagged = std::make_shared<EntryGroup>("same", "", 1, 2, 0, 0, 0);
  GameData::GetThirdGroups().push_back(flagged);
  // Both groups have the name, and the one in the first list is found before the one in the third.
  EXPECT_EQ(GameData::FindGroupByName("same"), first);
  EXPECT_EQ(GameData::FindFlaggedGroup(), flagged);
  EXPECT_EQ(GameData::FindGroupByName("none"), nullptr);
  EXPECT_TRUE(GameData::GetSecondGroups().empty()) << "no definitions element: stays empty";
}

TEST(SetupConditionTest, ComparisonsAndUnknownCodes) {
  engine::LogCapture log;
  struct Case {
    std::int32_t current, target, comparison;
    bool holds;
  };
  // The pairs sit on the boundary of each code: 0 holds at 5 against 5 and fails at 4, while 2
  // fails at 5 and needs 6. The unknown code 9 holds even for 0 against 5.
  const Case cases[] = {{5, 5, 0, true}, {4, 5, 0, false}, {5, 5, 1, true},  {6, 5, 1, false},
                        {6, 5, 2, true}, {5, 5, 2, false}, {4, 5, 3, true},  {5, 5, 3, false},
                        {5, 5, 4, true}, {4, 5, 4, false}, {0, 5, 9, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(GameData::CompareCondition(c.current, c.target, c.comparison), c.holds)
        << c.current << " vs " << c.target << " by " << c.comparison;
  }
  // Without a profile the record's count is 0; unknown kinds and sources are logged.
  SetupCondition condition;
  condition.Target = 5;
  // The default comparison asks the count of 0 to reach 5.
  EXPECT_FALSE(GameData::CheckCondition(condition));
  condition.Target = 0;
  EXPECT_TRUE(GameData::CheckCondition(condition));
  // An unknown kind holds whatever the target, here 99, which a count of 0 could not meet.
  condition.Kind = 7;
  condition.Target = 99;
  EXPECT_TRUE(GameData::CheckCondition(condition));
  // An empty list holds, so a set-up without conditions is not locked.
  EXPECT_TRUE(GameData::CheckConditions({}));
}

TEST_F(EntrySetupsTest, SetupAndGroupStates) {
  auto group = Group(
      "<group name='g'><entry type='fight' name='e'>"
      "<setup id='locked'><conditions><c target='1'/></conditions><prep/></setup>"
      "</entry></group>");
  data().RefreshGroupStates();
  GameData::RefreshSetupStates();
  const auto& fights = group->Entries[0]->GetLoadedFights();
  // Without a profile the count is 0, short of the target 1.
  EXPECT_EQ(fights[0]->state, 3);
  EXPECT_EQ(group->State, 3) << "its only set-up is locked";
  // Removing the condition changes no state by itself; the refresh after it does.
  fights[0]->conditions.clear();
  GameData::RefreshSetupStates();
  EXPECT_EQ(fights[0]->state, 2);
  // Refreshing the set-ups alone has brought the group's state along.
  EXPECT_EQ(group->State, 2);
  auto empty = std::make_shared<EntryGroup>("empty", "", 0, 2, 0, 0, 0);
  empty->RefreshState();
  // A group without any set-up counts as locked, not open.
  EXPECT_EQ(empty->State, 3);
}

TEST_F(EntrySetupsTest, EntryLookupsInGroups) {
  engine::LogCapture log;
  auto group = Group("<group name='g'><entry type='fight' name='a'/><entry type='duel' name='a'/>"
                     "<entry type='duel' name='b'/></group>");
  // Two entries are called 'a', and the first in order is returned. The type search then counts
  // the two duels and leaves out the fight.
  EXPECT_EQ(group->FindEntry("a"), group->Entries[0]);
  EXPECT_EQ(group->FindEntry("zz"), nullptr);
  EXPECT_EQ(group->EntriesOfType(1).size(), 2u);
  EXPECT_TRUE(group->EntriesOfType(13).empty());
}

// Adds nothing to the fixture; it only gives the stage file test a suite name of its own.
class StageFilesTest : public EntrySetupsTest {};

TEST_F(StageFilesTest, MarkStageFileLoadedOncePerName) {
  EXPECT_TRUE(data().MarkStageFileLoaded("a.xml"));
  // The false on a repeat tells a caller that the name was already taken. The first answer is true
  // only while no earlier mark for a.xml remains in GameData.
  EXPECT_FALSE(data().MarkStageFileLoaded("a.xml"));
}

TEST_F(EntrySetupsTest, TimedEntriesShareOneClock) {
  auto group = Group(
      "<group name='g'><entry type='story' name='t'><setup id='s1' duration='600'><prep/></setup>"
      "<setup id='s2'><prep/></setup></entry></group>");
  auto* timed = dynamic_cast<TimedEntry*>(group->Entries[0].get());
  ASSERT_NE(timed, nullptr);
  timed->UpdateAt(1000);
  EXPECT_EQ(TimedEntry::GetElapsed(), -1) << "no start time";
  // Sets the start time to 400 for all timed entries, so the update at 1000 gives 1000 - 400 =
  // 600. That it equals the set-up's duration of 600 is chance; the two values are separate.
  TimedEntry::RestoreAll(400);
  EXPECT_EQ(TimedEntry::GetDuration(), 600);
  timed->UpdateAt(1000);
  EXPECT_EQ(TimedEntry::GetElapsed(), 600);
  // Without a profile no record is made: the updates skip the set-ups.
  EXPECT_EQ(GetSetupRecord(*timed->GetLoadedFights()[0]), nullptr);
}

}  // namespace
}  // namespace riposte
