/*
 * Checks ResponseCurve over a table of cases, writing a, b and d into RuleState's shared
 * parameters before each call and resetting them at the end.
 */
#include "content/rules/response_curve.h"

#include <gtest/gtest.h>

#include <limits>

#include "content/rules/rule_state.h"

namespace riposte {
namespace {

TEST(ResponseCurveTest, RisesTowardsDAboveZeroAndFallsTowardsABelow) {
  struct Case {
    float a, b, d, x, expected;
  };
  const Case cases[] = {
      {0.5f, 2.0f, 3.0f, 0.0f, 1.0f},   // d - (d - 1)
      {0.5f, 2.0f, 3.0f, 2.0f, 2.0f},   // 3 - 0.5 * 2
      {0.5f, 2.0f, 3.0f, -2.0f, 1.0f},  // 0.5 + 0.5
      {0.5f, 2.0f, 3.0f, -4.0f, 0.75f},
      {0.5f, 0.0f, 3.0f, 1.0f, 1.0f},   // no scale: in full
      {0.5f, 2.0f, std::numeric_limits<float>::infinity(), 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    // A reference to RuleState's own array, so the curve sees these writes; a copy would leave it
    // unchanged.
    float (&p)[3] = RuleState::GeneratorParameters();
    p[0] = c.a;
    p[1] = c.b;
    p[2] = c.d;
    EXPECT_FLOAT_EQ(ResponseCurve(c.x), c.expected) << c.x << " with b " << c.b;
  }
  RuleState::ResetForTests();
}

}  // namespace
}  // namespace riposte
