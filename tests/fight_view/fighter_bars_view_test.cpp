/*
 * Checks how a fighter's health is drawn by a front bar that follows quickly and a trail that lags
 * behind a loss. The fixture binds a loadout to the view; a test then changes the loadout's health
 * and calls Step, where the view reads it and moves both bars tick by tick. With segments, the
 * health is split over several bars, and those above the current one are hidden. Bind comes before
 * any Step, as it gives the view its loadout, its segments and its starting values.
 */
#include "fight_view/fighter_bars_view.h"

#include <gtest/gtest.h>

#include "hud_test_support.h"

namespace riposte {
namespace {

class BarsTest : public testing::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    auto root = UiObject("Bars");
    bars = root->AddComponent<FighterBarsView>();
    bars->trailTemplate = UiObject("Trail", root->transform())->AddComponent<ResolutionImage>();
    bars->frontTemplate = UiObject("Front", root->transform())->AddComponent<ResolutionImage>();
    bars->barContainer = root->transform();
    // The two names differ so that a test can tell from the front template's path which sprite the
    // view chose for the loadout.
    bars->SetSingleBarSprite("single");
    bars->SetSegmentedBarSprite("segmented");
  }
  void Bind(float health, int32_t barCount = 0, int32_t barHealth = 0) {
    // Health is reset after the new maximum is written and before the bind, so the bars start full
    // and a later SetHealth counts as a loss from that maximum.
    loadout.maxHealth = health;
    loadout.ResetHealth();
    loadout.barCount = barCount;
    loadout.barHealth = barHealth;
    bars->Bind(&loadout);
  }
  // Ticks until the front first reaches its target; -1 when it never does within the limit.
  int TicksUntil(bool front, float value, int limit = 200) {
    // Step runs before the comparison, so the result is the number of ticks taken, at least 1. The
    // exact float comparison relies on a bar ending on the target value itself.
    for (int i = 1; i <= limit; ++i) {
      bars->Step();
      if ((front ? bars->GetFrontShown() : bars->GetTrailShown()) == value) return i;
    }
    return -1;
  }

  FighterLoadout loadout;
  engine::Ref<FighterBarsView> bars;
};

// The first count has already used 10 ticks, so the second returns 80: the 60 ticks of waiting run
// from the hit and not from the front's arrival. The fill is 700 / 1000 = 0.7.
TEST_F(BarsTest, DamageMovesTheFrontInTenTicksAndTheTrailAfterSixtyThenThirty) {
  Bind(1000.0f);
  loadout.SetHealth(700.0f);
  EXPECT_EQ(TicksUntil(true, 700.0f), 10);
  EXPECT_FLOAT_EQ(bars->GetTrailShown(), 1000.0f);
  // The trail waits 60 ticks from the hit, then follows in 30.
  const int trail = TicksUntil(false, 700.0f);
  EXPECT_EQ(10 + trail, 60 + 30);
  EXPECT_FLOAT_EQ(bars->FrontBar(1)->fillAmount(), 0.7f);
}

TEST_F(BarsTest, AHealMovesBothWithoutDelay) {
  Bind(1000.0f);
  loadout.SetHealth(500.0f);
  // With 0 as the first argument a bar stands at the value at once, so the loss to 500 is drawn
  // without waiting out its ticks.
  bars->SetFrontTarget(0, 500.0f);
  bars->SetTrailTarget(0, 500.0f);
  bars->Step();  // reads the loss already drawn: nothing moves
  loadout.SetHealth(800.0f);
  bars->Step();
  // Both counts start at 1 for the Step just made, and the trail's goes on from the front's, so 30
  // is measured from the heal; with a loss's delay it would be 90. The limit of 100 ends the loops
  // if a bar never arrives.
  int front = 1, trail = 1;
  while (bars->GetFrontShown() != 800.0f && front < 100) bars->Step(), ++front;
  EXPECT_EQ(front, 10);
  trail = front;
  while (bars->GetTrailShown() != 800.0f && trail < 100) bars->Step(), ++trail;
  EXPECT_EQ(trail, 30);
}

// The loss is only 0.005 of 1000, too small for the wait of 60 ticks.
TEST_F(BarsTest, ATinyLossLetsTheTrailFollowAfterOneTick) {
  Bind(1000.0f);
  loadout.SetHealth(999.995f);
  bars->Step();
  EXPECT_FLOAT_EQ(bars->GetTrailDelay(), 0.0f);
  EXPECT_EQ(bars->GetTrailTarget(), bars->GetFrontTarget());
}

