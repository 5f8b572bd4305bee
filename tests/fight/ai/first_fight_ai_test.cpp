// The first fight of the built-in data set played AI against AI on the built-in moves, bodies
// and control profiles: both sides attack and block, hits land, a round ends by knockout, and
// the same seed plays the same fight.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "base/file_paths.h"
#include "data/game_constants.h"
#include "fight/ai/fight_ai.h"
#include "fight/controller/headless_fight.h"
#include "fight/controller/headless_presenter.h"
#include "fight/fighter/fighter.h"
#include "fight/loadout/fighter_loadout.h"
#include "content/moves/move_data.h"
#include "content/moves/move_frames.h"
#include "fight/setup/fight_data_reader.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/resources.h"
#include "platform/engine/random.h"
#include "foundation/random/random_utils.h"
#include "protocol/raid_messages.h"
#include "support/engine_fixture.h"
#include "support/shipped_moves.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace {

std::filesystem::path Assets() {
  const std::filesystem::path base = ::riposte::testing::SourceRoot();
  return base / "assets";
}

// What one side did over the fight.
struct SideCounts {
  std::map<std::string, int> movesStarted;
  int hitsTaken = 0;
  int blockedHits = 0;
  int knockouts = 0;  // rounds it ended at health 0
};

struct FightCounts {
  SideCounts side[2];
  // Every move request waiting at the start of a tick, "tick side name", in order.
  std::vector<std::string> aiMoves;
  HeadlessFightResult result;
};

class FirstFightAiTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(testing::StartShippedFightWorld(Assets(), tempDir()));
    const std::filesystem::path fights = Assets() / "data" / "fights";
    ASSERT_NE(GameConstants::FindControlProfile("ai_normal"), nullptr);
    ASSERT_NE(GameConstants::FindControlProfile("auto"), nullptr);
    ASSERT_TRUE(fightData.load_file((fights / "first_fight.xml").c_str()));
  }
  void TearDown() override {
    testing::UnloadShippedMoves();
    EngineTest::TearDown();
  }

  FightCounts Play(int32_t seed) {
    FightCounts counts;
    const FightData data = FightDataReader::Read(fightData.document_element());
    FightSetupPtr setup = data.FindSetup("first");
    EXPECT_TRUE(setup);
    if (!setup) return counts;
    LoadoutPtr player = FightDataReader::ClonePlayer(data, "first");
    std::vector<LoadoutPtr> opponents(setup->opponents.begin(), setup->opponents.end());
    for (LoadoutPtr& loadout : opponents) loadout->autoControl = true;
    player->autoControl = true;
    player->inputControl = false;

    struct Seen {
      const MoveData* move = nullptr;
      int hits = 0;
      bool out = false;
    } seen[2];
    HeadlessFightOptions options;
    options.seed = seed;
    options.maxTicks = 2 * 4 * 75 * 60;
    options.input = [&](FightController& controller, int32_t tick) {
      Fighter* fighters[2] = {controller.GetPlayerFighter(), controller.GetOpponentFighter()};
      for (int i = 0; i < 2; ++i) {
        Fighter* f = fighters[i];
        if (f == nullptr) continue;
        SideCounts& c = counts.side[i];
        const MoveData* move = f->GetCurrentMove();
        if (move != nullptr && move != seen[i].move) ++c.movesStarted[move->name()];
        seen[i].move = move;
        if (f->GetHitsReceived() > seen[i].hits) {
          c.hitsTaken += f->GetHitsReceived() - seen[i].hits;
          if (f->lastHitBlocked) ++c.blockedHits;
        }
        seen[i].hits = f->GetHitsReceived();
        const bool out = f->GetLoadout() != nullptr && f->GetLoadout()->GetHealth() <= 0.0f;
        if (out && !seen[i].out) ++c.knockouts;
        seen[i].out = out;
        if (f->HasPendingMove() && f->GetRequestedMove()) {
          counts.aiMoves.push_back(std::to_string(tick) + " " + std::to_string(i) + " " +
                                   f->GetRequestedMove()->name());
        }
      }
    };
    counts.result = RunHeadlessFight(setup, player, opponents, options);
    return counts;
  }

  pugi::xml_document fightData;
};

