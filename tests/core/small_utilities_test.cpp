// The small utilities: the eased range's remap, the debug timer's marks and lines, and the
// revision case's expected text.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/selftest/revision_text_case.h"
#include "core/system/debug_timer.h"
#include "core/util/eased_range.h"
#include "device/build_config.h"
#include "platform/engine/debug.h"

namespace riposte {
namespace {

TEST(EasedRangeTest, TheRemapFollowsItsClampTheLinearLimitAndTheFlatRanges) {
  // Maps 1..2 onto 0..10, so 1.5 gives 5. It does not clamp x, yet the linear kind still keeps the
  // result within 0..10.
  const EasedRange open{1.0f, 2.0f, 0.0f, 10.0f, 1, false};
  // At x = 3 the position t is 2; squared it is 4, which gives 40. Nothing holds this kind to the
  // output range.
  const EasedRange quad{1.0f, 2.0f, 0.0f, 10.0f, static_cast<int>(EaseKind::QuadIn), false};
  // The input range has no width, so it acts as a step: below 1 gives the start 0, from 1 on gives
  // the end 10, clamped or not.
  EasedRange empty{1.0f, 1.0f, 0.0f, 10.0f, 1, true};
  EasedRange emptyOpen = empty;
  emptyOpen.clamp = false;
  const EasedRange flat{3.0f, 3.0f, 4.0f, 4.0f, 1, false};
  // A default range gives 1 everywhere the table samples it: below, inside and above.
  const EasedRange built;
  struct Case {
    const char* name;
    // A reference, so the ranges above must stay alive while the table is used.
    const EasedRange& range;
    float x;
    float expected;
  };
  const Case cases[] = {
      {"inside", open, 1.5f, 5.0f},
      {"below, linear limits t", open, 0.5f, 0.0f},
      {"above, linear limits t", open, 3.0f, 10.0f},
      {"another kind is not limited", quad, 3.0f, 40.0f},
      {"empty range below", empty, 0.5f, 0.0f},
      {"empty range at its end", empty, 1.0f, 10.0f},
      {"empty range above", empty, 7.0f, 10.0f},
      {"empty range unclamped below", emptyOpen, 0.5f, 0.0f},
      {"empty range unclamped at its end", emptyOpen, 1.0f, 10.0f},
      {"both ranges flat give the mean, never a division by 0", flat, 100.0f, 4.0f},
      {"as built, below", built, -5.0f, 1.0f},
      {"as built, inside", built, 1.0f, 1.0f},
      {"as built, above", built, 9.0f, 1.0f},
  };
  for (const Case& c : cases) {
    const float value = c.range.Evaluate(c.x);
    // Dividing by an input range without width would give infinity or NaN, which this catches
    // under the row's name.
    EXPECT_TRUE(std::isfinite(value)) << c.name;
    EXPECT_FLOAT_EQ(value, c.expected) << c.name;
  }
  EXPECT_EQ(built.easeKind, 1);
  EXPECT_TRUE(built.clamp);
}

// Keeps the messages in the order they arrive and drops type and the other details, so the timer
// tests can compare whole lines.
class LogLines : public engine::LogSink {
 public:
  void Write(engine::LogType, std::string_view message, std::string_view, int) override {
    lines.emplace_back(message);
  }
  std::vector<std::string> lines;
};

class DebugTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Marks, clock and heap reader are static, so the reset comes before the replacements. The one
    // in TearDown also drops the clock that captures this fixture.
    DebugTimer::ResetForTests();
    DebugTimer::ReplaceClockForTests([this] { return now; });
    engine::Debug::AddSink(sink);
  }
  void TearDown() override {
    engine::Debug::RemoveSink(sink);
    DebugTimer::ResetForTests();
  }
  // 1970-01-01 08:00:00 UTC is the timer's zero.
  static constexpr double kOrigin = 8.0 * 3600.0 * 1000.0;
  // One second past the timer's zero, so NowMs starts at 1000. Tests move time by adding to it.
  double now = kOrigin + 1000.0;
  std::shared_ptr<LogLines> sink = std::make_shared<LogLines>();
};

TEST_F(DebugTimerTest, MarksMeasureFromTheLastMarkAndAnUnmarkedKeyFromTheOrigin) {
  EXPECT_DOUBLE_EQ(DebugTimer::NowMs(), 1000.0);
  EXPECT_DOUBLE_EQ(DebugTimer::Elapsed("load"), 1000.0) << "no mark: NowMs itself";
  DebugTimer::Mark("load");
  now += 250.0;
  // "scene" is only the label in the line; the interval is measured from the mark "load", which is
  // then set anew.
  EXPECT_DOUBLE_EQ(DebugTimer::LogAndMark("scene", "load"), 250.0);
  now += 40.0;
  EXPECT_DOUBLE_EQ(DebugTimer::LogElapsed("load"), 40.0) << "the next interval started at the log";
  ASSERT_EQ(sink->lines.size(), 2u);
  EXPECT_EQ(sink->lines[0], "Timer: scene: 250");
  EXPECT_EQ(sink->lines[1], "Timer: 40");
}

TEST_F(DebugTimerTest, TheMemoryLineGivesTheGrowthSinceTheMarkInMebibytes) {
  int64_t heap = 10 << 20;
  DebugTimer::ReplaceHeapForTests([&heap] { return heap; });
  DebugTimer::MarkMemory();
  EXPECT_EQ(DebugTimer::MemoryMark(), 10 << 20);
  // 3 << 19 is 1,572,864 bytes, one and a half times 1,048,576.
  heap += 3 << 19;
  EXPECT_FLOAT_EQ(DebugTimer::LogMemory(std::string("fight")), 1.5f);
  // The same 1.5 again, because logging does not move the memory mark. Without a label the line
  // has no parentheses.
  EXPECT_FLOAT_EQ(DebugTimer::LogMemory(std::nullopt), 1.5f);
  ASSERT_EQ(sink->lines.size(), 2u);
  EXPECT_EQ(sink->lines[0], "Memory (fight): 1.5 MiB");
  EXPECT_EQ(sink->lines[1], "Memory: 1.5 MiB");
}

TEST(RevisionTextCaseTest, TheExpectedTextIsTheFirstThreeTextsAndTheRevision) {
  const AppVersion kept = BuildConfig::Settings();
  BuildConfig::Device().FirstVersion = AppVersion(1, 2, 3, 45);
  RevisionTextCase c;
  // Five values go in, but only the first three reach the expected text. The 45 at its end is the
  // last number of the version set above.
  for (const char* text : {"AAAAA", "BBBBB", "CCCCC", "DDDDD", "EEEEE"}) c.AddValue(std::string(text));
  EXPECT_EQ(c.GetExpected(), "AAAAABBBBBCCCCC45");
  BuildConfig::Device().FirstVersion = kept;

  RevisionTextCase drawn;
  drawn.Fill();
  ASSERT_EQ(drawn.values().size(), 5u);
  // Strings are counted from 1. An absent one reads as empty and fails the length check.
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(drawn.GetString(i).value_or("").size(), 5u);
}

}  // namespace
}  // namespace riposte
