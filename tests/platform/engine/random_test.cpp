/*
 * Checks how Random turns 32-bit words into ints and floats, and how its built-in generator seeds,
 * saves and replays. Tests that need exact results from known words install a scripted source that
 * deals them out in order; the others set the shared generator's seed or state and look at ranges
 * or repeats. Since Random keeps its source and state statically, the fixture resets both after
 * each test.
 */
#include "platform/engine/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <set>

namespace {

using engine::Random;

// Hands out scripted words.
class ScriptedSource : public engine::RandomSourceBase {
 public:
  explicit ScriptedSource(std::deque<uint32_t> words) : words_(std::move(words)) {}
  // A dry script yields 0 and still counts as a draw, so draws tells how many words were asked
  // for, not how many were scripted.
  uint32_t NextUInt() override {
    ++draws;
    uint32_t w = words_.empty() ? 0 : words_.front();
    if (!words_.empty()) words_.pop_front();
    return w;
  }
  int draws = 0;

 private:
  std::deque<uint32_t> words_;
};

class RandomTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Random::ResetSource();
    Random::InitState(0);
  }
  std::shared_ptr<ScriptedSource> Script(std::deque<uint32_t> words) {
    auto s = std::make_shared<ScriptedSource>(std::move(words));
    Random::SetSource(s);
    return s;
  }
};

TEST_F(RandomTest, IntRangeFromAnInjectedSource) {
  // Each draw is reduced modulo the span. Range(10, 5) draws 3 and gives 10 - 3 = 7; the full span
  // is 4294967295, so 0xFFFFFFFE stays whole and INT_MIN + 4294967294 = 2147483646. The last 3 is
  // left over to show that an empty range takes nothing.
  auto src = Script({7, 8, 0xFFFFFFFFu, 3, 0xFFFFFFFEu, 3});
  EXPECT_EQ(Random::Range(0, 10), 7);
  EXPECT_EQ(Random::Range(-1, 1), -1);                      // the sign draw gives -1 or 0
  EXPECT_EQ(Random::Range(100, 105), 100);                  // 0xFFFFFFFF % 5 == 0
  EXPECT_EQ(Random::Range(10, 5), 7);                       // reversed: mirrored down from min
  EXPECT_EQ(Random::Range(INT_MIN, INT_MAX), INT_MAX - 1);  // the unsigned span
  EXPECT_EQ(src->draws, 5);
  EXPECT_EQ(Random::Range(4, 4), 4);  // no draw
  EXPECT_EQ(src->draws, 5);
}

TEST_F(RandomTest, FloatsCoverBothEnds) {
  Script({0, 0x007FFFFFu, 0xFF800000u, 0x00400000u, 0x007FFFFFu, 0, 0x007FFFFFu});
  EXPECT_EQ(Random::value(), 0.0f);
  EXPECT_EQ(Random::value(), 1.0f);
  EXPECT_EQ(Random::value(), 0.0f);  // only the low 23 bits count
  EXPECT_FLOAT_EQ(Random::value(), 4194304.0f / 8388607.0f);
  EXPECT_EQ(Random::Range(-0.1f, 0.7f), 0.7f);
  EXPECT_EQ(Random::Range(-0.1f, 0.7f), -0.1f);
  EXPECT_EQ(Random::Range(5.0f, 2.0f), 2.0f);  // reversed bounds stay inside
}

TEST_F(RandomTest, BuiltInGeneratorIsXorshift128) {
  // Marsaglia's reference state and its first output.
  Random::set_state({123456789u, 362436069u, 521288629u, 88675123u});
  // The raw word 3701687786 is below the span 4294967295, so the modulo leaves it alone and the
  // sum with INT_MIN is 1554204138.
  EXPECT_EQ(Random::Range(INT_MIN, INT_MAX), static_cast<int>(3701687786u - 2147483648u));
}

TEST_F(RandomTest, SeedsAndStatesReplay) {
  Random::InitState(42);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 1000));
  Random::InitState(42);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), first[i]);

  Random::State saved = Random::state();
  float a = Random::value();
  Random::set_state(saved);
  EXPECT_EQ(Random::value(), a);

  // An injected source leaves the built-in generator where it was.
  saved = Random::state();
  Script({1, 2, 3});
  Random::value();
  Random::ResetSource();
  EXPECT_EQ(Random::state(), saved);
  Random::InitState(7);
  int with7 = Random::Range(0, 1 << 30);
  Random::InitState(8);
  EXPECT_NE(Random::Range(0, 1 << 30), with7);
}

TEST_F(RandomTest, DrawsStayInTheirRanges) {
  Random::InitState(1234);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int r = Random::Range(0, 10);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 10);
    seen.insert(r);
    // A reversed range is open at the low end: 10 can come up, 5 cannot.
    int back = Random::Range(10, 5);
    ASSERT_GT(back, 5);
    ASSERT_LE(back, 10);
    float f = Random::Range(-2.0f, 3.0f);
    ASSERT_GE(f, -2.0f);
    ASSERT_LE(f, 3.0f);
    ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f + 1e-5f);
    ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f + 1e-5f);
    ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-5f);
  }
  EXPECT_EQ(seen.size(), 10u);
}

}  // namespace
