#include "app/fight_play.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fight/fight_checksum.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/device_clock.h"
#include "support/engine_fixture.h"
#include "tests/support/source_files.h"

namespace riposte::app {
namespace {

// The built-in fighters in rounds of three seconds: a whole fight in a few hundred ticks.
constexpr const char* kShortFight = R"(<fightData>
  <arena id="dojo" left="-500" right="500" playerX="-150" opponentX="150"/>
  <fighter id="ryo" body="fighter_a.xml" control="1" controlName="input" maxHealth="1000" player="true"/>
  <fighter id="ken" body="fighter_b.xml" control="2" controlName="ai_normal" maxHealth="900"><levelRule/></fighter>
  <setup id="short" kind="1" rounds="2" seconds="3" arena="dojo" player="ryo" opponents="ken"/>
</fightData>)";

class FightPlayTest : public engine::testing::EngineTest {
 protected:
  PlayedFight Play(const char* text, const std::string& key, int32_t seed) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(text));
    std::string error;
    auto fight = PlayFight(doc.document_element(), key, seed, error);
    EXPECT_TRUE(fight) << error;
    return fight.value_or(PlayedFight{});
  }
  PlayedFight PlayBuiltIn(int32_t seed) {
    std::string error;
    auto doc = LoadFightDocument((riposte::testing::SourceRoot() / "assets").string(), error);
    EXPECT_NE(doc, nullptr) << error;
    if (!doc) return {};
    auto fight = PlayFight(doc->document_element(), "first", seed, error);
    EXPECT_TRUE(fight) << error;
    return fight.value_or(PlayedFight{});
  }
};

// The fight draws no random numbers yet: another seed shows in the generator states the
// checksum covers, not in the outcome.
TEST_F(FightPlayTest, TheSameSeedGivesTheSameChecksumsAndAnotherSeedOthers) {
  const PlayedFight first = PlayBuiltIn(7);
  const PlayedFight again = PlayBuiltIn(7);
  const PlayedFight other = PlayBuiltIn(8);
  ASSERT_FALSE(first.checksums.empty());
  EXPECT_EQ(first.ticks, static_cast<int32_t>(first.checksums.size()));
  EXPECT_EQ(first.checksum, first.checksums.back());
  EXPECT_EQ(first.checksums, again.checksums);
  EXPECT_EQ(first.winner, again.winner);
  EXPECT_NE(first.checksums, other.checksums);
  // Every event the shipped moves raise has its handler on the fighter.
  EXPECT_FALSE(log().Contains("no handler for move event"));
}

TEST_F(FightPlayTest, TheFightDoesNotReadTheDeviceClock) {
  // The clock is pinned for the fight: a device clock set elsewhere changes nothing.
  engine::DeviceClock::SetFixedUtcTicks(engine::DeviceClock::kUnixEpochTicks);
  const PlayedFight early = Play(kShortFight, "short", 3);
  engine::DeviceClock::AdvanceSeconds(1e9);
  const PlayedFight late = Play(kShortFight, "short", 3);
  engine::DeviceClock::UseSystem();
  EXPECT_EQ(early.checksums, late.checksums);
}

// A fixed short fight against its committed per-tick checksums. RIPOSTE_UPDATE_GOLDEN=1 writes
// the list anew after a deliberate change of the simulation. The optimised build checks the
// same data file against the same list (riposte_fight_check in make bench).
TEST_F(FightPlayTest, AFixedShortFightMatchesItsGoldenChecksums) {
  std::ifstream data(riposte::testing::SourceRoot() / "tests" / "app" / "golden" /
                     "short_fight.xml");
  ASSERT_TRUE(data);
  std::stringstream fixture;
  fixture << data.rdbuf();
  EXPECT_EQ(fixture.str(), std::string(kShortFight) + "\n");  // one fixture, two readers
  const PlayedFight fight = Play(fixture.str().c_str(), "short", 11);
  ASSERT_FALSE(fight.checksums.empty());
  const std::string text = FormatChecksums(fight.checksums);
  const std::filesystem::path golden =
      riposte::testing::SourceRoot() / "tests" / "app" / "golden" / "short_fight_seed11.txt";
  if (std::getenv("RIPOSTE_UPDATE_GOLDEN")) {
    ASSERT_TRUE(engine::WriteFileAtomic(golden.string(), text));
  }
  std::ifstream in(golden);
  ASSERT_TRUE(in) << golden;
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(text, expected.str());
}

// What the fight check prints where a checksum differs: the state after two ticks field by
// field, as the checksum reads it, the fields the tick changed marked with both values.
TEST_F(FightPlayTest, TheStateOfATickIsDescribedFieldByFieldAsTheChecksumReadsIt) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(kShortFight));
  const PlayedFight fight = Play(kShortFight, "short", 11);
  ASSERT_GT(fight.ticks, 40);
  const auto states = DescribeFightTicks(doc.document_element(), "short", 11, 30, 31);
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states, DescribeFightTicks(doc.document_element(), "short", 11, 30, 31));
  for (const char* field : {"tickCount 32\n", "fighter 0 health ", "fighter 1 health ",
                            "fighter 0 node ", "fighter 1 move \"", "engineRandom s0 "}) {
    EXPECT_NE(states[0].find(field), std::string::npos) << field << "\n" << states[0];
  }
  const std::string compared = CompareFightStates(states[0], states[1]);
  EXPECT_NE(compared.find("* tickCount 32  |  tickCount 33\n"), std::string::npos) << compared;
  EXPECT_NE(compared.find("\n  activeFighters 2\n"), std::string::npos) << compared;
  // A tick the fight never reached has no state.
  EXPECT_TRUE(DescribeFightTicks(doc.document_element(), "short", 11, fight.ticks + 5,
                                 fight.ticks + 5)[0].empty());
}

