// The shipped set-ups played as the game plays them (the rules' entry, both sides under the
// fight AI), headless, over a few dozen seeds each: every round counted was fought and began
// with both fighters standing, criticals come at the configured rate, a higher opponent hits
// harder and wins more, and most rounds end by knock-out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/eager_player.h"
#include "app/fight_inputs.h"
#include "app/input_replay.h"
#include "app/profile_host.h"
#include "app/rules_fight.h"
#include "app/runner.h"
#include "app/runner_options.h"
#include "content/config/attack_boost_entry.h"
#include "content/config/fight_tuning.h"
#include "app/fight_play.h"
#include "fight/body/body_node.h"
#include "fight/body/skeleton.h"
#include "fight/controller/body_separation.h"
#include "fight/controller/fight_controller.h"
#include "fight/fighter/fighter.h"
#include "fight/loadout/fighter_loadout.h"
#include "content/moves/move_data.h"
#include "platform/engine/game_object.h"
#include "platform/engine/hierarchy_dump.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "rules/game_rules.h"
#include "tests/app/fresh_process.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/source_files.h"

namespace riposte::app {
namespace {

// Seeds of a set-up on its own, and of each ladder rung in the comparison (a fight is about 3 s
// in the sanitizer build).
constexpr int kSeeds = 10;
constexpr int kLadderSeeds = 8;

float RootX(const Fighter& f) {
  const Skeleton* s = f.GetSkeleton();
  return s != nullptr && s->GetRoot() != nullptr ? s->GetRoot()->GetPosition().x : 0.0f;
}

// Watches every tick of a fight: each new round must begin with both fighters above 0 health,
// and the two bodies never stand inside each other.
class RoundWatch : public TickedControlHook {
 public:
  void BeginTick(int32_t tick) override {
    FightController* controller = FightController::Current();
    if (controller == nullptr) return;
    const Fighter* a = controller->GetPlayerFighter();
    const Fighter* b = controller->GetOpponentFighter();
    if (tick >= 0 && a != nullptr && b != nullptr) {
      const float apart = std::fabs(RootX(*a) - RootX(*b));
      if (apart < kBodyWidth - 0.01f) {
        if (overlaps == 0) firstOverlap = "tick " + std::to_string(tick) + ": " + std::to_string(apart) + " apart";
        ++overlaps;
      }
    }
    const int32_t round = controller->GetRoundNumber();
    if (round == round_) return;
    round_ = round;
    ++roundsSeen;
    for (Fighter* f : {controller->GetPlayerFighter(), controller->GetOpponentFighter()}) {
      if (f != nullptr && f->GetLoadout() != nullptr && !(f->GetLoadout()->GetHealth() > 0.0f)) ++startedDown;
    }
  }
  void RunControl(Fighter&, const std::function<void()>& own) override { own(); }
  int roundsSeen = 0;
  int startedDown = 0;
  int overlaps = 0;
  std::string firstOverlap;

 private:
  int32_t round_ = -1;
};

struct Figures {
  int fights = 0, won = 0, rounds = 0, knockOuts = 0;
  int hits[2] = {0, 0}, blocked[2] = {0, 0}, criticals[2] = {0, 0};
  double damage[2] = {0.0, 0.0};
  double DamagePerHit(int side) const {
    const int unblocked = hits[side] - blocked[side];
    return unblocked > 0 ? damage[side] / unblocked : 0.0;
  }
};

class FightQualityTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    testing::ResetStartupForFreshProcess();
    RunnerOptions options;
    options.home_dir = (tempDir() / "home").string();
    options.paced = false;
    options.log_level = "error";
    boot_.emplace(options);
    boot_->Start();
    std::string error;
    ASSERT_TRUE(boot_->RunStartup(error)) << error;
  }
  void TearDown() override {
    boot_.reset();
    EngineTest::TearDown();
  }

