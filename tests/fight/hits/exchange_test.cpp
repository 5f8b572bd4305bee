/*
 * Checks how one hit is split over the two sides of a FightResult. The side passed in is the
 * defender's: 1 books the damage as dealt by the player, 2 as dealt by the opponent. The dealer
 * takes over the critical, head and blocked marks, whereas the taker receives only the blocked
 * one.
 */
#include "fight/internal/hits/exchange.h"

#include <gtest/gtest.h>

#include "platform/engine/debug.h"

namespace riposte {
namespace {

TEST(ExchangeTest, DealerAndTakerFollowTheDefendersSide) {
  HitInfo hit;
  hit.damage = 7.5f;
  hit.blocked = true;
  hit.critical = true;
  hit.headHit = true;
  FightResult result;
  result.player.critical = false;
  result.opponent.critical = true;
  result.opponent.headHit = false;
  ASSERT_TRUE(RecordExchange(hit, 1, result));
  EXPECT_EQ(result.player.damageDealt, 7.5f);
  EXPECT_EQ(result.player.damageTaken, 0.0f);
  EXPECT_TRUE(result.player.dealtLast);
  EXPECT_TRUE(result.player.critical && result.player.headHit && result.player.blocked);
  EXPECT_EQ(result.opponent.damageTaken, 7.5f);
  EXPECT_EQ(result.opponent.damageDealt, 0.0f);
  EXPECT_FALSE(result.opponent.dealtLast);
  EXPECT_TRUE(result.opponent.blocked);
  EXPECT_TRUE(result.opponent.critical) << "the taker keeps its own critical";
  EXPECT_FALSE(result.opponent.headHit) << "and its own head value";

  // The same result is used again with the roles swapped, so dealtLast has to be cleared on the
  // player as well as set on the opponent.
  hit.damage = 2.0f;
  ASSERT_TRUE(RecordExchange(hit, 2, result));
  EXPECT_EQ(result.opponent.damageDealt, 2.0f);
  EXPECT_TRUE(result.opponent.dealtLast);
  EXPECT_EQ(result.player.damageTaken, 2.0f);
  EXPECT_FALSE(result.player.dealtLast);
}

// A side other than 1 or 2 is refused with false and one logged error, hence three errors for
// three sides.
TEST(ExchangeTest, OtherSidesWriteNothing) {
  engine::LogCapture log;
  HitInfo hit;
  hit.damage = 3.0f;
  FightResult result;
  for (int side : {0, 3, -1}) EXPECT_FALSE(RecordExchange(hit, side, result)) << side;
  EXPECT_EQ(result.player.damageDealt, 0.0f);
  EXPECT_EQ(result.opponent.damageTaken, 0.0f);
  EXPECT_EQ(log.Count(engine::LogType::Error), 3u);
}

}  // namespace
}  // namespace riposte
