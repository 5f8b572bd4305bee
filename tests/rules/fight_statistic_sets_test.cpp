// The statistic sets a fight counts, picked by fight kind and the reward-variant switch, and the
// counts of a fight played through the rules' host going into the profile's amount records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/content_hosts.h"
#include "content/rules/achievements.h"
#include "content/rules/rule_state.h"
#include "data/config_sections.h"
#include "fight/controller/headless_fight.h"
#include "platform/engine/debug.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "profile/profile_hosts.h"
#include "profile/profile_record_lists.h"
#include "storage/stored_data.h"
#include "rules/fight_result_host.h"
#include "rules/fight_statistic_sets.h"
#include "rules/game_rules.h"
#include "rules/rules_collection.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/fight_fakes.h"
#include "tests/support/rules_services_fake.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace {

// Reduces a set to its ids in the set's own iteration order, so comparisons check the order as
// well as the content.
std::vector<std::string> Ids(const StatisticDefinitions& set) {
  std::vector<std::string> ids;
  for (const auto& [id, def] : set) ids.push_back(id);
  return ids;
}

// Loads statistic definitions from text, asks for the set that belongs to a fight, and in the last
// test plays fights whose counts end up in a profile. Definitions, hosts and profile all live in
// shared places, so the fixture mainly has to clear them.
class FightStatisticSetsTest : public engine::testing::EngineTest {
 protected:
  // Undoes everything that some test here installs, whether or not the current one did. The
  // profile is dropped by the GameData reset while the document behind its element still exists,
  // as that is a member of the fixture.
  void TearDown() override {
    FightStatisticSets::Instance().Clear();
    ProfileHosts::Modify([](ProfileHosts& hosts) { hosts.collection = nullptr; });
    FightHosts::ResetForTests();
    GameRules::ResetEntryForTests();
    RulesServices::Install(nullptr);
    ContentHosts::Modify([](ContentHosts& hosts) { hosts.counterSectionRead = {}; });
    RuleState::ResetForTests();
    GameData::Reset();
    SaveScheduler::ResetForTests();
    EngineTest::TearDown();
  }
  // Reads the game's own data file, so changing its ids, kinds or number of statistics also
  // changes what these tests expect.
  static std::string Sample() { return testing::ReadSourceFile("assets/data/fight_statistics.xml"); }
  // The profile works on an element of the member document. Parsing again would invalidate the
  // element of an earlier profile, so call this once in a test.
  PlayerProfile& MakeProfile() {
    user_.load_string("<User/>");
    GameData::SetProfile(std::make_shared<PlayerProfile>(user_.first_child()));
    return *GameData::Profile();
  }

  pugi::xml_document user_;
};