TEST_F(FightPlayTest, BadSetUpsAreRefusedWithAReason) {
  struct Case {
    const char* text;
    const char* key;
    const char* reason;
  } cases[] = {
      {kShortFight, "first", "no fight set-up \"first\""},
      {"<fightData/>", "short", "no fight set-up"},
      // The opponent is unknown: the set-up says so.
      {R"(<fightData><fighter id="a" body="fighter_a.xml" player="true"/>
          <setup id="s" player="a" opponents="nobody"/></fightData>)",
       "s", "is refused: setup s: opponents \"nobody\" names an unknown fighter \"nobody\""},
      // Values no fight can be played with refuse the document, naming the file and the value.
      {R"(<fightData><fighter id="a" body="fighter_a.xml" player="true" maxHealth="0"/></fightData>)", "s",
       R"(the fight data fights/first_fight.xml is refused: fighter a: maxHealth "0" is not a number above 0)"},
      {R"(<fightData><fighter id="a" body="fighter_a.xml" player="true"/>
          <setup id="s" player="a" opponents="a" rounds="0"/></fightData>)",
       "s", R"(is refused: setup s: rounds "0")"},
      {R"(<fightData><fighter id="a" body="fighter_a.xml" player="true"/>
          <setup id="s" player="a" opponents="a" seconds="100000"/></fightData>)",
       "s", R"(is refused: setup s: seconds "100000")"},
      {R"(<fightData><fighter id="a" body="fighter_a.xml" player="true"/>
          <setup id="s" player="a" opponents="a" arena="moon"/></fightData>)",
       "s", R"(is refused: setup s: arena "moon" names no arena of the fight data)"},
      // A body that is not there refuses the fight instead of fighting with an empty skeleton.
      {R"(<fightData><arena id="dojo" left="-500" right="500"/>
          <fighter id="a" body="fighter_a.xml" player="true"/><fighter id="b" body="nobody.xml"><levelRule/></fighter>
          <setup id="s" player="a" opponents="b" arena="dojo"/></fightData>)",
       "s", R"(the fight "s" cannot be played: its body file bodies/nobody.xml cannot be read)"},
  };
  for (const auto& c : cases) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(c.text));
    std::string error;
    EXPECT_FALSE(PlayFight(doc.document_element(), c.key, 1, error)) << c.key;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST_F(FightPlayTest, AFightPastItsTickLimitIsStoppedWithAnError) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(kShortFight));
  std::string error;
  EXPECT_FALSE(PlayFight(doc.document_element(), "short", 1, error, 100));
  EXPECT_NE(error.find("had not ended after 100 ticks"), std::string::npos) << error;
  // The limit leaves room for every round the set-up can need.
  FightSetup setup;
  setup.roundCount = 2;
  setup.roundSeconds = 60;
  EXPECT_GT(FightTickLimit(setup), 3 * 61 * 60);
  setup.roundCount = 2000000000;
  setup.roundSeconds = 2000000000;
  EXPECT_GT(FightTickLimit(setup), 0);  // no overflow into a negative limit
}

TEST_F(FightPlayTest, AMissingOrOversizedDataFileIsAnError) {
  std::string error;
  EXPECT_EQ(LoadFightDocument((tempDir() / "none").string(), error), nullptr);
  EXPECT_NE(error.find("cannot read the fight data"), std::string::npos) << error;
  const auto fights = tempDir() / "big" / "data" / "fights";
  std::filesystem::create_directories(fights);
  {
    std::ofstream out(fights / "first_fight.xml");
    out << "<fightData>" << std::string(2u << 20, ' ') << "</fightData>";
  }
  EXPECT_EQ(LoadFightDocument((tempDir() / "big").string(), error), nullptr);
  EXPECT_NE(error.find("larger than"), std::string::npos) << error;
}

// The summary a person reads: whole health points (a fighter still standing never reads 0)
// and "round" for one.
TEST(DescribeFightTest, HealthIsRoundedAndOneRoundIsSingular) {
  struct Case {
    int32_t rounds;
    float player, opponent;
    const char* expected;
  };
  const Case cases[] = {
      {1, 0.0f, 305.4998f, " in 1 round, health 0 / 305, "},
      {3, 120.6f, 0.3f, " in 3 rounds, health 121 / 1, "},
      {2, 899.6f, 0.0f, " in 2 rounds, health 900 / 0, "},
  };
  for (const Case& c : cases) {
    PlayedFight fight;
    fight.setup = "first";
    fight.winner = "grunt";
    fight.rounds = c.rounds;
    fight.playerHealth = c.player;
    fight.opponentHealth = c.opponent;
    const std::string text = DescribeFight(fight);
    EXPECT_NE(text.find(c.expected), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace riposte::app
