/*
 * Checks a bar whose value is set at once or moved by a tween, and the fill and two markers that
 * follow it. The fixture assigns three child images to the bar before calling Setup, and the
 * animated tests then step frames by hand. The two markers obey different rules: the full marker
 * and its pop go by the value 100, while the limit marker appears at the maximum and stays until
 * the minimum.
 */
#include "ui/widgets/value_bar.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/tween/dotween.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

using engine::Ref;

class ValueBarTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Tweens are kept in state shared by the whole process, so they are cleared on both sides of a
    // test to stop one from running on into the next.
    engine::tween::DOTween::Clear();
    auto object = engine::GameObject::CreateWith<engine::RectTransform>("bar");
    auto fill = engine::GameObject::CreateWith<engine::RectTransform>("fill", object->transform());
    auto limit = engine::GameObject::CreateWith<engine::RectTransform>("limit", object->transform());
    auto full = engine::GameObject::CreateWith<engine::RectTransform>("full", object->transform());
    bar_ = object->AddComponent<ValueBar>();
    bar_->fillImage = fill->AddComponent<engine::Image>();
    bar_->limitMarker = limit->AddComponent<engine::Image>();
    bar_->fullMarker = full->AddComponent<engine::Image>();
    bar_->Setup();
  }
  void TearDown() override {
    engine::tween::DOTween::Clear();
    EngineTest::TearDown();
  }
  bool LimitShown() const { return bar_->limitMarker->gameObject()->activeSelf(); }
  float MarkerScale() const { return bar_->fullMarker->transform()->localScale().x; }
  Ref<ValueBar> bar_;
};

TEST_F(ValueBarTest, SetUpEmptyWithMarkersHidden) {
  EXPECT_EQ(bar_->GetValue(), 0.0f);
  EXPECT_FALSE(LimitShown());
  EXPECT_FALSE(bar_->fullMarker->gameObject()->activeSelf());
  EXPECT_FALSE(bar_->firstOption());
}

TEST_F(ValueBarTest, AnimateToFullInOneFrame) {
  // One short of 100, so the pop has not started and the tween's last step has to start it.
  bar_->SetValue(99);
  EXPECT_FALSE(bar_->IsPopping());
  bar_->AnimateTo(100, 1);
  EXPECT_TRUE(bar_->IsAnimating());
  Frame();
  EXPECT_EQ(bar_->GetValue(), 100.0f);
  EXPECT_EQ(bar_->fillImage->fillAmount(), 1.0f);
  EXPECT_TRUE(LimitShown());
  EXPECT_TRUE(bar_->IsPopping());
  EXPECT_FALSE(bar_->IsAnimating());
  Frames(12);  // the pop grows the marker
  // The marker must have grown by now; otherwise the check after the direct set could not tell a
  // restart from a marker that never moved.
  EXPECT_GT(MarkerScale(), bar_->popSmallScale);
  bar_->SetValue(100);  // a direct set replays the pop from its start
  EXPECT_FLOAT_EQ(MarkerScale(), bar_->popSmallScale);
}

TEST_F(ValueBarTest, TweenStepsAboveHundredDoNotRestartThePop) {
  bar_->SetRange(0, 200);
  bar_->SetValue(90);
  // At an even pace, 110 units over 60 frames is about 1.8 a frame, so 100 is passed near frame 6,
  // and the value is still well under 200 when the 20 frames end.
  bar_->AnimateTo(200, 60);  // crosses 100 early, then steps on above it
  float last = 0.0f;
  bool popping = false;
  for (int i = 0; i < 20; ++i) {
    Frame();
    // The first popping frame only records a scale to compare with, since there is no earlier one.
    if (!popping && bar_->IsPopping()) {
      popping = true;
      last = MarkerScale();
      continue;
    }
    if (popping) {
      EXPECT_GE(MarkerScale(), last) << i;  // growing, never reset to the small scale
      last = MarkerScale();
    }
  }
  EXPECT_TRUE(popping);
  EXPECT_FALSE(LimitShown());  // the limit waits for the maximum
}

TEST_F(ValueBarTest, LimitMarkerHoldsUntilTheMinimum) {
  bar_->SetValue(100);
  EXPECT_TRUE(LimitShown());
  // Between minimum and maximum the limit marker keeps its state, while the full marker and the
  // pop end as soon as the value is below 100. Then -10 is clamped to the minimum, 0, which hides
  // the limit marker.
  bar_->SetValue(50);
  EXPECT_TRUE(LimitShown());
  EXPECT_FALSE(bar_->IsPopping());
  EXPECT_FALSE(bar_->fullMarker->gameObject()->activeSelf());
  bar_->SetValue(-10);
  EXPECT_EQ(bar_->GetValue(), 0.0f);
  EXPECT_FALSE(LimitShown());
}

TEST_F(ValueBarTest, AnimateToTheCurrentValueOnlyStops) {
  bar_->SetValue(20);
  bar_->AnimateTo(80, 30);
  Frames(5);
  const float at = bar_->GetValue();
  // The old tween has 25 frames left. Had it survived, the 30 frames that follow would carry the
  // value on to 80.
  bar_->AnimateTo(at, 30);
  EXPECT_FALSE(bar_->IsAnimating());
  Frames(30);
  EXPECT_EQ(bar_->GetValue(), at);
  bar_->AnimateTo(70, 0);  // no frames: at once
  EXPECT_EQ(bar_->GetValue(), 70.0f);
}

TEST_F(ValueBarTest, MinimumAboveZeroStillDividesByTheMaximum) {
  bar_->SetRange(20, 100);
  bar_->ResetToMinimum();
  // The fill is 20 / 100 = 0.2. Measured as a share of the range from 20 to 100 it would be 0 at
  // the minimum.
  EXPECT_FLOAT_EQ(bar_->fillImage->fillAmount(), 0.2f);
}

}  // namespace
}  // namespace riposte