  // The set-up over the seeds, the profile at `level` with energy for every fight.
  Figures Play(const std::string& key, int level, int seeds) {
    Figures f;
    const auto& profile = GameData::Profile();
    if (!profile || !profile->GetLoadout()) {
      ADD_FAILURE() << "no profile";
      return f;
    }
    const FightSetupPtr setup = GameData::FindByKeyText(key);
    if (!setup) {
      ADD_FAILURE() << "no set-up " << key;
      return f;
    }
    for (int seed = 1; seed <= seeds; ++seed) {
      profile->GetLoadout()->level = level;
      profile->AddEnergy(profile->GetMaxEnergy());
      RoundWatch watch;
      std::string error;
      std::optional<RulesFight> played = PlayRulesFight(key, seed, error, &watch, nullptr, 0, false, false,
                                                        kDefaultResultHoldFrames, false);
      if (!played) {
        ADD_FAILURE() << key << " seed " << seed << ": " << error;
        continue;
      }
      const PlayedFight& p = played->fight;
      const FightTally& t = p.tally;
      EXPECT_EQ(p.rounds, t.roundsEnded) << key << " seed " << seed << ": a round counted that did not end";
      EXPECT_LE(p.rounds, watch.roundsSeen) << key << " seed " << seed << ": a round counted that was not fought";
      EXPECT_GE(p.rounds, 1) << key << " seed " << seed;
      EXPECT_EQ(watch.startedDown, 0) << key << " seed " << seed << ": a round began with a fighter down";
      EXPECT_EQ(t.roundsStartedWithoutHealth, 0) << key << " seed " << seed;
      EXPECT_EQ(watch.overlaps, 0) << key << " seed " << seed << ": the bodies overlap from " << watch.firstOverlap;
      // Knock-downs and hit reactions cut into announced moves: that is the fight, not a fault.
      EXPECT_FALSE(log().Contains(engine::LogType::Error, "not the announced one")) << key << " seed " << seed;
      ++f.fights;
      f.won += p.playerWon ? 1 : 0;
      f.rounds += p.rounds;
      f.knockOuts += t.knockOuts;
      for (int side = 0; side < 2; ++side) {
        f.hits[side] += t.sides[side].hits;
        f.blocked[side] += t.sides[side].blocked;
        f.criticals[side] += t.sides[side].criticals;
        f.damage[side] += t.sides[side].damage;
      }
    }
    std::printf("%-22s fights %3d  won %5.1f%%  knock-outs %5.1f%% of %3d rounds  hits/round %5.1f  "
                "damage a hit %6.1f / %6.1f\n",
                key.c_str(), f.fights, 100.0 * f.won / std::max(f.fights, 1),
                100.0 * f.knockOuts / std::max(f.rounds, 1), f.rounds,
                static_cast<double>(f.hits[0] + f.hits[1]) / std::max(f.rounds, 1), f.DamagePerHit(0),
                f.DamagePerHit(1));
    return f;
  }

  std::optional<RunnerBoot> boot_;
};

struct SetUpCase {
  const char* key;
  int level;  // the profile's level: the least the set-up's group asks for
  bool roundRules = false;  // the set-up's round rules decide rounds before a knock-out can
};

class FightQualitySetUpTest : public FightQualityTest, public ::testing::WithParamInterface<SetUpCase> {};

// Each set-up on its own: rounds fought and counted, hits that read as a fight, most rounds won
// by knock-out (where round rules decide rounds: some, and the player neither always nor never
// the winner).
TEST_P(FightQualitySetUpTest, RoundsAreFoughtAndMostEndByKnockOut) {
  const SetUpCase c = GetParam();
  const Figures f = Play(c.key, c.level, kSeeds);
  ASSERT_EQ(f.fights, kSeeds);
  if (c.roundRules) {
    EXPECT_GT(f.knockOuts, 0) << c.key << ": some rounds still end by knock-out";
    EXPECT_GT(f.won, 0) << c.key;
    EXPECT_LT(f.won, f.fights) << c.key;
  } else {
    EXPECT_GT(f.knockOuts * 2, f.rounds) << c.key << ": most rounds end by knock-out";
  }
  EXPECT_GE(f.hits[0] + f.hits[1], 2 * f.rounds) << c.key << ": hits land often enough to read as a fight";
  EXPECT_GT(f.hits[0] - f.blocked[0], 0) << c.key;
  EXPECT_GT(f.hits[1] - f.blocked[1], 0) << c.key;
}

