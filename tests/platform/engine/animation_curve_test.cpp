#include "platform/engine/animation_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

using engine::AnimationCurve;
using engine::Keyframe;
using engine::WrapMode;

TEST(AnimationCurveTest, HermiteBetweenKeysAndExactValuesAtKeys) {
  AnimationCurve ease({Keyframe(0, 0, 0, 0), Keyframe(1, 1, 0, 0)});
  EXPECT_EQ(ease.Evaluate(0.0f), 0.0f);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);  // 3s² - 2s³
  EXPECT_EQ(ease.Evaluate(1.0f), 1.0f);

  // The game's vibration curve that holds, then drops with a steep out-tangent.
  AnimationCurve hold({Keyframe(0, 1, 0, 0), Keyframe(0.35f, 1, 0, -2), Keyframe(1, 0, 0, 0)});
  EXPECT_EQ(hold.Evaluate(0.2f), 1.0f);
  EXPECT_EQ(hold.Evaluate(0.35f), 1.0f);
  // s = 0.5 over 0.65 s: 0.5·1 + 0.125·(-2·0.65) + 0.5·0.
  EXPECT_FLOAT_EQ(hold.Evaluate(0.675f), 0.3375f);
}

TEST(AnimationCurveTest, TangentsAreScaledByTheKeyDistance) {
  // Consistent slopes over a 2-second segment reproduce the straight line.
  AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
  EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1.0f);
  EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 3.0f);
  EXPECT_EQ(line[0].outTangent, 2.0f);
  EXPECT_EQ(line[0].inTangent, 0.0f);
  AnimationCurve flat = AnimationCurve::Constant(1, 3, 7);
  EXPECT_EQ(flat.Evaluate(2.0f), 7.0f);
  AnimationCurve ease = AnimationCurve::EaseInOut(0, 10, 4, 20);
  EXPECT_FLOAT_EQ(ease.Evaluate(2.0f), 15.0f);
  EXPECT_FLOAT_EQ(ease.Evaluate(1.0f), 10.0f + 10.0f * 0.15625f);
  // Equal times give one key, not an infinite slope.
  AnimationCurve point = AnimationCurve::Linear(1, 5, 1, 9);
  EXPECT_EQ(point.length(), 1);
  EXPECT_EQ(point.Evaluate(3.0f), 5.0f);
}

TEST(AnimationCurveTest, ClampsOutsideTheKeysAndEmptyIsZero) {
  AnimationCurve c({Keyframe(1, 3), Keyframe(2, 5)});
  EXPECT_EQ(c.Evaluate(-10.0f), 3.0f);
  EXPECT_EQ(c.Evaluate(0.99f), 3.0f);
  EXPECT_EQ(c.Evaluate(2.01f), 5.0f);
  EXPECT_EQ(c.Evaluate(1e9f), 5.0f);
  EXPECT_TRUE(std::isnan(c.Evaluate(std::numeric_limits<float>::quiet_NaN())));
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
  EXPECT_EQ(AnimationCurve({Keyframe(4, 2)}).Evaluate(-1.0f), 2.0f);
  EXPECT_EQ(AnimationCurve({Keyframe(4, 2)}).Evaluate(9.0f), 2.0f);
}

TEST(AnimationCurveTest, LoopAndPingPongWrapTime) {
  AnimationCurve c = AnimationCurve::Linear(0, 0, 2, 4);
  c.set_postWrapMode(WrapMode::Loop);
  c.set_preWrapMode(WrapMode::PingPong);
  EXPECT_FLOAT_EQ(c.Evaluate(2.5f), 1.0f);   // 0.5 into the next lap
  EXPECT_FLOAT_EQ(c.Evaluate(-0.5f), 1.0f);  // bounced back to 0.5
  EXPECT_TRUE(std::isnan(c.Evaluate(std::numeric_limits<float>::infinity())));
}

TEST(AnimationCurveTest, InfiniteTangentMakesAStep) {
  const float inf = std::numeric_limits<float>::infinity();
  AnimationCurve c({Keyframe(0, 1, 0, inf), Keyframe(1, 5, 0, 0)});
  EXPECT_EQ(c.Evaluate(0.99f), 1.0f);
  EXPECT_EQ(c.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurveTest, KeysStaySortedAndTimesUnique) {
  AnimationCurve c({Keyframe(2, 20), Keyframe(0, 0)});  // sorted on construction
  EXPECT_EQ(c[0].time, 0.0f);
  EXPECT_EQ(c.AddKey(Keyframe(1, 10)), 1);
  EXPECT_EQ(c.AddKey(Keyframe(3, 30)), 3);
  EXPECT_EQ(c.AddKey(Keyframe(1, 99)), -1);  // time taken
  EXPECT_EQ(c.length(), 4);
  EXPECT_EQ(c[1].value, 10.0f);

  // A key added by value gets smooth tangents: the mean of its neighbours' slopes.
  AnimationCurve s({Keyframe(0, 0), Keyframe(2, 4)});
  EXPECT_EQ(s.AddKey(1.0f, 1.0f), 1);  // slopes 1 and 3
  EXPECT_FLOAT_EQ(s[1].inTangent, 2.0f);
  EXPECT_FLOAT_EQ(s[1].outTangent, 2.0f);
  EXPECT_EQ(s.AddKey(4.0f, 0.0f), 3);  // last key: slope from the previous one
  EXPECT_FLOAT_EQ(s[3].inTangent, -2.0f);

  // MoveKey re-sorts; onto an occupied time it keeps the old time.
  EXPECT_EQ(c.MoveKey(0, Keyframe(2.5f, -1)), 2);
  EXPECT_EQ(c[2].value, -1.0f);
  EXPECT_EQ(c.MoveKey(2, Keyframe(3, -2)), 2);
  EXPECT_EQ(c[2].time, 2.5f);
  EXPECT_EQ(c[2].value, -2.0f);
  c.RemoveKey(0);
  EXPECT_EQ(c.length(), 3);
  EXPECT_THROW(c.RemoveKey(3), std::out_of_range);
  EXPECT_THROW(c.MoveKey(-1, Keyframe()), std::out_of_range);
  EXPECT_THROW(c[3], std::out_of_range);
}

}  // namespace
