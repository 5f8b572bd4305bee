// The rules' collection table over the achievement tracks as the profile's record lists use it:
// entries and their marks, the entries the amounts reach, and the fight counts merged.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/rules/achievements.h"
#include "content/rules/rule_state.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "profile/profile_hosts.h"
#include "profile/profile_record_lists.h"
#include "storage/stored_data.h"
#include "rules/fight_statistic_sets.h"
#include "rules/rules_collection.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

// The stages of wins are listed as 10, 1, 5 on purpose, so the expected order below can only come
// from sorting by count.
constexpr const char* kTracks =
    "<achievementTracks>"
    "<track name='wins'><stage id='wins10' count='10' value='5'/><stage id='wins1' count='1' value='2'/>"
    "<stage id='wins5' count='5' value='3'/></track>"
    "<track name='boss'><stage id='boss50' count='50' value='7'/></track>"
    "</achievementTracks>";

// Puts the real RulesCollection behind the profile's collection hooks, with tracks loaded from
// text and an empty profile. Tracks, statistic sets, hosts and profile are all global, so TearDown
// resets each of them for the next test.
class RulesCollectionTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LoadTracks(kTracks);
    ProfileHosts::Modify([](ProfileHosts& hosts) { hosts.collection = std::make_shared<RulesCollection>(); });
    user_.load_string("<User/>");
    // A pugi node is only a handle into its document, so user_ is a member and outlives the
    // profile built over its first child.
    GameData::SetProfile(std::make_shared<PlayerProfile>(user_.first_child()));
  }
  void TearDown() override {
    ProfileHosts::Modify([](ProfileHosts& hosts) { hosts.collection = nullptr; });
    FightStatisticSets::Instance().Clear();
    RuleState::ResetForTests();
    GameData::Reset();
    SaveScheduler::ResetForTests();
    EngineTest::TearDown();
  }
  // Replaces the tracks loaded before. The document ends with this call, while the tests go on
  // reading the stages, so nothing in the tracks may depend on it afterwards.
  void LoadTracks(const char* text) {
    pugi::xml_document document;
    document.load_string(text);
    RuleState::GetAchievementTracks().Load(document.first_child());
  }
  static std::vector<std::string> Ids(const std::vector<CollectionHooks::Entry*>& entries) {
    std::vector<std::string> ids;
    // A null entry becomes a visible word, so a wrong list fails the comparison with a readable
    // text instead of crashing.
    for (const auto* entry : entries) ids.push_back(entry ? entry->id : "(null)");
    return ids;
  }
  ProfileRecordLists& Lists() { return GameData::Profile()->GetRecordLists(); }

  pugi::xml_document user_;
};

TEST_F(RulesCollectionTest, TheStagesOfTheTracksAreTheEntriesAndKeepTheirMarksAcrossALoad) {
  CollectionHooks& hooks = CollectionHooks::Current();
  ASSERT_TRUE(hooks.HasTable());
  // Tracks keep their document order and stages rise by count within a track. Only stages are
  // entries, so the track name wins finds nothing below.
  EXPECT_EQ(Ids(hooks.AllEntries()), (std::vector<std::string>{"wins1", "wins5", "wins10", "boss50"}));
  ASSERT_TRUE(hooks.FindEntry("wins5"));
  EXPECT_EQ(hooks.FindEntry("wins5")->value, 3);
  EXPECT_FALSE(hooks.FindEntry("wins"));
  // All stages count here, whether marked or not: 2 + 3 + 5 + 7 = 17.
  EXPECT_EQ(ProfileRecordLists::SumCollectionValues(), 17);

  Lists().SetFlagFor(*hooks.FindEntry("wins5"), true, false);
  EXPECT_TRUE(hooks.FindEntry("wins5")->known);
  EXPECT_TRUE(hooks.FindEntry("wins5")->storedFlag);
  // The configuration read again: new stages, the same ids, the marks stay; a new value counts.
  LoadTracks("<achievementTracks><track name='wins'><stage id='wins5' count='5' value='4'/>"
             "<stage id='wins20' count='20'/></track></achievementTracks>");
  // The load replaces the whole list, so wins1, wins10 and boss50 are gone. Entries are looked up
  // by id again from here on, not through pointers taken before the load.
  EXPECT_EQ(Ids(hooks.AllEntries()), (std::vector<std::string>{"wins5", "wins20"}));
  EXPECT_TRUE(hooks.FindEntry("wins5")->known);
  EXPECT_TRUE(hooks.FindEntry("wins5")->storedFlag);
  EXPECT_FALSE(hooks.FindEntry("wins20")->known);
  // wins5 now brings 4, and wins20 has no value attribute and adds nothing.
  EXPECT_EQ(ProfileRecordLists::SumCollectionValues(), 4);

  LoadTracks("<achievementTracks/>");
  // The host is still installed, but without a single stage it reports no table.
  EXPECT_FALSE(hooks.HasTable());
  EXPECT_TRUE(hooks.AllEntries().empty());
}

