/*
 * Feeds SeparateBodies pairs of bodies with a required distance of 40 and compares the shift
 * returned for each body.
 */
#include "fight/controller/body_separation.h"

#include <gtest/gtest.h>

#include <limits>

namespace riposte {
namespace {

constexpr float kOpen = std::numeric_limits<float>::max();

struct Case {
  const char* what;
  // A span reads position, lower limit, upper limit; a negative shift moves a body to the left.
  SeparationSpan left, right;
  SeparationShift expected;
};

TEST(BodySeparationTest, OverlappingBodiesMoveApartWithinTheirRanges) {
  // Traced for "a wall stops half of it": the gap from -395 to -385 is 10, so 30 is lacking and 15
  // each would be due. The left body has only 5 left to its wall at -400, so the right one takes
  // the other 25.
  const Case cases[] = {
      {"apart", {-30, -kOpen, kOpen}, {10, -kOpen, kOpen}, {0, 0}},
      {"just touching", {-20, -kOpen, kOpen}, {20, -kOpen, kOpen}, {0, 0}},
      {"half the overlap each", {-5, -kOpen, kOpen}, {5, -kOpen, kOpen}, {-15, 15}},
      {"on one spot", {7, -kOpen, kOpen}, {7, -kOpen, kOpen}, {-20, 20}},
      {"the left one at its wall", {-400, -400, 400}, {-390, -400, 400}, {0, 30}},
      {"the right one at its wall", {390, -400, 400}, {400, -400, 400}, {-30, 0}},
      {"a wall stops half of it", {-395, -400, 400}, {-385, -400, 400}, {-5, 25}},
      {"beyond the range already", {-420, -400, 400}, {-410, -400, 400}, {0, 30}},
      {"no room between the walls", {-5, -10, 10}, {5, -10, 10}, {-5, 5}},
  };
  for (const Case& c : cases) {
    const SeparationShift got = SeparateBodies(c.left, c.right, 40.0f);
    EXPECT_FLOAT_EQ(got.left, c.expected.left) << c.what;
    EXPECT_FLOAT_EQ(got.right, c.expected.right) << c.what;
  }
}

}  // namespace
}  // namespace riposte