TEST_F(FirstFightAiTest, BothSidesAttackBlockAndHitUntilARoundEndsByKnockout) {
  const FightCounts fight = Play(1);
  EXPECT_TRUE(fight.result.finished);
  int knockouts = 0;
  for (int i = 0; i < 2; ++i) {
    const SideCounts& c = fight.side[i];
    int attacks = 0;
    for (const char* attack : {"punch", "kick", "special"}) {
      attacks += c.movesStarted.count(attack) ? c.movesStarted.at(attack) : 0;
    }
    EXPECT_GE(attacks, 3) << "side " << i;
    EXPECT_GT(c.movesStarted.count("block") ? c.movesStarted.at("block") : 0, 0) << "side " << i;
    EXPECT_GT(c.hitsTaken, 0) << "side " << i;
    knockouts += c.knockouts;
  }
  EXPECT_GT(fight.side[0].blockedHits + fight.side[1].blockedHits, 0);
  // The AI's lists hold every attack of the fighters: each is thrown in the fight.
  for (const char* attack : {"punch", "kick", "special"}) {
    EXPECT_GT(fight.side[0].movesStarted.count(attack) + fight.side[1].movesStarted.count(attack), 0u) << attack;
  }
  EXPECT_GT(knockouts, 0);
  EXPECT_TRUE(fight.result.winner);
}