// 3000 over three segments gives 1000 each, and a front and a trail for each make six bars.
// Segments count from 1, and an upper edge belongs to the segment below it: 1000 is in 1, 1001 in
// 2. Health above the maximum stays in the last one.
TEST_F(BarsTest, SegmentsOfThreeThousandInThree) {
  Bind(3000.0f, 3, 3000);
  EXPECT_FLOAT_EQ(bars->GetPerSegment(), 1000.0f);
  EXPECT_EQ(bars->GetBars().size(), 6u);
  struct Case {
    float health;
    int segment;
  };
  for (const Case& c : {Case{0.0f, 1}, Case{1000.0f, 1}, Case{1001.0f, 2}, Case{2500.0f, 3}, Case{3000.0f, 3},
                        Case{9999.0f, 3}}) {
    EXPECT_EQ(bars->SegmentOf(c.health), c.segment) << c.health;
  }
  // 2500 fills segments 1 and 2 and leaves 500 of 1000 for segment 3, hence the 0.5.
  bars->SetFront(2500.0f);
  EXPECT_TRUE(bars->FrontBar(3)->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(bars->FrontBar(3)->fillAmount(), 0.5f);
  ASSERT_TRUE(bars->FrontBar(2)->gameObject()->activeSelf());
  EXPECT_EQ(bars->FrontBar(2)->color().r, bars->lowerColour.r);
  EXPECT_EQ(bars->FrontTemplate()->GetPath(), "segmented");
}

TEST_F(BarsTest, CrossingIntoALowerSegmentHidesTheUpperOne) {
  Bind(3000.0f, 3, 3000);
  bars->SetFront(1500.0f);
  EXPECT_FALSE(bars->FrontBar(3)->gameObject()->activeSelf());
  EXPECT_TRUE(bars->FrontBar(2)->gameObject()->activeSelf());
  EXPECT_TRUE(bars->FrontBar(1)->gameObject()->activeSelf());
  // Segment 2 flashes in from the lower colour.
  EXPECT_EQ(bars->FrontBar(2)->color().g, bars->lowerColour.g);
  // The flash is over within 70 frames, and the bar's green is then back at full.
  Frames(70);
  EXPECT_FLOAT_EQ(bars->FrontBar(2)->color().g, 1.0f);
}

// A maximum of zero still gives one segment of size 1, which leaves a fill something other than
// zero to divide by. The two bars are its front and its trail.
TEST_F(BarsTest, WithoutSegmentsOneBarOfAtLeastOne) {
  Bind(0.0f);
  EXPECT_FLOAT_EQ(bars->GetPerSegment(), 1.0f);
  EXPECT_EQ(bars->GetSegmentCount(), 1);
  EXPECT_EQ(bars->GetBars().size(), 2u);
  EXPECT_EQ(bars->FrontTemplate()->GetPath(), "single");
}

TEST_F(BarsTest, HoldIgnoresTheHealthUntilATargetIsSet) {
  Bind(1000.0f);
  bars->SetHold(true);
  // Twenty steps are twice what the front needs for a loss, so a view that still read the health
  // would have arrived at 100. The explicit target of 400 then shows at once, hold or not.
  loadout.SetHealth(100.0f);
  for (int i = 0; i < 20; ++i) bars->Step();
  EXPECT_FLOAT_EQ(bars->GetFrontShown(), 1000.0f);
  bars->SetFrontTarget(0, 400.0f);
  EXPECT_FLOAT_EQ(bars->GetFrontShown(), 400.0f);
}

// Health 1 is drawn as 50 while the fighter lives, and only zero lets the front go below the
// minimum. Either way takes the usual ten ticks.
TEST_F(BarsTest, ALivingFighterShowsAtLeastTheMinimum) {
  FighterBarsView::SetMinimumDisplayedHealth(50.0f);
  Bind(1000.0f);
  loadout.SetHealth(1.0f);
  EXPECT_EQ(TicksUntil(true, 50.0f), 10);
  loadout.SetHealth(0.0f);
  EXPECT_EQ(TicksUntil(true, 0.0f), 10);
}

}  // namespace
}  // namespace riposte
