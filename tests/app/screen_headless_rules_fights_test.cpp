// One seed, one fight, for the set-ups of the definitions too: each is entered through the game
// rules as the runner enters it, on a fresh profile, and plays on the fight screen (banners,
// HUD, arena, effects, result panel) tick for tick the fight it plays headless. Each play has a
// start-up of its own, so that nothing the first fight paid or unlocked reaches the second, at
// the same instant of the device's clock (a series draws its opponents from the clock when the
// profile holds no draw yet) and with the shared generators where a fresh process has them. One case a set-up and seed, so that the shards share the work.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <pugixml.hpp>

#include "app/rules_fight.h"
#include "app/runner.h"
#include "app/runner_options.h"
#include "app/ui_fight.h"
#include "core/screens/screen_manager.h"
#include "platform/engine/device_clock.h"
#include "platform/engine/player_loop.h"
#include "platform/engine/random.h"
#include "foundation/random/random_utils.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "tests/app/fresh_process.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/source_files.h"

namespace riposte::app {
namespace {

struct RulesSetUp {
  std::string key;
  int level = 1;  // the least the set-up's group and entry ask for
};

// The definitions' set-ups, read without a start-up (for the case list).
std::vector<RulesSetUp> ShippedRulesSetUps() {
  std::vector<RulesSetUp> setUps;
  for (const char* file : {"definitions_a.xml", "definitions_b.xml"}) {
    pugi::xml_document doc;
    if (!doc.load_file((riposte::testing::SourceRoot() / "assets" / "data" / file).c_str())) continue;
    for (pugi::xpath_node group : doc.select_nodes("//group")) {
      const pugi::xml_node g = group.node();
      for (pugi::xml_node entry : g.children("entry")) {
        for (pugi::xml_node setup : entry.children("setup")) {
          const int level = std::max({1, g.attribute("minLevel").as_int(1), entry.attribute("minLevel").as_int(1)});
          setUps.push_back({std::string(g.attribute("name").value()) + "|" + entry.attribute("name").value() + "|" +
                                setup.attribute("id").value(),
                            level});
        }
      }
    }
  }
  return setUps;
}

void PrintTo(const RulesSetUp& setUp, std::ostream* out) { *out << setUp.key << " at level " << setUp.level; }

constexpr int32_t kSharedSeed = 12345;

class ScreenHeadlessRulesFightsTest : public engine::testing::EngineTest,
                                      public ::testing::WithParamInterface<std::tuple<RulesSetUp, int32_t>> {
 protected:
  void TearDown() override {
    boot_.reset();
    engine::DeviceClock::UseSystem();
    EngineTest::TearDown();
  }

  // A fresh start-up on its own home, the set-up entered through the rules, played to its end.
  std::optional<PlayedFight> Play(const RulesSetUp& setUp, int32_t seed, bool onScreen, std::string& error) {
    if (boot_) {
      boot_.reset();
      ScreenManager::ResetInstance();
    }
    testing::ResetStartupForFreshProcess();
    engine::DeviceClock::SetFixedUtcTicks(start_);
    // The shared generators as a fresh process has them: the last play's screen drew from them.
    RandomUtils::SetSeed(kSharedSeed);
    engine::Random::InitState(kSharedSeed);
    RunnerOptions options;
    options.home_dir = (tempDir() / (onScreen ? "shown" : "headless")).string();
    options.paced = false;
    options.log_level = "error";
    // A small screen keeps the sanitizer build's drawing quick; the fight does not see it.
    options.screen_width = 320;
    options.screen_height = 180;
    boot_.emplace(options);
    boot_->Start();
    if (!boot_->RunStartup(error)) return std::nullopt;
    engine::EngineHost::RunUntilQuit(5, false);  // the first screen opens
    const auto& profile = GameData::Profile();
    if (!profile || !profile->GetLoadout()) {
      error = "no profile";
      return std::nullopt;
    }
    if (onScreen && !UiFightScreen::Available()) {
      error = "no fight screen";
      return std::nullopt;
    }
    profile->GetLoadout()->level = setUp.level;
    profile->AddEnergy(profile->GetMaxEnergy());
    auto played = PlayRulesFight(setUp.key, seed, error, nullptr, nullptr, 0, false, true, 0, onScreen);
    if (!played) {
      refusal_ = error;
      return std::nullopt;
    }
    return std::move(played->fight);
  }

  std::optional<RunnerBoot> boot_;
  std::string refusal_;  // why the rules refused the last play's set-up
  const int64_t start_ = engine::DeviceClock::UtcNowTicks();
};

TEST_P(ScreenHeadlessRulesFightsTest, TheFightScreenPlaysTheHeadlessFightTickForTick) {
  const auto& [setUp, seed] = GetParam();
  const std::string what = setUp.key + " seed " + std::to_string(seed);
  std::string error;
  const std::optional<PlayedFight> shown = Play(setUp, seed, true, error);
  const std::string shownRefusal = refusal_;
  refusal_.clear();
  const std::optional<PlayedFight> headless = Play(setUp, seed, false, error);
  // A set-up the rules refuse (the self-test's, which no fight opens) is refused alike.
  if (!shown && !shownRefusal.empty()) {
    EXPECT_FALSE(headless) << what << " plays headless and is refused on the fight screen: " << shownRefusal;
    EXPECT_EQ(refusal_, shownRefusal) << what;
    return;
  }
  ASSERT_TRUE(shown) << what << " on the fight screen: " << error;
  ASSERT_TRUE(headless) << what << " headless: " << error;
  ASSERT_FALSE(headless->checksums.empty()) << what;
  const size_t common = std::min(headless->checksums.size(), shown->checksums.size());
  for (size_t tick = 0; tick < common; ++tick) {
    ASSERT_EQ(headless->checksums[tick], shown->checksums[tick])
        << what << ": the fight screen's fight leaves the headless one at tick " << tick + 1;
  }
  EXPECT_EQ(headless->ticks, shown->ticks) << what;
  EXPECT_EQ(headless->checksum, shown->checksum) << what;
  EXPECT_EQ(headless->winner, shown->winner) << what;
}

std::vector<std::tuple<RulesSetUp, int32_t>> ScreenHeadlessRulesFightsCases() {
  std::vector<std::tuple<RulesSetUp, int32_t>> cases;
  for (const RulesSetUp& setUp : ShippedRulesSetUps()) {
    for (int32_t seed = 1; seed <= 20; ++seed) cases.emplace_back(setUp, seed);
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(ShippedRulesSetUps, ScreenHeadlessRulesFightsTest,
                         ::testing::ValuesIn(ScreenHeadlessRulesFightsCases()),
                         [](const ::testing::TestParamInfo<std::tuple<RulesSetUp, int32_t>>& info) {
                           std::string name = std::get<0>(info.param).key + "_seed" +
                                              std::to_string(std::get<1>(info.param));
                           for (char& ch : name) {
                             if (ch == '|') ch = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace riposte::app
