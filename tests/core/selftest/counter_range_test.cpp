// The self-test records' range test: by kind, inclusive at both ends, negated, and an unknown
// kind testing 0.
#include "core/internal/selftest/counter_range.h"

#include <gtest/gtest.h>

#include "platform/engine/debug.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

class CounterRangeTestTest : public engine::testing::EngineTest {};

TEST_F(CounterRangeTestTest, TheCounterOfTheKindLiesInTheRangeBothEndsIncluded) {
  // Kind 0 reads the 5 and kind 1 reads the -2.
  const CounterRecord record{5, -2};
  struct Case {
    int kind;
    double minimum, maximum;
    bool negate, expected;
  };
  // For example, 5 lies in 5..5 but not in 1..4.9; -2 lies outside 0..1, which the negation turns
  // into true; kind 7 tests 0, which lies in -1..1 but not in 1..2.
  const Case cases[] = {
      {0, 5, 5, false, true},   {0, 1, 4.9, false, false}, {1, -2, 0, false, true}, {1, -1, 3, false, false},
      {0, 5, 9, true, false},   {1, 0, 1, true, true},     {7, -1, 1, false, true}, {7, 1, 2, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 100 + c.minimum);
    const CounterRangeTest test{c.kind, c.minimum, c.maximum, c.negate};
    EXPECT_EQ(test.Test(record), c.expected);
  }
  engine::LogCapture log;
  // The unknown kind tests 0 against 0..0 and passes, and the error is logged besides the result.
  EXPECT_TRUE((CounterRangeTest{-1, 0, 0, false}).Test(record));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "unknown kind -1"));
}

}  // namespace
}  // namespace riposte
