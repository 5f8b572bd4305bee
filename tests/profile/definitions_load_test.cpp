/*
 * Starts the game on the shipped definitions and checks what the load leaves in the shared
 * GameData, the profile and the timed entries. Definitions resolve through their bases into
 * loadouts, while groups hold entries whose set-ups are found by a "group|entry|setup" key.
 * Progress flows the other way: a record attached to a set-up, together with its conditions,
 * decides the set-up's state. A test that changes tuning or files the load reads does so before
 * the start.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "content/items/shop_catalog.h"
#include "content/saved/settings_store.h"
#include "platform/engine/debug.h"
#include "profile/data_folder.h"
#include "profile/definition_names.h"
#include "profile/game_data.h"
#include "profile/game_services.h"
#include "profile/map_node.h"
#include "profile/player_profile.h"
#include "profile/progress_record.h"
#include "profile/setup_links.h"
#include "storage/stored_data.h"
#include "profile/timed_entry.h"
#include "profile/versus_setup.h"
#include "tests/support/profile_files_fixture.h"
#include "tests/support/game_services_install.h"

namespace riposte {
namespace {

namespace fs = std::filesystem;

class DefinitionsLoadTest : public testing::ShippedDefinitionsTest {
 protected:
  // Left for each test to call, because some must first change what the load will read.
  GameData& Start() { return StartGame(); }
};

TEST_F(DefinitionsLoadTest, TheBuiltInDefinitionsGiveTheFirstFight) {
  GameData& data = Start();
  // Later steps use the profile without checking it again, so the test stops here if there is
  // none.
  ASSERT_TRUE(GameData::Profile());
  EXPECT_TRUE(data.DataLoaded());
  EXPECT_EQ(data.Definitions().size(), 5u) << "four fighters and the online players' base";
  ASSERT_EQ(data.LoadoutPools().size(), 1u);
  EXPECT_EQ(data.LoadoutPools()[0]->Count(), 3);
  EXPECT_EQ(GameData::GetFirstGroups().size(), 5u);
  EXPECT_EQ(GameData::GetThirdGroups().size(), 2u) << "the events and the self-test's group";

  auto first = GameData::FindByKeyText("campaign|first|f1");
  ASSERT_TRUE(first);
  ASSERT_EQ(first->opponents.size(), 1u);
  const auto& ken = *first->opponents[0];
  EXPECT_EQ(ken.bodyFile, "fighter_b.xml");
  EXPECT_EQ(ken.maxHealthBase, 1150);
  EXPECT_EQ(ken.controlKind, 2);
  EXPECT_EQ(first->arenaTextA, "dojo");
  // State 2 is open; below, 3 is locked by conditions and 1 is completed.
  EXPECT_EQ(first->state, 2);

  // The two-step chain: champion <- veteran <- grunt.
  auto champion = data.FindDefinition("champion")->Record;
  EXPECT_EQ(champion->level, 5);
  EXPECT_EQ(champion->bodyFile, "fighter_b.xml");
  EXPECT_EQ(champion->maxHealthBase, 1400);
  ASSERT_TRUE(champion->slotA);
  // Items are taken as a whole from the nearest definition in the chain that has them, not merged
  // slot by slot with its base.
  EXPECT_EQ(champion->slotA->Id, "spear") << "the veteran's items replace the grunt's";

  // The second set-up waits for the first.
  auto second = GameData::FindByKeyText("campaign|first|f2");
  ASSERT_TRUE(second);
  EXPECT_EQ(second->state, 3);
  // The fight entry makes the record; opening it reaches the completion count of 1.
  ASSERT_TRUE(GameData::Profile()->AddChildRecord(*first->key));
  // One call moves two set-ups: the first goes from 2 to 1 because its count is reached, and the
  // second from 3 to 2 because its condition now holds. The test asks for no refresh in between.
  ASSERT_TRUE(GameData::MarkSetupRecord(*first, true));
  EXPECT_EQ(second->state, 2);
  EXPECT_EQ(first->state, 1) << "completed at its count";

  // Opponents drawn from the pool through the definition's parts.
  auto rivals = data.BuildLoadouts(*data.FindDefinition("rival")->Record, 3);
  ASSERT_EQ(rivals.size(), 3u);
  for (const auto& rival : rivals) EXPECT_EQ(rival->bodyFile, "fighter_b.xml");
}

TEST_F(DefinitionsLoadTest, SetUpsFollowThePlayersLevelThroughTheirTierList) {
  // The tuning is shared by all tests. The guard copies the thresholds before they are replaced
  // and puts them back in its destructor, which also runs when a failed ASSERT leaves the test
  // early.
  struct Thresholds {
    std::vector<std::int32_t> saved = PlayerProfile::GetTuning().levelThresholds;
    ~Thresholds() { PlayerProfile::GetTuning().levelThresholds = saved; }
  } restore;
  PlayerProfile::GetTuning().levelThresholds = {10, 20, 30, 40, 50, 60};
  Start();
  auto first = GameData::FindByKeyText("campaign|first|f1");
  auto second = GameData::FindByKeyText("campaign|first|f2");
  ASSERT_TRUE(first && second);
  ASSERT_EQ(GameData::Profile()->GetLevel(), 1);
  EXPECT_EQ(first->levelValueA, 100) << "read at the player's level";
  EXPECT_EQ(first->levelValueB, 20);
  EXPECT_EQ(first->levelValueC, 1);

  // This tells the entries about level 15 without changing the profile, which stays at level 1.
  GameData::NotifyKeyedEntries(15);
  EXPECT_EQ(first->levelValueA, 600);
  EXPECT_EQ(first->levelValueC, 12);
  EXPECT_EQ(second->levelValueA, 0) << "no tier list: 0";

  // Each level-up tells every set-up the new level.
  ASSERT_TRUE(GameData::Profile()->AddExperience(10));
  EXPECT_EQ(GameData::Profile()->GetLevel(), 2);
  // Level 2 falls in the same step as level 1, so 100 is right again; it also shows that the
  // level-up replaced the 600 left by the notice for level 15.
  EXPECT_EQ(first->levelValueA, 100);
  // Each threshold is the cost of one level, not a running total: 10 led to level 2, and 20, 30
  // and 40 lead to 3, 4 and 5. With totals, 10 + 20 + 30 = 60 would already have passed the last
  // threshold.
  for (std::int32_t need : {20, 30, 40}) ASSERT_TRUE(GameData::Profile()->AddExperience(need));
  ASSERT_EQ(GameData::Profile()->GetLevel(), 5);
  EXPECT_EQ(first->levelValueA, 250);
  EXPECT_EQ(first->levelValueB, 60);
  EXPECT_EQ(first->levelValueC, 5);
}

TEST_F(DefinitionsLoadTest, StageFilesAreLoadedOnceAndOnlyFromTheDataFolder) {
  engine::LogCapture log;
  GameData& data = Start();
  // The main file includes the second, which includes the main one back, the tutorial's, the
  // profile tour's and the hub's (not in this folder: each tried once, no stage) and the steps file.
  EXPECT_EQ(data.LoadedStageFiles().size(), 6u);
  // Nine stages are loaded, but only the names of the first seven are pinned, in load order.
  ASSERT_EQ(data.LoadedStages().size(), 9u);
  EXPECT_EQ(data.LoadedStages()[0].first, "intro");
  EXPECT_EQ(data.LoadedStages()[1].first, "first_win");
  EXPECT_EQ(data.LoadedStages()[2].first, "hint_clan");
  EXPECT_EQ(data.LoadedStages()[3].first, "not_enough");
  EXPECT_EQ(data.LoadedStages()[4].first, "tutorial_reminder");
  EXPECT_EQ(data.LoadedStages()[5].first, "upgrade_refused");
  EXPECT_EQ(data.LoadedStages()[6].first, "steps_tour");

  // Of the three includes, one names the file itself and two are paths, one relative and one
  // absolute. None may add a file, so the counts rise by one each: 6 to 7 files and 9 to 10
  // stages, the new one being 's'.
  WriteFile(resources() / "data" / "self.xml",
            "<UserData><include file='self.xml'/><include file='../stages_main.xml'/>"
            "<include file='/etc/passwd'/><stage name='s'/></UserData>");
  // Written before the name is first loaded, since a name is tried only once.
  WriteFile(resources() / "data" / "empty.xml", "<Stages/>");
  data.LoadStageFile("self.xml", "test");
  EXPECT_EQ(data.LoadedStageFiles().size(), 7u) << "a path is never followed";
  EXPECT_EQ(data.LoadedStages().size(), 10u);
  data.LoadStageFile("empty.xml", "test");
  EXPECT_EQ(data.LoadedStages().size(), 10u);
  // A name without a file and an empty name only have to return; nothing is expected of the lists
  // afterwards.
  data.LoadStageFile("missing.xml", "test");
  data.LoadStageFile("", "test");
}

TEST_F(DefinitionsLoadTest, TimedEntriesTakeTheirDurationAndRecords) {
  Start();
  ASSERT_EQ(TimedEntry::Instances().size(), 1u);
  EXPECT_EQ(TimedEntry::GetDuration(), 86400);
  TimedEntry* timed = TimedEntry::Instances()[0];
  auto setup = timed->GetLoadedFights().at(0);
  auto record = GetSetupRecord(*setup);
  ASSERT_TRUE(record) << "the current set-up gets a record at load";
  // The start time goes both to the current set-up's record and to the profile, so the two must
  // agree.
  timed->Start(1000);
  EXPECT_EQ(record->GetFirstTime(), 1000);
  EXPECT_EQ(GameData::Profile()->GetTimedStart(), 1000);
  // Elapsed time is the given time less the start: 1600 - 1000 = 600, on the shared clock and on
  // the record alike.
  timed->UpdateAt(1600);
  EXPECT_EQ(TimedEntry::GetElapsed(), 600);
  EXPECT_EQ(record->GetFirstElapsed(), 600);
  // -1 tells "never started" apart from an elapsed time of 0.
  EXPECT_EQ(record->GetSecondElapsed(), -1) << "no second time yet";
  // With true the record keeps its first time; with false the time goes back to 0.
  timed->Restart(true);
  EXPECT_EQ(record->GetFirstTime(), 1000);
  timed->Restart(false);
  EXPECT_EQ(record->GetFirstTime(), 0);
}

TEST_F(DefinitionsLoadTest, DamagedDefinitionsAreRefusedCleanly) {
  engine::LogCapture log;
  pugi::xml_document document;
  EXPECT_FALSE(GameData::ParseDefinitionsText("", "x", document));
  EXPECT_FALSE(GameData::ParseDefinitionsText("<a><b>", "x", document));
  std::string deep;
  // The tags are balanced, so the depth of 100 alone can be the reason for the refusal.
  for (int i = 0; i < 100; ++i) deep += "<a>";
  for (int i = 0; i < 100; ++i) deep += "</a>";
  EXPECT_FALSE(GameData::ParseDefinitionsText(deep, "x", document));
  // The same document object is used after three refusals and must still take a good text.
  EXPECT_TRUE(GameData::ParseDefinitionsText("<a><b/></a>", "x", document));

  // A missing second document leaves the third list empty; the load goes on.
  fs::remove(resources() / "data" / "definitions_b.xml");
  Start();
  EXPECT_TRUE(GameData::Instance().DataLoaded());
  EXPECT_TRUE(GameData::GetThirdGroups().empty());
  EXPECT_TRUE(GameData::FindByKeyText("campaign|first|f1"));
}

TEST_F(DefinitionsLoadTest, SetupStatesFromCountsKindsAndConditions) {
  engine::LogCapture log;
  Start();
  auto setup = GameData::FindByKeyText("campaign|first|f2");
  ASSERT_TRUE(setup);
  auto record = GameData::Profile()->AddChildRecord(*setup->key);
  ASSERT_TRUE(record);
  // The record is attached by hand, so the loop below can change its count directly and have the
  // set-up see it.
  SetSetupRecord(*setup, record);
  struct Case {
    std::int32_t kind, completion, open;
    bool conditionHolds;
    std::int32_t state;
  };
  // Take {1, 2, 1, true, 2}: one opening is short of two, so the condition decides and the set-up
  // is open. In {7, 1, 5, false, 3} the count of 5 is well past 1, yet kind 7 ignores it and the
  // failing condition locks.
  const Case cases[] = {
      {1, 1, 1, false, 1},   // count reached: completed whatever the conditions
      {1, 2, 1, true, 2},    // not yet: open by its conditions
      {1, 2, 1, false, 3},   // not yet: locked by its conditions
      {1, 0, 9, true, 2},    // no completion count: never completed by count
      {7, 1, 5, false, 3},   // kind 7: its conditions alone
      {10, 1, 1, false, 1},  // kinds 10, 11, 20: done at the count
  };
  // One set-up and one record serve all cases, so each round must set every field that the
  // evaluation reads, or a case would inherit the one before.
  for (const Case& c : cases) {
    setup->SetKind(c.kind);
    setup->targetCount = c.completion;
    record->SetOpenCount(c.open);
    // Back to a single default condition. The count it reads satisfies a target of 0 and falls
    // short of 1000, so the target alone switches it.
    setup->conditions.assign(1, SetupCondition{});
    setup->conditions[0].Target = c.conditionHolds ? 0 : 1000;
    GameData::Instance().EvaluateSetup(*setup);
    EXPECT_EQ(setup->state, c.state) << "kind " << c.kind << " count " << c.completion << "/" << c.open;
  }
  // Without a record only the conditions count.
  setup->progress.reset();
  setup->conditions.clear();
  GameData::Instance().EvaluateSetup(*setup);
  EXPECT_EQ(setup->state, 2);
}

TEST_F(DefinitionsLoadTest, StoredVersionUserIndexAndStageFacade) {
  GameData& data = Start();
  EXPECT_EQ(data.GetStoredUserIndex(), 0);
  data.SetStoredVersionText("1.2.3.4");
  EXPECT_EQ(data.GetStoredVersionText(), "1.2.3.4");
  EXPECT_NE(ReadFile(GameData::GetUserFilePath()).find("1.2.3.4"), std::string::npos)
      << "saved at once";
  data.SetStoredVersion(AppVersion(2, 0, 0, 7));
  EXPECT_EQ(data.GetStoredVersionText(), "2.0.0.7");

  struct Scripts : GameServices {
    bool StartStage(const std::string& name, bool) override { return name == "intro"; }
    int CancelStages(const std::vector<std::string>& tags) override {
      cancelled = tags;
      return 1;
    }
    // Starts with a word in it, so that an empty list afterwards proves the call arrived with no
    // tags, and not that it never came.
    std::vector<std::string> cancelled{"none"};
  };
  auto scripts = std::make_shared<Scripts>();
  InstallTestGameServices(scripts);
  EXPECT_TRUE(GameData::StartStage("intro", true));
  EXPECT_FALSE(GameData::StartStage("other", true));
  GameData::CancelStages({});
  EXPECT_TRUE(scripts->cancelled.empty());
  EXPECT_EQ(GameData::Profile()->GetState(), 2) << "the profile saves on the next pass";
  // Takes the test's own services out again, so that later tests do not run on them.
  InstallTestGameServices(nullptr);
}

// The local versus fight: the versus set-up's rounds, arena, cost and window with the first chosen
// fighter on the player's side and the second on the opponent's, each a copy of its own; without a
// definition for either fighter, or without the set-up, no fight is made.
TEST_F(DefinitionsLoadTest, TheVersusSetUpTakesTheTwoChosenFighters) {
  GameData& data = Start();
  ASSERT_EQ(data.Versus().fighters.size(), 4u);
  const FightSetupPtr setup = VersusSetup::Make(data, "veteran", "grunt");
  ASSERT_TRUE(setup);
  EXPECT_EQ(setup->GetKind(), versus_names::kFightKind);
  EXPECT_EQ(setup->id, "versus");
  EXPECT_EQ(setup->roundCount, 1);
  EXPECT_EQ(setup->GetEnergyCost(), 0) << "a local fight costs no energy";
  EXPECT_EQ(setup->arenaTextA, "dojo");
  EXPECT_EQ(setup->rewardWindow, "versus");
  EXPECT_FALSE(setup->countsProgress);
  ASSERT_EQ(setup->playerList.size(), 1u);
  ASSERT_EQ(setup->opponents.size(), 1u);
  // The two fighters have different levels, 3 and 1, so swapped sides would show here.
  EXPECT_EQ(setup->playerList[0]->level, 3);
  EXPECT_EQ(setup->opponents[0]->level, 1);
  const LoadoutPtr definition = data.FindDefinition("veteran")->Record;
  // These compare pointers: the loadout and its stats must be other objects than the definition's,
  // or a fight would change the definition for the next one.
  EXPECT_NE(setup->playerList[0], definition);
  EXPECT_NE(setup->playerList[0]->baseStats, definition->baseStats) << "the fight's stats are its own";
  // Two fights of the same pair share nothing.
  const FightSetupPtr again = VersusSetup::Make(data, "veteran", "grunt");
  ASSERT_TRUE(again);
  EXPECT_NE(again->playerList[0], setup->playerList[0]);

  // The pairs fail on the first fighter, on the second and on both.
  for (const auto& [first, second] : {std::pair{"random", "grunt"}, std::pair{"grunt", "nobody"}, std::pair{"", ""}}) {
    SCOPED_TRACE(std::string(first) + " against " + second);
    EXPECT_FALSE(VersusSetup::Make(data, first, second));
  }
  pugi::xml_document withoutSetup;
  ASSERT_TRUE(withoutSetup.load_string("<Versus><fighter id='grunt'/></Versus>"));
  // Both fighters have definitions, so only the absent set-up can be the reason for the refusal.
  EXPECT_FALSE(VersusSetup::MakeFrom(data, withoutSetup.child("Versus"), "veteran", "grunt"));
}

}  // namespace
}  // namespace riposte
