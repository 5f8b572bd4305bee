/*
 * Drives a MeterView on a bare UI object through gains, progress, decay and reset, and reads back
 * its level, bar fills and icon. The rules come from the shared MeterSettings, which each test
 * fills before it acts; Levels must run first, since it also sets the meter up with its icon. The
 * last test leaves the meter alone and checks the row of win pips.
 */
#include "fight_view/meter_view.h"

#include <gtest/gtest.h>

#include "content/moves/move_data.h"
#include "hud_test_support.h"

namespace riposte {
namespace {

class MeterTest : public testing::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    auto root = UiObject("Meter");
    meter = root->AddComponent<MeterView>();
    meter->barStack = root->AddComponent<BarStack>();
    icon = UiObject("Icon")->AddComponent<ResolutionImage>();
  }
  // Replaces the shared level list, then runs Setup so that the meter takes the new one. Names and
  // icon paths carry the index, level1 with icon1, so a test can tell which level is shown.
  void Levels(int n, float factor = 1.0f) {
    auto& s = MeterSettings::Current();
    s.levels.clear();
    for (int i = 0; i < n; ++i) s.levels.push_back({"level" + std::to_string(i), "icon" + std::to_string(i), factor});
    meter->Setup(icon);
  }

  engine::Ref<MeterView> meter;
  engine::Ref<ResolutionImage> icon;
};

// The gain is halved for each earlier use of the same move: 10, then 10 / 2 = 5, then 10 / 4 =
// 2.5. Both moves are default-made, yet they are counted apart.
TEST_F(MeterTest, ARepeatedMoveGainsLessEachTime) {
  Levels(3);
  MeterSettings::Current().baseGain = 1.0f;
  MeterSettings::Current().decayBase = 2.0f;
  MeterSettings::Current().moveValue = [](const MoveData&) { return 10.0f; };
  MoveData a, b;
  EXPECT_FLOAT_EQ(meter->GainFor(&a), 10.0f);
  EXPECT_FLOAT_EQ(meter->GainFor(&b), 10.0f);  // another move in between does not matter
  EXPECT_FLOAT_EQ(meter->GainFor(&a), 5.0f);
  EXPECT_FLOAT_EQ(meter->GainFor(&a), 2.5f);
  EXPECT_FLOAT_EQ(meter->GainFor(nullptr), 0.0f);
  meter->ResetRepeats();
  EXPECT_FLOAT_EQ(meter->GainFor(&a), 10.0f);
}

TEST_F(MeterTest, ProgressFillsBarsAndLevelsUp) {
  Levels(3);
  meter->SetFill(0.5f);
  // 0.75 + 0.5 = 1.25: the whole part is the level, 1, and the rest, 0.25, fills that level's bar.
  meter->SetProgress(0.75f + meter->GetLevelFill());  // 1.25
  EXPECT_EQ(meter->GetLevel(), 1);
  EXPECT_FLOAT_EQ(meter->GetFill(0), 1.0f);
  EXPECT_FLOAT_EQ(meter->GetFill(1), 0.25f);
  EXPECT_EQ(icon->GetPath(), "icon1");
  EXPECT_EQ(meter->GetLevelName(), "level1");
  // Past the end the meter stops at the last of the three levels, index 2, with its bar full.
  meter->SetProgress(5.5f);
  EXPECT_EQ(meter->GetLevel(), 2);
  EXPECT_FLOAT_EQ(meter->GetLevelFill(), 1.0f);
  EXPECT_FLOAT_EQ(meter->GetFill(3), 0.0f);  // past the last bar
  meter->SetLevel(0);
  EXPECT_EQ(meter->GetMaxLevel(), 2);
}

TEST_F(MeterTest, DecayLowersTheFillButNeverTheLevel) {
  Levels(3);
  MeterSettings::Current().decayPerSecond = 6.0f;
  meter->SetProgress(1.3f);
  meter->Decay();
  // One call takes 0.1, which is 6 per second over a sixtieth of a second: 1.3 becomes 1.2.
  EXPECT_NEAR(meter->GetLevelFill(), 0.2f, 1e-6f);
  // Ten more calls would take 1.0 from the 0.2 left, so the fill has to stop at zero without
  // borrowing from level 0.
  for (int i = 0; i < 10; ++i) meter->Decay();
  EXPECT_FLOAT_EQ(meter->GetLevelFill(), 0.0f);
  EXPECT_EQ(meter->GetLevel(), 1);
}

TEST_F(MeterTest, AMeterWithoutLevelsStaysAtZeroAndShowsNothing) {
  Levels(0);
  MoveData a;
  meter->AddForMove(&a);
  meter->SetProgress(2.5f);
  meter->Decay();
  meter->SetLevel(-1);
  EXPECT_EQ(meter->GetLevel(), 0);
  EXPECT_FLOAT_EQ(meter->GetLevelFill(), 0.0f);
  EXPECT_EQ(meter->GetLevelName(), "");
  EXPECT_TRUE(meter->barStack->GetBars().empty());
}

TEST_F(MeterTest, ResetHidesTheLevelIcon) {
  Levels(2);
  meter->SetProgress(1.5f);
  meter->Reset();
  EXPECT_EQ(meter->GetLevel(), 0);
  EXPECT_FLOAT_EQ(meter->GetFill(0), 0.0f);
  EXPECT_FALSE(icon->gameObject()->activeSelf());
}

TEST_F(MeterTest, WinPipsMarkFromTheFirstMadeAndUseTheVersusSprite) {
  auto pips = UiObject("Pips")->AddComponent<WinPips>();
  pips->Build(3);
  // Five wins on three pips mark the three and go no further.
  pips->MarkWon(5);
  for (const auto& pip : pips->GetPips()) EXPECT_EQ(pip->GetPath(), pips->wonSprite);
  auto versus = UiObject("Versus")->AddComponent<WinPips>();
  // The kind is set before the row is built and marked; 18 selects the versus sprite for a won
  // pip.
  versus->SetFightKind(18);
  versus->Build(2);
  versus->MarkWon(1);
  EXPECT_EQ(versus->GetPips()[0]->GetPath(), versus->versusWonSprite);
  EXPECT_EQ(versus->GetPips()[1]->GetPath(), versus->pipSprite);
  // The pip made first stands last in the row.
  EXPECT_EQ(versus->GetPips()[0]->transform()->GetSiblingIndex(), 1);
}

}  // namespace
}  // namespace riposte
