/*
 * Checks FightDataReader on the built-in fight data, on small documents written in the tests and
 * on randomly damaged copies of the built-in text. Most tests go through ReadText, which parses a
 * string and returns the finished FightData; the damaged copies go as raw bytes to FuzzFightData
 * instead. The last test carries the data one step further, playing the set-up "first" headless
 * and reading the outcome from the scoped hosts.
 */
#include "fight/setup/fight_data_reader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "fight/controller/headless_fight.h"
#include "platform/engine/debug.h"
#include "support/engine_fixture.h"
#include "support/fight_fakes.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace testing {
// Declared by hand, so a change to the function's signature has to be repeated here.
int FuzzFightData(const std::uint8_t* data, std::size_t size);
}
namespace {

// A file that cannot be opened gives an empty string and no error of its own; the mutation test
// checks for that before it uses the text.
std::string BuiltInText() {
  const std::filesystem::path base = ::riposte::testing::SourceRoot();
  std::ifstream in(base / "assets" / "data" / fight_data_names::kFile);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The document is destroyed on return, so whatever the tests read from the result has to stand
// without it.
FightData ReadText(const std::string& text) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(text.c_str()));
  return FightDataReader::Read(doc.first_child());
}

TEST(FightDataReaderTest, TheBuiltInFirstFight) {
  FightData data = ReadText(BuiltInText());
  auto setup = data.FindSetup("first");
  ASSERT_NE(setup, nullptr);
  EXPECT_EQ(setup->GetKind(), 1);
  EXPECT_EQ(setup->GetWinsNeeded(), 2);
  EXPECT_EQ(setup->GetRoundSeconds(), 60);
  ASSERT_EQ(setup->opponents.size(), 1u);
  EXPECT_TRUE(setup->hasArena);
  EXPECT_LT(setup->arena.playerStart.x, setup->arena.opponentStart.x);
  auto player = data.players.at("first");
  EXPECT_TRUE(player->isPlayer);
  EXPECT_EQ(player->controlKind, 1);
  EXPECT_EQ(setup->opponents[0]->controlKind, 2);
  EXPECT_EQ(player->bodyFile, "fighter_a.xml");
  EXPECT_EQ(setup->opponents[0]->bodyFile, "fighter_b.xml");
}

// Six entries are dropped: fighters a and b for a path in their body, the arena of zero width, s1
// and s2 for naming ghost, and the set-up without an id. One unknown opponent is enough to lose
// s1, although c beside it is good. Fighter c needs its levelRule, or s3 would be refused as well.
TEST(FightDataReaderTest, RefusesWhatWouldLeaveItsFolderOrNameNobody) {
  engine::LogCapture log;
  FightData data = ReadText(R"(<d>
    <fighter id="a" body="../secret.xml"/>
    <fighter id="b" body="sub/file.xml"/>
    <fighter id="c" body="fine.xml" maxHealth="0.5"><levelRule/></fighter>
    <arena id="flat" left="10" right="10"/>
    <setup id="s1" player="c" opponents="c,ghost"/>
    <setup id="s2" player="ghost" opponents="c"/>
    <setup id="s3" player="c" opponents="c"/>
    <setup player="c" opponents="c"/>
  </d>)");
  EXPECT_EQ(data.fighters.size(), 1u);
  // The 0.5 in the document is above 0, so the fighter is accepted, but its health is read as 1.
  EXPECT_EQ(data.fighters.at("c")->maxHealth, 1.0f);
  EXPECT_TRUE(data.arenas.empty());
  ASSERT_EQ(data.setups.size(), 1u);
  EXPECT_EQ(data.setups[0]->id, "s3");
  EXPECT_FALSE(data.setups[0]->hasArena);
  EXPECT_GE(log.Count(engine::LogType::Error), 5u);
}

