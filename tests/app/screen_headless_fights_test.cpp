// One seed, one fight: every shipped set-up of the fight data plays, tick for tick, the same
// fight on the fight screen (banners, HUD, arena, effects drawn) as headless. One case a set-up
// and seed, so that the shards share the work.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include <pugixml.hpp>

#include "app/screen_fights.h"
#include "app/ui_fight.h"
#include "base/file_paths.h"
#include "data/game_constants.h"
#include "fight/controller/headless_fight.h"
#include "fight/setup/fight_data_reader.h"
#include "support/engine_fixture.h"
#include "support/shipped_moves.h"
#include "support/source_files.h"
#include "ui/popup_base.h"

namespace riposte::app {
namespace {

// The case list is read from the fight data, and each case then plays its set-up twice through
// Play, headless first and on the fight screen second. Both plays start from the same parsed
// document and the same seed. The test compares the checksums tick by tick before the totals, so a
// failure names the first tick that differs.
std::filesystem::path Assets() { return riposte::testing::SourceRoot() / "assets"; }

// The shipped fight data's set-ups, read without a fixture (for the case list).
std::vector<std::string> ShippedSetUps() {
  pugi::xml_document doc;
  std::vector<std::string> ids;
  // A file that does not load gives an empty list, and so no cases: no test is running yet that an
  // assertion could fail.
  if (!doc.load_file((Assets() / "data" / "fights" / "first_fight.xml").c_str())) return ids;
  for (pugi::xml_node node : doc.document_element().children("setup")) ids.push_back(node.attribute("id").value());
  return ids;
}

class ScreenHeadlessFightsTest : public engine::testing::EngineTest,
                                 public ::testing::WithParamInterface<std::tuple<std::string, int32_t>> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A fatal failure here skips the test body, so Play runs only with the world and the document
    // loaded; TearDown still runs.
    ASSERT_TRUE(riposte::testing::StartShippedFightWorld(Assets(), tempDir()));
    ASSERT_TRUE(fightData.load_file((Assets() / "data" / "fights" / "first_fight.xml").c_str()));
  }
  void TearDown() override {
    PopupBase::ClearForTests();
    GameConstants::ResetForTests();
    riposte::testing::UnloadShippedMoves();
    FilePaths::ResetForTests();
    EngineTest::TearDown();
  }

  // The set-up AI against AI, on the fight screen or headless; fresh loadouts each time.
  HeadlessFightResult Play(const std::string& id, int32_t seed, bool onScreen) {
    // Read anew for each play, because the opponents below are the set-up's own objects, not
    // clones, and PutUnderAi is applied to them.
    const FightData data = FightDataReader::Read(fightData.document_element());
    FightSetupPtr setup = data.FindSetup(id);
    // ASSERT_TRUE needs a void function, so a missing set-up is recorded here and the next line
    // returns early.
    EXPECT_TRUE(setup) << id;
    if (!setup) return {};
    LoadoutPtr player = FightDataReader::ClonePlayer(data, id);
    PutUnderAi(player);
    std::vector<LoadoutPtr> opponents(setup->opponents.begin(), setup->opponents.end());
    for (const LoadoutPtr& opponent : opponents) PutUnderAi(opponent);
    HeadlessFightOptions options;
    options.seed = seed;
    options.maxTicks = 4 * 2 * 75 * 60;
    if (!onScreen) return RunHeadlessFight(setup, player, opponents, options);
    UiFightScreen screen;
    // The controller takes the seed directly, while the headless run gets it through the options.
    FightController controller(setup, player, opponents, screen.Presenter(), seed);
    return RunUiController(controller, screen, options, UiFightDump{});
  }

  pugi::xml_document fightData;
};

TEST_P(ScreenHeadlessFightsTest, TheFightScreenPlaysTheHeadlessFightTickForTick) {
  const auto& [id, seed] = GetParam();
  const HeadlessFightResult headless = Play(id, seed, false);
  const HeadlessFightResult shown = Play(id, seed, true);
  ASSERT_TRUE(headless.finished) << id << " seed " << seed;
  ASSERT_TRUE(shown.finished) << id << " seed " << seed;
  // The shorter list bounds the loop. With 900 and 905 checksums, the first 900 are compared and
  // the tick counts below tell of the rest.
  const size_t common = std::min(headless.checksums.size(), shown.checksums.size());
  for (size_t tick = 0; tick < common; ++tick) {
    ASSERT_EQ(headless.checksums[tick], shown.checksums[tick])
        << id << " seed " << seed << ": the fight screen's fight leaves the headless one at tick " << tick + 1;
  }
  EXPECT_EQ(headless.ticks, shown.ticks) << id << " seed " << seed;
  EXPECT_EQ(headless.lastChecksum, shown.lastChecksum) << id << " seed " << seed;
}

std::vector<std::tuple<std::string, int32_t>> Cases() {
  std::vector<std::tuple<std::string, int32_t>> cases;
  for (const std::string& id : ShippedSetUps()) {
    // Twenty cases a set-up: three set-ups would give 60.
    for (int32_t seed = 1; seed <= 20; ++seed) cases.emplace_back(id, seed);
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(ShippedSetUps, ScreenHeadlessFightsTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<std::tuple<std::string, int32_t>>& info) {
                           // Set-up "duel" with seed 7 becomes duel_seed7. GoogleTest wants unique
                           // names of letters, digits and underscores, so the ids must keep to
                           // these.
                           return std::get<0>(info.param) + "_seed" + std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace riposte::app