INSTANTIATE_TEST_SUITE_P(Shipped, FightQualitySetUpTest,
                         ::testing::Values(SetUpCase{"campaign|first|f1", 1}, SetUpCase{"campaign|first|f2", 1},
                                           SetUpCase{"campaign|ladder|l1", 1}, SetUpCase{"campaign|ladder|l2", 1},
                                           SetUpCase{"trials|tower|climb", 5},
                                           SetUpCase{"trials|sparring|s1", 5, true}),
                         [](const ::testing::TestParamInfo<SetUpCase>& info) {
                           std::string name = info.param.key;
                           for (char& ch : name) {
                             if (ch == '|') ch = '_';
                           }
                           return name;
                         });

// The ladder's two rungs against the same player: the level-5 champion deals more a hit than the
// level-1 grunt and wins more often; and over both, the player's criticals come at the
// configured chance (base plus the luck term) within a binomial tolerance.
TEST_F(FightQualityTest, AHigherOpponentHitsHarderAndCriticalsComeAtTheConfiguredRate) {
  const Figures easy = Play("campaign|ladder|l1", 1, kLadderSeeds);
  const Figures hard = Play("campaign|ladder|l2", 1, kLadderSeeds);
  ASSERT_GT(easy.hits[1], 0);
  ASSERT_GT(hard.hits[1], 0);
  EXPECT_GT(hard.DamagePerHit(1), easy.DamagePerHit(1) * 1.15) << "level 5 against level 1";
  EXPECT_LT(hard.won, easy.won) << "the harder opponent wins more often";

  LoadoutPtr player = GameRules::GetPlayerLoadout();
  ASSERT_TRUE(player);
  const CriticalTuning& tuning = CriticalTuning::Instance();
  int32_t luck = 0;
  player->TryGetStatValue(tuning.First().statName, luck);
  const double chance = tuning.BaseChance() + tuning.First().value * luck;
  ASSERT_GT(chance, 0.0);
  const int unblocked = easy.hits[0] - easy.blocked[0] + hard.hits[0] - hard.blocked[0];
  ASSERT_GT(unblocked, 50) << "enough of the player's hits to measure";
  const double rate = static_cast<double>(easy.criticals[0] + hard.criticals[0]) / unblocked;
  const double tolerance = 4.0 * std::sqrt(chance * (1.0 - chance) / unblocked);
  std::printf("player's criticals %.3f of %d unblocked hits, configured %.3f\n", rate, unblocked, chance);
  EXPECT_NEAR(rate, chance, tolerance);
}

// The tutorial fight with side 1 played through the presses a person makes: a player who walks
// in and punches every 8 ticks wins at least as often as the fight AI playing side 1 over the
// same seeds, and one punching every 40 ticks still wins most fights. RIPOSTE_BALANCE_SEEDS
// plays more seeds (50 for the balance figure); the default keeps the test quick.
TEST_F(FightQualityTest, AnEagerPlayerWinsTheTutorialFightAtLeastAsOftenAsTheAi) {
  const std::string key = "campaign|first|f1";
  int seeds = 10;
  if (const char* more = std::getenv("RIPOSTE_BALANCE_SEEDS")) seeds = std::max(1, std::atoi(more));
  auto wins = [&](int period) {
    int won = 0;
    for (int seed = 1; seed <= seeds; ++seed) {
      const auto& profile = GameData::Profile();
      profile->GetLoadout()->level = 1;
      profile->AddEnergy(profile->GetMaxEnergy());
      std::optional<EagerPlayer> eager;
      if (period > 0) eager.emplace(period);
      std::string error;
      std::optional<RulesFight> played = PlayRulesFight(key, seed, error, eager ? &*eager : nullptr, nullptr, 0,
                                                        false, false, kDefaultResultHoldFrames, false);
      EXPECT_TRUE(played) << key << " seed " << seed << ": " << error;
      if (played && played->fight.playerWon) ++won;
    }
    std::printf("%s over %d seeds, side 1 %s: won %d\n", key.c_str(), seeds,
                period > 0 ? ("punching every " + std::to_string(period) + " ticks").c_str() : "under the AI", won);
    return won;
  };
  ASSERT_TRUE(GameData::Profile() && GameData::Profile()->GetLoadout());
  const int ai = wins(0);
  const int eager = wins(8);
  const int patient = wins(40);
  EXPECT_GE(eager, ai);
  EXPECT_GT(eager * 2, seeds);
  EXPECT_GT(patient * 2, seeds);
}