TEST_F(FightStatisticSetsTest, TheFightKindAndTheRewardVariantPickTheSampleSet) {
  FightStatisticSets& sets = FightStatisticSets::Instance();
  ASSERT_TRUE(sets.LoadText(Sample()));
  struct Case {
    int kind;
    bool variant;
    std::vector<std::string> ids;
  };
  const Case cases[] = {
      // Kind "round" and no kind at all count outside the variant, in id order.
      {0, false, {"guardWins", "losses", "plainWins", "quickRounds"}},
      {3, false, {"guardWins", "losses", "plainWins", "quickRounds"}},
      {0, true, {"guardWins", "wins"}},
      // Raid rounds count only the statistics of any kind, whatever the switch.
      {21, false, {"flawless"}},
      {21, true, {"flawless"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << (c.variant ? ", variant" : ""));
    EXPECT_EQ(Ids(sets.GetForFight(c.kind, c.variant)), c.ids);
  }
  // Types 0, 1 and 2 are the variant, the plain and the raid set. An unknown type such as 5 falls
  // back to set 1 instead of giving an empty one.
  EXPECT_EQ(Ids(sets.GetByType(5)), Ids(sets.GetByType(1))) << "another type is the set outside the variant";
  // Six in all: guardWins, losses, plainWins, quickRounds, wins and flawless. guardWins belongs to
  // two sets but counts once here.
  EXPECT_EQ(sets.All().size(), 6u);

  // The host asks with the set-up and the profile's switch.
  GameFightResultHost host;
  FightSetupPtr setup = testing::MakeSetup(0);
  EXPECT_EQ(Ids(host.GetStatisticDefinitions(*setup)), Ids(sets.GetByType(1))) << "no profile: outside the variant";
  // The same host and set-up now give the other set, so the switch is read at each request and not
  // when the host is made.
  MakeProfile().SetAlternateMode(true);
  EXPECT_EQ(Ids(host.GetStatisticDefinitions(*setup)), Ids(sets.GetByType(0)));
}

TEST_F(FightStatisticSetsTest, ARepeatedIdKeepsItsLastDefinitionInItsSetsOnly) {
  FightStatisticSets& sets = FightStatisticSets::Instance();
  // The first definition of a would belong to the raid set through anyKind, the second to the
  // plain set through its kind. Keeping only the second means taking the first out of the sets as
  // well as out of the list by id.
  ASSERT_TRUE(sets.LoadText("<statistics><statistic id='a' type='t1' anyKind='true'/>"
                            "<statistic id='b' kind='fight'/><statistic id='a' type='t2' kind='round'/></statistics>"));
  EXPECT_EQ(Ids(sets.All()), (std::vector<std::string>{"a", "b"}));
  ASSERT_TRUE(sets.Find("a"));
  EXPECT_EQ(sets.Find("a")->typeText, "t2");
  EXPECT_TRUE(sets.GetByType(2).empty()) << "the first 'a' left the raid set with its replacement";
  EXPECT_EQ(Ids(sets.GetByType(1)), (std::vector<std::string>{"a"}));
  EXPECT_EQ(Ids(sets.GetByType(0)), (std::vector<std::string>{"b"}));
}

TEST_F(FightStatisticSetsTest, ARefusedDocumentLeavesNoStatisticsBehind) {
  engine::LogCapture log;
  FightStatisticSets& sets = FightStatisticSets::Instance();
  ASSERT_TRUE(sets.LoadText(Sample()));
  // The inner element is never closed, so the text does not parse. The sample loaded before must
  // go too: after a refusal there are no statistics, not the old ones.
  EXPECT_FALSE(sets.LoadText("<statistics><statistic id='a'></statistics>"));
  EXPECT_TRUE(sets.All().empty());
  for (int type : {0, 1, 2}) EXPECT_TRUE(sets.GetByType(type).empty()) << type;
  EXPECT_FALSE(sets.Find("wins"));
}

TEST_F(FightStatisticSetsTest, TheCounterSectionHasTheStatisticsReadAfterItsCounters) {
  // The sections have to be installed before the hand-over below, or nobody would take the counter
  // section.
  RuleState::InstallSections();
  std::vector<size_t> countersSeen;
  // The hook notes how many counters exist at the moment it is called, then loads the statistics.
  // It refers to a local vector, so TearDown replaces it with an empty one.
  ContentHosts::Modify([&](ContentHosts& hosts) { hosts.counterSectionRead = [&countersSeen] {
    countersSeen.push_back(RuleState::GetTrackedCounters().All().size());
    FightStatisticSets::Instance().LoadText(Sample());
  }; });
  pugi::xml_document section;
  section.load_string("<trackedCounters><entry id='wins' mode='true'/></trackedCounters>");
  ConfigSections::Hand(ConfigSection::TrackedCounters, section.first_child());
  ConfigSections::ResetForTests();
  // One entry of value 1 says two things: the hook ran once, and the section's single counter was
  // already in place. A hook called too early would have noted 0.
  EXPECT_EQ(countersSeen, std::vector<size_t>{1});
  EXPECT_EQ(FightStatisticSets::Instance().All().size(), 6u);
}

TEST_F(FightStatisticSetsTest, AFightThroughTheRulesCountsTheSampleStatisticsIntoTheProfile) {
  engine::LogCapture log;
  ASSERT_TRUE(FightStatisticSets::Instance().LoadText(Sample()));
  // The collection carries the counts into the profile, and the result host installed below takes
  // the fight's end, so both must be in place before the first fight.
  ProfileHosts::Modify([](ProfileHosts& hosts) { hosts.collection = std::make_shared<RulesCollection>(); });
  PlayerProfile& profile = MakeProfile();
  FightHosts hosts;
  hosts.rules = std::make_shared<GameFightResultHost>();
  FightHosts::Install(hosts);
  RulesServices::Install(std::make_shared<testing::RecordingRulesServices>());

  // Gives -1 where no record exists, which keeps an id that was never counted apart from one with
  // an amount of 0. The record is looked up at each call because it may first appear during a
  // fight.
  auto amount = [&profile](const char* id) {
    AmountRecordPtr record = profile.GetRecordLists().FindAmount(id);
    return record ? record->GetAmount() : -1;
  };
  int won = 0;
  // The seeds also count the fights: seed - 4 is 1 after the first and 2 after the second.
  for (int32_t seed : {5, 6}) {
    SCOPED_TRACE(seed);
    HeadlessFightOptions options;
    options.seed = seed;
    options.maxTicks = 60 * 60;
    LoadoutPtr player = testing::MakeLoadout(true);
    const HeadlessFightResult result =
        RunHeadlessFight(testing::MakeSetup(1, 1, 3), player, {testing::MakeLoadout(false)}, options);
    ASSERT_TRUE(result.finished);
    // The winner is recognised by address, so the player's loadout is kept in a variable instead
    // of being built in the call.
    if (result.winner == player) ++won;
    // Outside the reward variant: the outcome counts under its plain id, the variant's never.
    EXPECT_EQ(amount("plainWins"), won > 0 ? won : -1);
    // Every fight not won counts as a loss. With one win in two fights, 6 - 4 - 1 = 1 loss is
    // expected; with two wins there is no record and the answer is -1.
    EXPECT_EQ(amount("losses"), won < seed - 4 ? seed - 4 - won : -1);
    EXPECT_EQ(amount("wins"), -1);
    // Merged once: the definitions hold nothing for the next fight.
    for (const auto& [id, def] : FightStatisticSets::Instance().All()) EXPECT_EQ(def->progress, 0) << id;
  }
}

}  // namespace
}  // namespace riposte
