#include <gtest/gtest.h>

#include <cmath>

#include "fight/internal/tracking/requirement_factors.h"
#include "platform/engine/debug.h"

namespace riposte {
namespace {

TEST(RequirementFactorsTest, UnmetTermsScaleBothSidesApart) {
  struct Case {
    std::vector<RequirementTerm> terms;
    float scale;
    float player, opponent;
  };
  const float s = 4.0f;
  const Case cases[] = {
      // One unmet requirement of an entry for both sides: listed twice.
      {{{5, 4}, {5, 4}}, s, std::exp2(-2.0f / s), std::exp2(2.0f / s)},
      {{{5, 5}, {2, 9}}, s, 1.0f, 1.0f},  // all met: both 1
      {{}, s, 1.0f, 1.0f},
      {{{3, 0}}, 1.0f, 0.125f, 8.0f},
      {{{3, 0}}, -1.0f, 8.0f, 0.125f},  // a negative scale turns the sides round
  };
  for (const Case& c : cases) {
    const RequirementFactors f = ComputeRequirementFactors(c.terms, c.scale);
    EXPECT_TRUE(f.valid);
    EXPECT_FLOAT_EQ(f.player, c.player) << c.scale;
    EXPECT_FLOAT_EQ(f.opponent, c.opponent) << c.scale;
  }
}

TEST(RequirementFactorsTest, AZeroScaleOrAnOverflowSetsNothing) {
  engine::LogCapture log;
  EXPECT_FALSE(ComputeRequirementFactors({{2, 1}}, 0.0f).valid);
  // Met terms never divide: a zero scale is harmless then.
  EXPECT_TRUE(ComputeRequirementFactors({{1, 1}}, 0.0f).valid);
  EXPECT_FALSE(ComputeRequirementFactors({{2000000000, 0}}, 0.001f).valid);
  EXPECT_EQ(log.Count(engine::LogType::Error), 2u);
}

}  // namespace
}  // namespace riposte