// An attack boost entry for each side over every move of the definitions (tripled, growing with
// each hit), applied to the fight it runs in and never undone.
class BoostingHook : public TickedControlHook {
 public:
  void RunControl(Fighter&, const std::function<void()>& own) override { own(); }
  void BeginTick(int32_t tick) override {
    if (tick != 0) return;
    FightController* fight = FightController::Current();
    if (fight == nullptr) return Fail("no fight");
    for (const char* side : {"player", "opponent"}) {
      std::string text = std::string("<boost side='") + side + "' multiplier='3' growth='1.2'>";
      for (const auto& move : FightStatics::Moves()) {
        if (move) text += "<move name='" + move->name() + "'/>";
      }
      text += "</boost>";
      pugi::xml_document doc;
      if (!doc.load_string(text.c_str())) return Fail("no boost");
      AttackBoostEntry(doc.document_element(), SidedFightModifier::ParseSide(doc.document_element()))
          .Apply(fight->attackFactors);
    }
    boosted = fight->attackFactors.Count();
  }
  std::size_t boosted = 0;
};

// The attacks' side factors are the fight's own: a boosted fight (its boosts never undone, its
// hits decaying them) leaves the shared records as loaded and the next fight as a fresh one.
TEST_F(FightQualityTest, AFightAfterABoostedFightPlaysAsAFreshOne) {
  const std::string key = "campaign|first|f1";
  auto play = [&](TickedControlHook* hook) {
    const auto& profile = GameData::Profile();
    profile->GetLoadout()->level = 1;
    profile->AddEnergy(profile->GetMaxEnergy());
    std::string error;
    std::optional<RulesFight> played =
        PlayRulesFight(key, 4, error, hook, nullptr, 0, false, true, kDefaultResultHoldFrames, false);
    EXPECT_TRUE(played) << error;
    return played ? played->fight : PlayedFight{};
  };
  ASSERT_TRUE(GameData::Profile() && GameData::Profile()->GetLoadout());
  const PlayedFight fresh = play(nullptr);
  ASSERT_EQ(play(nullptr).checksums, fresh.checksums) << "the fight repeats before any boost";
  BoostingHook hook;
  const PlayedFight boosted = play(&hook);
  ASSERT_TRUE(hook.error().empty()) << hook.error();
  ASSERT_GT(hook.boosted, 0u);
  EXPECT_NE(boosted.checksums, fresh.checksums) << "the boost changed the fight";
  for (const auto& move : FightStatics::Moves()) {
    for (const AttackData* attack : move->CollectAttacks()) {
      for (int side : {1, 2}) {
        const SideFactor& record = attack->GetSideFactor(side);
        EXPECT_TRUE(!record.enabled && record.value == 1.0f) << move->name() << ": the shared record stays as loaded";
      }
    }
  }
  const PlayedFight after = play(nullptr);
  EXPECT_EQ(after.checksums, fresh.checksums);
  EXPECT_EQ(after.winner, fresh.winner);
}

// The fight data's set-ups, played outside the rules: the bodies keep apart there too.
class FightDataBodiesTest : public engine::testing::EngineTest {};

TEST_F(FightDataBodiesTest, NeverStandInsideEachOther) {
  std::string error;
  auto doc = LoadFightDocument((riposte::testing::SourceRoot() / "assets").string(), error);
  ASSERT_NE(doc, nullptr) << error;
  for (const char* key : {"first", "leech_duel", "clock"}) {
    for (int seed = 1; seed <= 3; ++seed) {
      RoundWatch watch;
      auto fight = PlayFightWith(doc->document_element(), key, seed, error, 0, &watch);
      ASSERT_TRUE(fight) << key << " seed " << seed << ": " << error;
      EXPECT_EQ(watch.overlaps, 0) << key << " seed " << seed << ": the bodies overlap from " << watch.firstOverlap;
    }
  }
}


// What the sparring ring's fading zone does, tick by tick: where it stands (from the arena's
// middle) and whether it holds the player's side; well into its first hold, the stage's picture
// of it as the tree shows it.
class ZoneWatch : public TickedControlHook {
 public:
  static constexpr const char* kStageBanner = "StageBanner";

