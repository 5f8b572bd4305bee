#include "app/ui_fight.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "fight/controller/fight_hosts.h"
#include "fight/setup/fight_data_reader.h"
#include "fight_view/fight_view.h"
#include "foundation/random/random_utils.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "support/engine_fixture.h"
#include "support/fight_fakes.h"
#include "support/source_files.h"
#include "ui/popup_base.h"

namespace riposte::app {
namespace {

class UiFightTest : public engine::testing::EngineTest {
 protected:
  void TearDown() override {
    PopupBase::ClearForTests();
    EngineTest::TearDown();
  }
  // The short fight of the fight data, AI against AI, on the fight screen; with `staged` set
  // on the screen's scene view of its arena (counted in `staged` when it has a stage).
  HeadlessFightResult PlayShortFight(std::string* tree = nullptr, int* staged = nullptr) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(
        riposte::testing::ReadSourceFile("tests/app/golden/short_fight.xml").c_str()));
    FightData data = FightDataReader::Read(doc.document_element());
    FightSetupPtr setup = data.FindSetup("short");
    LoadoutPtr player = FightDataReader::ClonePlayer(data, "short");
    EXPECT_TRUE(setup && player);
    if (!setup || !player) return {};
    player->autoControl = true;
    player->inputControl = false;
    RandomUtils::SetSeed(11);
    engine::Random::InitState(11);
    UiFightScreen screen;
    if (staged) {
      FightHosts hosts;
      hosts.makeView = [&screen, staged](const FightSetup& s) -> std::shared_ptr<riposte::FightView> {
        auto view = screen.MakeSceneView(s, 11);
        auto* shown = dynamic_cast<scene::FightView*>(view.get());
        if (shown && shown->GetStage() && !shown->IsArenaMissing()) ++*staged;
        return view;
      };
      FightHosts::Install(hosts);
    }
    FightController controller(setup, player, setup->opponents, screen.Presenter());
    std::FILE* out = tree ? std::tmpfile() : nullptr;
    UiFightDump dump;
    dump.frame = 300;
    dump.out = out;
    HeadlessFightOptions options;
    options.maxTicks = 5000;
    HeadlessFightResult result = RunUiController(controller, screen, options, dump);
    FightHosts::Install(FightHosts{});
    if (out) {
      std::rewind(out);
      char buffer[512];
      while (std::fgets(buffer, sizeof buffer, out)) *tree += buffer;
      std::fclose(out);
    }
    return result;
  }
};

TEST_F(UiFightTest, AFightOnTheFightScreenPlaysAlikeEveryTimeAndLeavesTheClockAsItWas) {
  const auto before = engine::Time::clock();
  std::string tree;
  const HeadlessFightResult first = PlayShortFight(&tree);
  EXPECT_EQ(engine::Time::clock(), before);
  ASSERT_TRUE(first.finished);
  const HeadlessFightResult again = PlayShortFight();
  EXPECT_EQ(first.checksums, again.checksums);
  EXPECT_NE(tree.find("fight screen at frame 300 (fight frame "), std::string::npos) << tree;
  EXPECT_NE(tree.find("FightHud(Clone)"), std::string::npos) << tree;
  EXPECT_NE(tree.find("RoundTimer(Clone)"), std::string::npos) << tree;
}

// The arena shown under the fight screen draws, shakes and scatters debris, and the fight
// ticks exactly as on the empty view.
TEST_F(UiFightTest, TheArenaIsShownAndTheFightTicksAsWithoutIt) {
  const HeadlessFightResult bare = PlayShortFight();
  int staged = 0;
  const HeadlessFightResult shown = PlayShortFight(nullptr, &staged);
  EXPECT_EQ(staged, 1);
  ASSERT_TRUE(shown.finished);
  EXPECT_FALSE(shown.leftWithoutArena);
  EXPECT_EQ(bare.checksums, shown.checksums);
}

// The rules as the fight hands them each finished round: its number and both sides' health
// when the round was fought.
class RoundLog : public riposte::testing::RecordingRules {
 public:
  std::vector<int32_t> numbers;
  void RecordRound(int32_t round, Fighter* player, Fighter* opponent, int32_t secondsLeft, int32_t roundSeconds,
                   SideStatisticsPtr side0, SideStatisticsPtr side1) override {
    numbers.push_back(round);
    RecordingRules::RecordRound(round, player, opponent, secondsLeft, roundSeconds, side0, side1);
  }
};

// On the fight screen the round banner runs for many frames after the controller has started
// the next round: the outro of the round before must not end a round a second time.
TEST_F(UiFightTest, EachRoundOnTheFightScreenEndsOnceAndIsCountedOnce) {
  pugi::xml_document doc;
  std::string text = riposte::testing::ReadSourceFile("tests/app/golden/short_fight.xml");
  const std::string from = "rounds=\"2\" seconds=\"3\"";
  text.replace(text.find(from), from.size(), "rounds=\"3\" seconds=\"30\"");
  ASSERT_TRUE(doc.load_string(text.c_str()));
  FightData data = FightDataReader::Read(doc.document_element());
  FightSetupPtr setup = data.FindSetup("short");
  LoadoutPtr player = FightDataReader::ClonePlayer(data, "short");
  ASSERT_TRUE(setup && player);
  player->autoControl = true;
  player->inputControl = false;
  RandomUtils::SetSeed(5);
  engine::Random::InitState(5);
  auto log = std::make_shared<RoundLog>();
  FightHosts hosts;
  hosts.rules = log;
  FightHosts::Install(hosts);
  UiFightScreen screen;
  FightController controller(setup, player, setup->opponents, screen.Presenter());
  HeadlessFightOptions options;
  options.maxTicks = 20000;
  const HeadlessFightResult result = RunUiController(controller, screen, options, UiFightDump{});
  FightHosts::Install(FightHosts{});
  ASSERT_TRUE(result.finished);
  ASSERT_TRUE(result.winner);
  EXPECT_EQ(result.winner->counter, 3);
  // Rounds 1, 2, ... each recorded once, as many as were fought.
  std::vector<int32_t> expected;
  for (int32_t round = 1; round <= result.rounds; ++round) expected.push_back(round);
  EXPECT_EQ(log->numbers, expected);
  EXPECT_GE(result.rounds, 3);
  EXPECT_LE(result.rounds, 5);
  ASSERT_EQ(log->applied.size(), 1u);
}

}  // namespace
}  // namespace riposte::app
