/*
 * Pins the numeric results of the easing curves, called either on the unit range or with a start
 * and an end. The unit values are the base: a scaled result must equal start plus range times the
 * unit value. Comparisons are exact where a result must hit a given float, and use a small
 * tolerance where rounding may differ. The tests keep no state between them, so their order does
 * not matter.
 */
#include "device/easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace riposte {
namespace {

// These three kinds stop short of 0 and 1, so the loop over all valid kinds has to leave them out.
bool IsExpo(int kind) {
  return kind >= 17 && kind <= 19;
}

TEST(EasingTest, UnitCurvesRunFromZeroToOne) {
  for (int kind = 1; kind <= 31; ++kind) {
    if (IsExpo(kind)) continue;
    EXPECT_NEAR(Easing::EvaluateUnit(kind, 0.0f), 0.0f, 1e-6f) << kind;
    EXPECT_NEAR(Easing::EvaluateUnit(kind, 1.0f), 1.0f, 1e-6f) << kind;
  }
  // The exponential curves never reach their ends.
  EXPECT_EQ(Easing::EvaluateUnit(EaseKind::ExpoIn, 0.0f), 0.0009765625f);
  EXPECT_EQ(Easing::EvaluateUnit(EaseKind::ExpoOut, 1.0f), 0.9990234375f);
  // The in-out form squeezes each half into half the height, so the gap halves too: 0.0009765625 /
  // 2 = 0.00048828125.
  EXPECT_EQ(Easing::EvaluateUnit(EaseKind::ExpoInOut, 0.0f), 0.00048828125f);
  EXPECT_EQ(Easing::EvaluateUnit(EaseKind::ExpoInOut, 1.0f), 0.99951171875f);
}

TEST(EasingTest, InvalidKindsGiveOneHundred) {
  for (int kind : {0, 32, -1, std::numeric_limits<int>::min()}) {
    EXPECT_EQ(Easing::Evaluate(kind, 3.0f, 7.0f, 0.5f), 100.0f) << kind;
    // Equal ends still give 100, so the kind is judged before the ends can decide the result.
    EXPECT_EQ(Easing::Evaluate(kind, 5.0f, 5.0f, 0.5f), 100.0f) << kind;
  }
}

TEST(EasingTest, CurveValuesBetweenTheEnds) {
  struct Case {
    EaseKind kind;
    float t;
    float value;
  };
  const Case cases[] = {
      {EaseKind::SineIn, 0.3f, 0.1089935f},      {EaseKind::SineInOut, 0.7f, 0.7938926f},
      {EaseKind::QuadInOut, 0.3f, 0.18f},        {EaseKind::QuadInOut, 0.7f, 0.82f},
      {EaseKind::CubicOut, 0.3f, 0.657f},        {EaseKind::QuartInOut, 0.7f, 0.9352f},
      {EaseKind::QuintInOut, 0.3f, 0.03888f},    {EaseKind::QuintInOut, 0.7f, 0.96112f},
      {EaseKind::ExpoInOut, 0.3f, 0.03125f},     {EaseKind::ExpoInOut, 0.7f, 0.96875f},
      {EaseKind::CircIn, 0.7f, 0.2858572f},      {EaseKind::CircInOut, 0.3f, 0.1f},
      {EaseKind::CircInOut, 0.7f, 0.9f},         {EaseKind::ElasticIn, 0.3f, -0.00390625f},
      {EaseKind::ElasticIn, 0.7f, 0.125f},       {EaseKind::ElasticOut, 0.3f, 0.875f},
      {EaseKind::ElasticOut, 0.7f, 1.003906f},   {EaseKind::ElasticInOut, 0.3f, -0.015625f},
      {EaseKind::ElasticInOut, 0.7f, 1.015625f}, {EaseKind::BackIn, 0.3f, -0.08019954f},
      {EaseKind::BackOut, 0.7f, 1.0802f},        {EaseKind::BackInOut, 0.3f, -0.07883348f},
      {EaseKind::BackInOut, 0.7f, 1.078833f},    {EaseKind::BounceIn, 0.3f, 0.069375f},
      {EaseKind::BounceOut, 0.3f, 0.680625f},    {EaseKind::BounceOut, 0.7f, 0.930625f},
      {EaseKind::BounceInOut, 0.3f, 0.045f},     {EaseKind::BounceInOut, 0.7f, 0.955f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(Easing::EvaluateUnit(c.kind, c.t), c.value, 2e-6f)
        << static_cast<int>(c.kind) << " at " << c.t;
    // Scaled and shifted: from 10 down to 4.
    EXPECT_NEAR(Easing::Evaluate(c.kind, 10.0f, 4.0f, c.t), 10.0f - 6.0f * c.value, 2e-5f);
  }
}

TEST(EasingTest, OnlyLinearClamps) {
  EXPECT_EQ(Easing::Evaluate(EaseKind::Linear, 2.0f, 6.0f, 1.5f), 6.0f);
  EXPECT_EQ(Easing::Evaluate(EaseKind::Linear, 2.0f, 6.0f, -1.0f), 2.0f);
  // Past the end the square keeps growing: 1.5 * 1.5 = 2.25, which gives 2 + 2.25 * 4 = 11.
  EXPECT_EQ(Easing::Evaluate(EaseKind::QuadIn, 2.0f, 6.0f, 1.5f), 2.0f + 2.25f * 4.0f);
}

TEST(EasingTest, ElasticEndsAreExact) {
  for (auto kind : {EaseKind::ElasticIn, EaseKind::ElasticOut, EaseKind::ElasticInOut}) {
    EXPECT_EQ(Easing::Evaluate(kind, 3.0f, 8.5f, 0.0f), 3.0f);
    EXPECT_EQ(Easing::Evaluate(kind, 3.0f, 8.5f, 1.0f), 8.5f);
  }
}

TEST(EasingTest, BounceBranchThreeIsTestedInDouble) {
  // 0.9090909f lies just below 2.5/2.75: branch three, not four.
  const float t = 0.9090909f;
  // Here x is about 0.0909, and 7.5625 * x * x + 0.9375 comes to about 1. The next branch also
  // gives about 1 at this point, so only an exact comparison can tell them apart.
  const float x = t - 0.8181818f;
  EXPECT_EQ(Easing::BounceOut(0.0f, 1.0f, t), 0.0f + 1.0f * (7.5625f * x * x + 0.9375f));
  EXPECT_NEAR(Easing::BounceOut(2.0f, 5.0f, 1.0f), 5.0f, 1e-5f);
}

TEST(EasingTest, SpringClamps) {
  EXPECT_EQ(Easing::Spring(2.0f, 6.0f, -1.0f), 2.0f);
  EXPECT_EQ(Easing::Spring(2.0f, 6.0f, 2.0f), 6.0f);
  EXPECT_NEAR(Easing::Spring(0.0f, 1.0f, 0.4f), 0.9323755f, 2e-6f);
}

TEST(EasingTest, EqualEndsStayPut) {
  for (int kind = 1; kind <= 31; ++kind) {
    for (float t : {0.0f, 0.25f, 0.6f, 1.0f}) {
      // The range is zero, so even curves that overshoot or miss their ends must return the start
      // exactly.
      EXPECT_EQ(Easing::Evaluate(kind, 4.5f, 4.5f, t), 4.5f) << kind << " at " << t;
    }
  }
}

}  // namespace
}  // namespace riposte
