#include "fight/fight_checksum.h"

#include <gtest/gtest.h>

#include "fight/controller/headless_fight.h"
#include "fight/fighter/fighter.h"
#include "support/engine_fixture.h"
#include "support/fight_fakes.h"

namespace riposte {
namespace {

using testing::MakeLoadout;
using testing::MakeSetup;

class FightChecksumTest : public engine::testing::EngineTest {
 protected:
  // The kind-1 fight of two 5-second rounds, a seeded script pressing the player's controls.
  // retryAt >= 0: the round is played again from its start at that tick.
  HeadlessFightResult Play(int seed, int32_t retryAt = -1) {
    testing::ScopedFightHosts hosts;
    HeadlessFightOptions options;
    options.seed = seed;
    options.maxTicks = 5000;
    options.input = [retryAt](FightController& c, int32_t tick) {
      if (tick == retryAt) c.RetryRound();
      Fighter* f = c.GetPlayerFighter();
      if (f == nullptr) return;
      if (tick % 7 == 0) f->PressControl(1 + (tick / 7) % 8);
      if (tick % 7 == 3) f->ReleaseControl(1 + (tick / 7) % 8);
    };
    auto result = RunHeadlessFight(MakeSetup(1, 2, 5), MakeLoadout(true), {MakeLoadout(false)}, options);
    applied = hosts.rules->applied.size();
    return result;
  }

  size_t applied = 0;
};

TEST_F(FightChecksumTest, AFixedFightRunTwiceGivesTheSameChecksums) {
  HeadlessFightResult first = Play(42);
  HeadlessFightResult second = Play(42);
  ASSERT_TRUE(first.finished);
  EXPECT_EQ(applied, 1u);
  EXPECT_EQ(first.ticks, second.ticks);
  EXPECT_EQ(first.checksums, second.checksums);
  // Two rounds lost on time: the opponent takes the match.
  EXPECT_EQ(first.rounds, 2);
  EXPECT_FALSE(first.winner->isPlayer);
}

TEST_F(FightChecksumTest, ARetryAtAFixedTickReplaysTheSame) {
  // Tick 400 lies in the first round's play, after its banners.
  HeadlessFightResult first = Play(42, 400);
  HeadlessFightResult second = Play(42, 400);
  HeadlessFightResult plain = Play(42);
  ASSERT_TRUE(first.finished);
  EXPECT_EQ(first.checksums, second.checksums);
  // The retried round runs longer than the fight without it.
  EXPECT_GT(first.ticks, plain.ticks);
}

TEST_F(FightChecksumTest, AnotherSeedChangesTheChecksums) {
  HeadlessFightResult first = Play(42);
  HeadlessFightResult other = Play(43);
  ASSERT_FALSE(first.checksums.empty());
  EXPECT_NE(first.checksums.front(), other.checksums.front());
}

TEST_F(FightChecksumTest, ChecksumsFormatAsOneHexValueALine) {
  EXPECT_EQ(FormatChecksums({0x1ull, 0xfedcba9876543210ull}), "0000000000000001\nfedcba9876543210\n");
}

}  // namespace
}  // namespace riposte