// A value the fight cannot be played with is refused with one line naming it, never repaired.
TEST(FightDataReaderTest, RefusesValuesNoFightCanBePlayedWith) {
  struct Case {
    const char* entry;
    const char* line;
  } cases[] = {
      {R"(<fighter id="f" body="b.xml" maxHealth="-5"/>)", R"(fighter f: maxHealth "-5" is not a number above 0)"},
      {R"(<fighter id="f" body="b.xml" maxHealth="0"/>)", R"(fighter f: maxHealth "0" is not)"},
      {R"(<fighter id="f" body="b.xml" maxHealth="nan"/>)", R"(fighter f: maxHealth "nan" is not)"},
      {R"(<fighter id="f" body="b.xml" maxHealth="inf"/>)", R"(fighter f: maxHealth "inf" is not)"},
      {R"(<setup id="s" player="p" opponents="p" rounds="0"/>)", R"(setup s: rounds "0" is not a number above 0 and at most 99)"},
      {R"(<setup id="s" player="p" opponents="p" rounds="1000"/>)", R"(setup s: rounds "1000")"},
      {R"(<setup id="s" player="p" opponents="p" seconds="0"/>)", R"(setup s: seconds "0" is not a number above 0 and at most 3600)"},
      {R"(<setup id="s" player="p" opponents="p" seconds="99999"/>)", R"(setup s: seconds "99999")"},
      {R"(<setup id="s" player="p" opponents="p" roundHeal="0"/>)", R"(setup s: roundHeal "0" is not)"},
      {R"(<setup id="s" player="p" opponents="p" arena="moon"/>)", R"(setup s: arena "moon" names no arena of the fight data)"},
      // An opponent without a level rule in force for its level: no hit would deal damage.
      {R"(<setup id="s" player="p" opponents="p"/>)", R"(fighter p: no levelRule for its level 0, no hit of setup s would deal damage)"},
      {R"(<fighter id="q" body="b.xml"><levelRule level="3"/><levelRule mode="0"/></fighter><setup id="s" player="p" opponents="q"/>)",
       R"(fighter q: no levelRule for its level 0)"},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    // Fighter p has no levelRule, so a set-up with rounds "0" has two things wrong with it.
    // Exactly one refused line is still expected, which means the reader reports one problem for a
    // bad set-up. For fighter q, neither the rule for level 3 nor the one with mode 0 counts at
    // level 0.
    const FightData data = ReadText(std::string(R"(<d><fighter id="p" body="b.xml"/>)") + c.entry + "</d>");
    ASSERT_EQ(data.refused.size(), 1u) << c.entry;
    EXPECT_NE(data.refused[0].find(c.line), std::string::npos) << data.refused[0];
    EXPECT_TRUE(data.setups.empty()) << c.entry;
  }
  // Good values are taken as they stand.
  const FightData good = ReadText(R"(<d><arena id="a" left="-5" right="5"/><fighter id="p" body="b.xml" maxHealth="50"><levelRule/></fighter>
      <setup id="s" player="p" opponents="p" rounds="3" seconds="20" roundHeal="250" arena="a"/></d>)");
  EXPECT_TRUE(good.refused.empty());
  ASSERT_EQ(good.setups.size(), 1u);
  EXPECT_EQ(good.setups[0]->roundCount, 3);
  EXPECT_EQ(good.setups[0]->roundSeconds, 20);
  // The heal of 250 stands although the fighter's maxHealth is 50: the two values are not checked
  // against each other.
  EXPECT_EQ(good.setups[0]->roundHeal, 250.0f);
  EXPECT_EQ(good.fighters.at("p")->maxHealth, 50.0f);
}

// The loop asserts nothing about the outcome itself, so a broken promise has to show up inside
// FuzzFightData.
TEST(FightDataReaderTest, MutatedDocumentsKeepTheReadersPromises) {
  engine::LogCapture quiet;
  const std::string seed = BuiltInText();
  ASSERT_FALSE(seed.empty());
  // Some fragments break the markup, others are well-formed values that the reader has to judge,
  // such as a path in a body, an empty id or 1e39, which is too large for a float.
  const std::string fragments[] = {"<", ">", "/>", "\"", "body=\"../x\"", "opponents=\"ken,ken,ken\"",
                                "maxHealth=\"nan\"", "<setup id=\"z\" player=\"ryo\" opponents=\"ryo\"/>",
                                "left=\"1e39\"", "id=\"\""};
  // The fixed seed gives the same 300 inputs on every run. The C++ standard fixes the output of
  // mt19937_64, and taking remainders avoids the library distributions, whose results may differ
  // between implementations.
  std::mt19937_64 rng(35);
  for (int round = 0; round < 300; ++round) {
    std::string input = seed;
    const int mutations = 1 + static_cast<int>(rng() % 5);
    for (int i = 0; i < mutations; ++i) {
      // An empty input would make this a division by zero. A round erases at most 5 * 8 = 40
      // characters, so a built-in text longer than that cannot run out. An erase that reaches past
      // the end is cut short by std::string.
      const size_t at = rng() % input.size();
      if (rng() % 2) {
        input.insert(at, fragments[rng() % std::size(fragments)]);
      } else {
        input.erase(at, 1 + rng() % 8);
      }
    }
    testing::FuzzFightData(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
  }
}

class BuiltInFightTest : public engine::testing::EngineTest {};

TEST_F(BuiltInFightTest, TheFirstFightPlaysToItsEndHeadless) {
  // The hosts have to outlive the fight, because the checks below read the applied result and the
  // arena width from their rules.
  testing::ScopedFightHosts hosts;
  FightData data = ReadText(BuiltInText());
  auto setup = data.FindSetup("first");
  ASSERT_NE(setup, nullptr);
  HeadlessFightOptions options;
  options.seed = 5;
  options.keepChecksums = false;
  HeadlessFightResult result =
      RunHeadlessFight(setup, FightDataReader::ClonePlayer(data, "first"), setup->opponents, options);
  EXPECT_TRUE(result.finished);
  ASSERT_EQ(hosts.rules->applied.size(), 1u);
  // Two rounds run on the clock until it shows 0 whole seconds: 3601 - 59 ticks each.
  EXPECT_NEAR(hosts.rules->applied[0].durationSeconds, 2 * 3543 / 60.0f, 1.5f / 60.0f);
  EXPECT_EQ(hosts.rules->GetArenaWidth(), 1000.0f);
}

}  // namespace
}  // namespace riposte