  void BeginTick(int32_t tick) override {
    FightController* controller = FightController::Current();
    if (controller == nullptr || tick < 0 || !controller->clampActive) return;
    const FightArena& arena = controller->GetArena();
    ++ticksShown;
    if (controller->clampSide == 0) {
      ++hidden;
      return;
    }
    ++held;
    if (controller->clampMinX < arena.left || controller->clampMaxX > arena.right) ++outside;
    const float middle = (controller->clampMinX + controller->clampMaxX) * 0.5f - (arena.left + arena.right) * 0.5f;
    positions[static_cast<int>(middle)]++;
    if (held == 60) {
      if (auto banner = engine::GameObject::Find(kStageBanner)) banner_ = engine::HierarchyDump::DescribeTree(*banner);
    }
  }
  void RunControl(Fighter&, const std::function<void()>& own) override { own(); }

  int ticksShown = 0, hidden = 0, held = 0, outside = 0;
  std::map<int, int> positions;
  std::string banner_;
};

// The runner's play path: no screen after the start-up, so a fight's stage stays up.
class SparringZoneTest : public engine::testing::EngineTest {
 protected:
  static constexpr const char* kKey = "trials|sparring|s1";

  void SetUp() override {
    EngineTest::SetUp();
    testing::ResetStartupForFreshProcess();
    SetFirstScreenAfterStartup(false);
    SetStartupStages(false);
    RunnerOptions options;
    options.home_dir = (tempDir() / "home").string();
    options.paced = false;
    options.log_level = "error";
    options.fight_key = kKey;
    boot_.emplace(options);
    boot_->Start();
    std::string error;
    ASSERT_TRUE(boot_->RunStartup(error)) << error;
  }
  void TearDown() override {
    boot_.reset();
    SetFirstScreenAfterStartup(true);
    SetStartupStages(true);
    EngineTest::TearDown();
  }
  // The stage at level 5 (its group's least), energy to enter it.
  std::optional<RulesFight> Play(ZoneWatch& watch, bool onScreen, std::string& error) {
    const auto& profile = GameData::Profile();
    if (!profile || !profile->GetLoadout()) {
      error = "no profile";
      return std::nullopt;
    }
    profile->GetLoadout()->level = 5;
    profile->AddEnergy(profile->GetMaxEnergy());
    return PlayRulesFight(kKey, 7, error, &watch, nullptr, 0, false, !onScreen, 1, onScreen);
  }

  std::optional<RunnerBoot> boot_;
};

// The glow of the sparring stage runs its cycle in the fight: hidden for its delay, the player's
// zone while it fades in, holds and fades out, then somewhere else inside the ring; a seed played
// again gives the same fight tick for tick; on the fight screen the stage draws the glow at full
// strength while it holds.
TEST_F(SparringZoneTest, TheGlowCyclesThroughTheFightAndTheSeedRepeatsIt) {
  std::vector<uint64_t> first;
  for (int run = 0; run < 2; ++run) {
    ZoneWatch watch;
    std::string error;
    std::optional<RulesFight> played = Play(watch, false, error);
    ASSERT_TRUE(played) << error;
    ASSERT_GT(watch.ticksShown, 0) << "the zone was never shown";
    EXPECT_GT(watch.hidden, 0);
    EXPECT_GT(watch.held, 0);
    EXPECT_EQ(watch.outside, 0) << "the zone left the ring";
    // A cycle is 220 ticks: a fight of more moves the zone at least once.
    ASSERT_GT(played->fight.ticks, 220);
    EXPECT_GE(watch.positions.size(), 2u);
    if (run == 0) {
      first = played->fight.checksums;
      ASSERT_FALSE(first.empty());
    } else {
      EXPECT_EQ(played->fight.checksums, first);
    }
  }
  ZoneWatch watch;
  std::string error;
  ASSERT_TRUE(Play(watch, true, error)) << error;
  for (const char* part : {"StageBanner [active]", "sprite=glow", "colour=RGBA(255, 255, 255, 255)"}) {
    EXPECT_NE(watch.banner_.find(part), std::string::npos) << part << " in\n" << watch.banner_;
  }
}

}  // namespace
}  // namespace riposte::app
