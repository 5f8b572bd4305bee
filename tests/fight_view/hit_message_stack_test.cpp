/*
 * Drives a HitMessageStack tick by tick and checks the entries it keeps, their places and the
 * reports it sends. Show calls add or reuse an entry and update the statistics, Tick moves and
 * ages the entries, and combos are also reported through event 0, which the fixture gathers in
 * reports. The tick counts rest on the values HudTest sets, a combo minimum of 3 and 60 message
 * ticks.
 */
#include "fight_view/hit_message_stack.h"

#include <gtest/gtest.h>

#include <vector>

#include "fight_view/hud_names.h"
#include "hud_test_support.h"

namespace riposte {
namespace {

class HitStackTest : public testing::HudTest {
 protected:
  void SetUp() override {
    // Has to run first: it registers the HUD templates, and the item template is looked up below.
    HudTest::SetUp();
    stack = UiObject("Messages")->AddComponent<HitMessageStack>();
    stack->itemTemplate = engine::Prefabs::Template(hud_names::kHitItemPrefab);
    stack->SetSide(0);
    // The event carries its data as std::any, so the cast throws if the stack sends another type
    // than ComboReport.
    stack->AddListener(0, EventBehaviour::Listener([this](HubEvent& e) {
                         reports.push_back(std::any_cast<ComboReport>(e.data()));
                       }));
  }
  float XOf(size_t i) const { return stack->GetEntries()[i].item->transform()->localPosition().x; }
  float YOf(size_t i) const { return stack->GetEntries()[i].item->transform()->localPosition().y; }