TEST_F(RulesCollectionTest, TheAmountsReachStagesOfTheTrackOfTheirIdAndMilestonesAreGrantedOnce) {
  // An amount's id names a track. Five wins reach the stages at 1 and 5 but not at 10, and the 99
  // under elsewhere reaches nothing because no track has that name.
  Lists().AddAmount("boss", 10);
  Lists().AddAmount("wins", 5);
  Lists().AddAmount("elsewhere", 99);
  CollectionHooks& hooks = CollectionHooks::Current();
  // In the order of the amount records; boss 10 is short of 50.
  EXPECT_EQ(Ids(hooks.ReachedEntries()), (std::vector<std::string>{"wins1", "wins5"}));

  // For each reached entry this adds a flag record, still false, and an id record, and marks the
  // entry as known.
  GameData::GrantMilestones();
  for (const char* id : {"wins1", "wins5"}) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(Lists().FindFlag(id));
    EXPECT_FALSE(Lists().FindFlag(id)->GetFlag());
    EXPECT_TRUE(Lists().HasId(id));
    EXPECT_TRUE(hooks.FindEntry(id)->known);
  }
  EXPECT_FALSE(Lists().FindFlag("wins10"));
  // Granted entries are left alone the next time.
  Lists().SetFlag(Lists().FindFlag("wins1"), true, false);
  GameData::GrantMilestones();
  EXPECT_TRUE(Lists().FindFlag("wins1")->GetFlag());
  EXPECT_EQ(Lists().GetFlagRecords().size(), 2u);
  EXPECT_EQ(Lists().GetIdRecords().size(), 2u);
}

TEST_F(RulesCollectionTest, AFightsCountsAreMergedIntoTheAmountsOnce) {
  ASSERT_TRUE(FightStatisticSets::Instance().LoadText(
      "<statistics><statistic id='hits' type='combo'/><statistic id='once' type='single'/>"
      "<statistic id='idle' type='combo'/></statistics>"));
  Lists().AddAmount("hits", 2);
  auto& sets = FightStatisticSets::Instance();
  // Progress is set directly, as if a fight had counted it. For hits the merge adds to the
  // existing record: 2 + 3 = 5.
  sets.Find("hits")->progress = 3;
  sets.Find("once")->progress = 4;
  Lists().MergePendingAmounts();
  ASSERT_TRUE(Lists().FindAmount("hits"));
  EXPECT_EQ(Lists().FindAmount("hits")->GetAmount(), 5);
  ASSERT_TRUE(Lists().FindAmount("once"));
  EXPECT_EQ(Lists().FindAmount("once")->GetAmount(), 4) << "a new record takes the amount as it is";
  EXPECT_FALSE(Lists().FindAmount("idle")) << "nothing counted, no record";
  // The merge must bring each progress back to 0, or the next one would add the same counts again.
  for (const auto& [id, def] : sets.All()) EXPECT_EQ(def->progress, 0) << id;

  // A second fight of the single-unit kind leaves its record at 1; a merge with nothing adds nothing.
  sets.Find("once")->progress = 1;
  // Adding would give 4 + 1 = 5 for once, but an existing record of the single type ends at 1. The
  // later merge finds no progress, so hits stays at 5.
  Lists().MergePendingAmounts();
  EXPECT_EQ(Lists().FindAmount("once")->GetAmount(), 1);
  Lists().MergePendingAmounts();
  EXPECT_EQ(Lists().FindAmount("hits")->GetAmount(), 5);
  EXPECT_EQ(Lists().GetAmountRecords().size(), 2u);
}

}  // namespace
}  // namespace riposte