TEST_F(FirstFightAiTest, TheSameSeedPlaysTheSameFightAndAnotherSeedAnother) {
  const FightCounts a = Play(5);
  const FightCounts b = Play(5);
  const FightCounts c = Play(6);
  ASSERT_FALSE(a.result.checksums.empty());
  EXPECT_EQ(a.result.checksums, b.result.checksums);
  EXPECT_EQ(a.aiMoves, b.aiMoves);
  EXPECT_NE(a.aiMoves, c.aiMoves);
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

TEST_F(FirstFightAiTest, EachNamedListOfTheAiReadsItsBoundListOfTheDocuments) {
  using Names = std::vector<std::string>;
  const struct {
    const char* what;
    const Names& list;
    Names expected;
  } names[] = {
      {"defence lists", GameConstants::GetDefenceLists(), {"jab", "kick"}},
      {"projectile defence lists", GameConstants::GetProjectileDefenceLists(), {"uppercut"}},
      {"list 22", GameConstants::GetList22(), {"sweep"}},
      {"quick react", GameConstants::GetQuickReactMoves(), {"jab", "kick"}},
      {"no act moves", GameConstants::GetNoActMoves(), {"knockout", "outro"}},
      {"defence timed", GameConstants::GetDefenceTimedMoves(), {"dodge"}},
      {"projectile timed", GameConstants::GetProjectileTimedMoves(), {"throw"}},
      {"busy", GameConstants::GetBusyComponents(), {"jab", "kick", "special", "parry", "sway", "step"}},
      {"wait limit", GameConstants::GetWaitLimitComponents(), {"jab", "kick", "special"}},
      {"no reaction delay", GameConstants::GetNoReactionDelayMoves(), {"block"}},
      {"slow exempt", GameConstants::GetSlowExemptMoves(), {"dodge"}},
      {"prune", GameConstants::GetPruneMoves(), {"throw"}},
      {"list 21", GameConstants::GetList21(), {"taunt"}},
      {"no act components", GameConstants::GetNoActComponents(), {"super", "down"}},
  };
  for (const auto& n : names) EXPECT_EQ(n.list, n.expected) << n.what;
  const auto moveNames = [](const GameConstants::MoveGroupList& list) {
    Names out;
    for (const auto& move : list) out.push_back(move->name());
    return out;
  };
  EXPECT_EQ(moveNames(GameConstants::GetOpenGroups()), (Names{"punch", "kick", "special"}));
  EXPECT_EQ(moveNames(GameConstants::GetThreatGroups()), (Names{"block", "evade"}));
  EXPECT_EQ(moveNames(GameConstants::GetFallbackDefenceGroups()), (Names{"block"}));
  // Of jab and kick only the kick is a move of the set: the AI draws afresh when a person kicks.
  EXPECT_EQ(moveNames(GameConstants::GetResampleGroups()), (Names{"kick"}));
  EXPECT_TRUE(GameConstants::GetProjectileGroupsA().empty());
  EXPECT_EQ(GameConstants::GetDistanceNodeName(), "hip");
  EXPECT_EQ(GameConstants::decisionPeriod(), 4);
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

// The moves requested over the first thousand ticks of a fixed fight against a committed
// list: an extra or a missing draw of the AI shows as another move or another tick.
// RIPOSTE_UPDATE_GOLDEN=1 writes the list anew after a deliberate change.
TEST_F(FirstFightAiTest, TheRequestedMovesOfAFixedFightMatchTheirGoldenList) {
  const FightCounts fight = Play(3);
  std::string text;
  for (const std::string& line : fight.aiMoves) {
    if (std::stoi(line.substr(0, line.find(' '))) >= 1000) break;
    text += line + "\n";
  }
  ASSERT_FALSE(text.empty());
  const std::filesystem::path golden = Assets().parent_path() / "tests" / "fight" / "ai" / "golden" /
                                       "first_fight_moves_seed3.txt";
  if (std::getenv("RIPOSTE_UPDATE_GOLDEN")) {
    std::filesystem::create_directories(golden.parent_path());
    ASSERT_TRUE(engine::WriteFileAtomic(golden.string(), text));
  }
  std::ifstream in(golden);
  ASSERT_TRUE(in) << golden;
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(text, expected.str());
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

// A headless presenter that keeps both side records, as the fight screen does.
class RecordsPresenter : public HeadlessPresenter {
 public:
  SideStatisticsPtr GetSideRecord(int side) const override { return side == 0 ? player : opponent; }
  SideStatisticsPtr player = std::make_shared<SideStatistics>();
  SideStatisticsPtr opponent = std::make_shared<SideStatistics>();
};

TEST_F(FirstFightAiTest, ARaidRoundRecordsEveryHitOnTheBossWithoutChangingTheFight) {
  auto play = [&](std::shared_ptr<HeadlessPresenter> presenter, int& bossHits) {
    const FightData data = FightDataReader::Read(fightData.document_element());
    FightSetupPtr setup = data.FindSetup("first");
    LoadoutPtr player = FightDataReader::ClonePlayer(data, "first");
    std::vector<LoadoutPtr> opponents(setup->opponents.begin(), setup->opponents.end());
    for (LoadoutPtr& loadout : opponents) loadout->autoControl = true;
    player->autoControl = true;
    player->inputControl = false;
    RandomUtils::SetSeed(3);
    engine::Random::InitState(3);
    FightController controller(setup, player, opponents, presenter);
    HeadlessFightOptions options;
    options.maxTicks = 2 * 4 * 75 * 60;
    // Summed over the ticks: a rebuilt boss starts its own count again.
    bossHits = 0;
    int32_t last = 0;
    const Fighter* counted = nullptr;
    auto count = [&bossHits, &last, &counted](FightController& c) {
      const Fighter* boss = c.GetOpponentFighter();
      if (boss == nullptr) return;
      if (boss != counted || boss->GetHitsReceived() < last) last = 0;
      counted = boss;
      bossHits += boss->GetHitsReceived() - last;
      last = boss->GetHitsReceived();
    };
    // The round runs as the first fight's; its hits resolve as a raid round's (the raid round's
    // own entry needs a raid set-up the data set does not hold).
    options.input = [&count](FightController& c, int32_t) {
      c.setup->SetKind(21);
      count(c);
    };
    HeadlessFightResult result = RunHeadlessController(controller, options);
    count(controller);
    return result;
  };
  int plainHits = 0, recordedHits = 0;
  const HeadlessFightResult plain = play(std::make_shared<HeadlessPresenter>(), plainHits);
  auto presenter = std::make_shared<RecordsPresenter>();
  const HeadlessFightResult recorded = play(presenter, recordedHits);

  EXPECT_EQ(recorded.checksums, plain.checksums) << "the records are presentation only";
  EXPECT_TRUE(recorded.finished) << recorded.ticks;
  ASSERT_GT(recordedHits, 0);
  const auto& hits = presenter->player->Hits;
  EXPECT_EQ(static_cast<int>(hits.size()), recordedHits);
  EXPECT_TRUE(presenter->opponent->Hits.empty()) << "hits the player takes are not reported";
  int32_t frame = 0;
  for (const auto& hit : hits) {
    EXPECT_GE(hit->get_frame(), frame) << "in the order of the hits";
    frame = hit->get_frame();
    EXPECT_GE(hit->get_damage(), 0.0f);
  }
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

// A round that is a raid round from its start (the round banner is the raid one, and the round
// is never reset at its end) plays as the same round of an ordinary kind, hit for hit, over
// more than its first 30 s (a short run would compare only the opening exchanges).
TEST_F(FirstFightAiTest, ARaidRoundFromItsStartLandsTheSameHitsAsAnOrdinaryRound) {
  struct Played {
    std::vector<int32_t> bossHitTicks;
    size_t recordedHits = 0;
    HeadlessFightResult result;
  };
  auto play = [&](int kind) {
    Played played;
    const FightData data = FightDataReader::Read(fightData.document_element());
    FightSetupPtr setup = data.FindSetup("first");
    LoadoutPtr player = FightDataReader::ClonePlayer(data, "first");
    std::vector<LoadoutPtr> opponents(setup->opponents.begin(), setup->opponents.end());
    // A boss of three times the health: the round outlasts its first 30 s.
    for (LoadoutPtr& loadout : opponents) {
      loadout->autoControl = true;
      loadout->maxHealth *= 3.0f;
    }
    player->autoControl = true;
    player->inputControl = false;
    setup->SetKind(kind);
    RandomUtils::SetSeed(3);
    engine::Random::InitState(3);
    // The controller holds its presenter weakly: it must outlive the fight.
    auto presenter = std::make_shared<RecordsPresenter>();
    FightController controller(setup, player, opponents, presenter);
    HeadlessFightOptions options;
    options.maxTicks = 2 * 4 * 75 * 60;
    int32_t seen = 0;
    // Counted in ticks of fighting: a raid round's banner is shorter than a round's, and every
    // round begins with one.
    int32_t fought = 0;
    options.input = [&](FightController& c, int32_t) {
      if (c.IsFighting()) ++fought;
      const Fighter* boss = c.GetOpponentFighter();
      if (boss == nullptr) return;
      if (boss->GetHitsReceived() < seen) seen = 0;
      for (; seen < boss->GetHitsReceived(); ++seen) played.bossHitTicks.push_back(fought);
    };
    played.result = RunHeadlessController(controller, options);
    played.recordedHits = presenter->player->Hits.size();
    return played;
  };
  const Played ordinary = play(1);
  const Played raid = play(21);
  EXPECT_TRUE(raid.result.finished) << raid.result.ticks;
  ASSERT_FALSE(raid.bossHitTicks.empty());
  EXPECT_GT(raid.bossHitTicks.back(), 30 * 60) << "no hit on the opponent after the first 30 s";
  EXPECT_EQ(raid.bossHitTicks, ordinary.bossHitTicks);
  EXPECT_EQ(raid.recordedHits, raid.bossHitTicks.size());
  EXPECT_EQ(ordinary.recordedHits, 0u) << "only raid rounds report their hits";
}

}  // namespace
}  // namespace riposte