  engine::Ref<HitMessageStack> stack;
  std::vector<ComboReport> reports;
};

TEST_F(HitStackTest, DecorationsCountAndStackBelowEachOther) {
  stack->ShowCritical();
  stack->ShowCritical();
  stack->ShowFirstHit();
  stack->ShowHead();
  stack->ShowKnockdown();
  const auto& s = *stack->GetStatistics();
  EXPECT_EQ(s.criticals, 2);
  EXPECT_EQ(s.firstHits, 1);
  EXPECT_EQ(s.headHits, 1);
  EXPECT_EQ(s.knockdowns, 1);
  ASSERT_EQ(stack->GetEntries().size(), 5u);
  const float h = stack->GetEntries()[0].item->GetHeight();
  EXPECT_FLOAT_EQ(YOf(0), -40.0f);
  // The first message sits 40 below the origin, the next one a message height and a further gap of
  // 40 lower.
  EXPECT_FLOAT_EQ(YOf(1), -40.0f - h - 40.0f);
  EXPECT_EQ(stack->GetEntries()[1].kind, kHitCritical);
  EXPECT_FLOAT_EQ(XOf(0), -600.0f);
}

TEST_F(HitStackTest, WithoutATemplateTheCountsStillChange) {
  stack->itemTemplate = nullptr;
  stack->ShowKnockdown();
  EXPECT_EQ(stack->GetStatistics()->knockdowns, 1);
  EXPECT_TRUE(stack->GetEntries().empty());
}

TEST_F(HitStackTest, AMessageSlidesInStaysItsTicksAndSlidesOut) {
  stack->ShowFirstHit();
  // From -600 to 245 at 30 a tick: 29 ticks to arrive (845 / 30, rounded up).
  int ticks = 0;
  while (!stack->GetEntries()[0].arrived && ticks < 100) stack->Tick(), ++ticks;
  EXPECT_EQ(ticks, 29);
  EXPECT_FLOAT_EQ(XOf(0), 245.0f);
  // One less than the 60 message ticks of the fixture: the tick of arrival already counts as the
  // first of the stay.
  EXPECT_EQ(stack->GetEntries()[0].remainingTicks, 59);
  for (int i = 0; i < 59; ++i) stack->Tick();
  EXPECT_EQ(stack->GetEntries()[0].remainingTicks, 0);
  while (!stack->GetEntries().empty() && ticks < 500) stack->Tick(), ++ticks;
  EXPECT_TRUE(stack->GetEntries().empty());
}

TEST_F(HitStackTest, TheOpponentSideIsMirrored) {
  stack->SetSide(1);
  stack->ShowHead();
  EXPECT_FLOAT_EQ(XOf(0), 600.0f);
  // 40 ticks are past the 29 of the slide in and well within the stay, so the message is at rest,
  // not leaving.
  for (int i = 0; i < 40; ++i) stack->Tick();
  EXPECT_FLOAT_EQ(XOf(0), -245.0f);
}

TEST_F(HitStackTest, ComboBelowTheMinimumIsSilentThenNewUpdatedAndEnded) {
  stack->ShowCombo(2, 0);
  EXPECT_EQ(stack->GetComboCount(), 2);
  EXPECT_TRUE(stack->GetEntries().empty());
  EXPECT_TRUE(reports.empty());
  // The third hit reaches the minimum and reports state 0, the later ones state 1; the same entry
  // is rewritten, so one entry shows the latest length.
  stack->ShowCombo(3, 0);
  stack->ShowCombo(4, 0);
  stack->ShowCombo(5, 0);
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports[0].state, 0);
  EXPECT_EQ(reports[1].state, 1);
  EXPECT_EQ(reports[2].state, 1);
  EXPECT_EQ(reports[2].length, 5);
  EXPECT_EQ(stack->GetEntries().size(), 1u);
  EXPECT_EQ(stack->GetStatistics()->longestCombo, 5);
  EXPECT_EQ(stack->GetEntries()[0].item->numberLabel->GetText(), "5");
  // The combo ends on the tick after its hold time, once.
  for (int i = 0; i < stack->GetComboHoldTicks(); ++i) stack->Tick();
  EXPECT_EQ(reports.size(), 3u);
  stack->Tick();
  ASSERT_EQ(reports.size(), 4u);
  EXPECT_EQ(reports[3].state, 2);
  EXPECT_EQ(stack->GetComboCount(), 0);
  for (int i = 0; i < 200; ++i) stack->Tick();
  EXPECT_EQ(reports.size(), 4u);
}

// Two hits are under the minimum, so no start was reported and the end must not be reported
// either.
TEST_F(HitStackTest, AShortComboEndsWithoutAReport) {
  stack->ShowCombo(2, 0);
  for (int i = 0; i < 200; ++i) stack->Tick();
  EXPECT_EQ(stack->GetComboCount(), 0);
  EXPECT_TRUE(reports.empty());
}

TEST_F(HitStackTest, ValuesShareOneEntryAndMoveWhileOthersAreHeld) {
  stack->ShowValue(3);
  stack->ShowValue(7);
  stack->ShowFirstHit();
  ASSERT_EQ(stack->GetEntries().size(), 2u);
  EXPECT_EQ(stack->GetEntries()[0].item->numberLabel->GetText(), "7");
  stack->SetHoldOthers(true);
  for (int i = 0; i < 5; ++i) stack->Tick();
  // While the others are held only the value entry moves: 5 ticks at 30 make 150, and the first
  // hit message stays at its start.
  EXPECT_FLOAT_EQ(XOf(0), -600.0f + 150.0f);
  EXPECT_FLOAT_EQ(XOf(1), -600.0f);
}

TEST_F(HitStackTest, ClearRemovesEverythingAndRoundWinsCountOnly) {
  stack->ShowFirstHit();
  stack->ShowValue(1);
  stack->CountRoundWon().CountRoundWon();
  EXPECT_EQ(stack->GetStatistics()->roundsWon, 2);
  stack->Clear();
  EXPECT_TRUE(stack->GetEntries().empty());
}

TEST_F(HitStackTest, AGivenRecordReplacesTheOwnAndNullKeepsIt) {
  auto own = stack->GetStatistics();
  stack->SetStatistics(nullptr);
  EXPECT_EQ(stack->GetStatistics(), own);
  auto carried = std::make_shared<SideStatistics>();
  // The given record is shared, not copied: the critical hit shown next is counted in the caller's
  // object.
  stack->SetStatistics(carried);
  stack->ShowCritical();
  EXPECT_EQ(carried->criticals, 1);
}

}  // namespace
}  // namespace riposte
