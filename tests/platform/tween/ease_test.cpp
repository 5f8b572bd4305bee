/*
 * Checks ease curves by value: the ends of each curve number up to InOutFlash, then single points
 * within 2e-6, then the bounds of the elastic swings. The last test changes the default ease that
 * all tweens share, and the Unset rows of the table depend on that default being back in place.
 */
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/dotween.h"

namespace engine::tween {
namespace {

TEST(EaseTest, EveryCurveMeetsItsEndsExactly) {
  // Walks the raw enum numbers, so a curve numbered after InOutFlash would go untested here.
  for (int e = 0; e <= static_cast<int>(Ease::InOutFlash); ++e) {
    const Ease ease = static_cast<Ease>(e);
    EXPECT_EQ(EaseEvaluate(ease, 0.0f), 0.0f) << e;
    EXPECT_EQ(EaseEvaluate(ease, 1.0f), 1.0f) << e;
    EXPECT_EQ(EaseEvaluate(ease, -0.5f), 0.0f) << e;
    EXPECT_EQ(EaseEvaluate(ease, 1.5f), 1.0f) << e;
    // NaN compares false with both bounds, so a plain range check would let it through; it must
    // give 0.
    EXPECT_EQ(EaseEvaluate(ease, std::nanf("")), 0.0f) << e;
  }
}

TEST(EaseTest, KnownPoints) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // The values come from the curve formulas: InOutCubic at 0.75 is 1 - (2 * 0.25)^3 / 2 = 0.9375,
  // and InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InSine, 0.5f, 0.29289323f},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InOutExpo, 0.5f, 0.5f},
      {Ease::InCirc, 0.6f, 0.2f},
      {Ease::OutCirc, 0.4f, 0.8f},
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
      {Ease::InBounce, 1.0f - 1.0f / 2.75f, 0.0f},
      {Ease::InOutBounce, 0.5f, 0.5f},
      // Two flashes (the default overshoot rounds to 2): out, back, out again.
      {Ease::Flash, 1.0f / 3.0f, 1.0f},
      {Ease::Flash, 2.0f / 3.0f, 0.0f},
      {Ease::InOutFlash, 1.0f / 6.0f, 0.5f},
      // Unset and unknown numbers are the default ease.
      {Ease::Unset, 0.5f, 0.75f},
      {static_cast<Ease>(99), 0.5f, 0.75f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(EaseEvaluate(c.ease, c.t), c.expected, 2e-6f)
        << static_cast<int>(c.ease) << " at " << c.t;
  }
}

TEST(EaseTest, ElasticOvershootsAndSettles) {
  // Out-elastic passes above 1 early and is close to 1 late.
  EXPECT_GT(EaseEvaluate(Ease::OutElastic, 0.1f), 1.0f);
  // With the usual 2^(-10t) decay the swing left at 0.9 is about 0.002, well inside 0.01.
  // InElastic at 0.1 mirrors it.
  EXPECT_NEAR(EaseEvaluate(Ease::OutElastic, 0.9f), 1.0f, 0.01f);
  EXPECT_NEAR(EaseEvaluate(Ease::InElastic, 0.1f), 0.0f, 0.01f);
  EXPECT_NEAR(EaseEvaluate(Ease::InOutElastic, 0.5f), 0.5f, 0.3f);
  // A longer period swings fewer times: the first overshoot comes later.
  EXPECT_LT(EaseEvaluate(Ease::OutElastic, 0.1f, 1.0f, 1.0f), 1.0f);
}

TEST(EaseTest, DefaultEaseFollowsTheKitSetting) {
  DOTween::set_defaultEaseType(Ease::Linear);
  EXPECT_FLOAT_EQ(EaseEvaluate(Ease::Unset, 0.5f), 0.5f);
  // Clear() must restore the settings as well as drop tweens, or the Linear default would leak
  // into later tests.
  DOTween::Clear();
  EXPECT_FLOAT_EQ(EaseEvaluate(Ease::Unset, 0.5f), 0.75f);
}

}  // namespace
}  // namespace engine::tween
