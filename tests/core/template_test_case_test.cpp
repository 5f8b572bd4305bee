/*
 * Tests the template self-test machinery, from its random source up to whole runs. A run draws
 * arguments, fills them into the template text, renders and post-processes it, and compares the
 * outcome with the expected value. CountingCase makes single steps of that path fail on demand, so
 * redraws, error reports and counters can be checked. The remaining tests cover the value list,
 * the draws, the timing of self-tests and separator replacement.
 */
#include "core/selftest/template_test_case.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <stdexcept>
#include <string>

#include "core/system/debug_dialog.h"
#include "foundation/text/string_utils.h"
#include "tests/support/engine_fixture.h"

namespace {

using riposte::RandomSource;
using riposte::TemplateTestCase;
using riposte::TemplateTestTexts;
using riposte::TestValue;

class TemplateTestCaseTest : public engine::testing::EngineTest {};

// Counts its draws; the expected value is infinite while `badDraws` remain.
class CountingCase : public TemplateTestCase {
 public:
  // Goes up for redraws too, so it shows how many attempts a run made and not just how many
  // passed.
  int32_t draws = 0;
  int32_t badDraws = 0;
  std::string templateText = "$1$+1";
  std::string expected;  // empty: the sum
  bool throwInPostProcess = false;

  std::string TemplateText() override { return templateText; }
  void GenerateArguments() override {
    ++draws;
    AddValue(Range(1, 10));
  }
  TestValue ComputeExpected() override {
    if (badDraws > 0) {
      --badDraws;
      // The value is at least 1, so the division gives infinity and CheckFinite throws, which
      // makes Run draw again. The counter goes down before the throw, otherwise the case would
      // never recover.
      return CheckFinite(GetValue(1) / 0.0);
    }
    if (!expected.empty()) return expected;
    return GetValue(1) + 1;
  }
  TestValue PostProcess(const std::string& rendered) override {
    if (throwInPostProcess) throw std::runtime_error("post-process broke");
    return rendered;
  }
};

TEST_F(TemplateTestCaseTest, SeedFortyTwoDrawsTheSameSequenceInEveryObject) {
  // The subtractive generator's first draws from seed 42.
  constexpr std::array<int32_t, 6> kFirstDraws = {1434747710, 302596119, 269548474,
                                                  1122627734, 361709742, 563913476};
  RandomSource a;
  RandomSource b;
  for (int32_t expected : kFirstDraws) EXPECT_EQ(a.Next(), expected);
  // A second object is not disturbed by the first one's draws.
  for (int32_t expected : kFirstDraws) EXPECT_EQ(b.Next(), expected);

  riposte::DivModTemplateCase c;
  c.GenerateArguments();
  // 1 + draw mod 254 for the first four draws.
  EXPECT_EQ(c.GetValue(1), 9.0);
  // 302596119 is 254 * 1191323 + 77, so the second value is 78.
  EXPECT_EQ(c.GetValue(2), 78.0);
  EXPECT_EQ(c.GetValue(3), 119.0);
  EXPECT_EQ(c.GetValue(4), 59.0);
}

TEST_F(TemplateTestCaseTest, ResultsMatchOrdinalThenIntegerThenNearDouble) {
  struct Row {
    const char* actual;
    const char* expected;
    bool match;
  };
  const Row rows[] = {
      {"7.0004", "7", true},  {"7.002", "7", false},     {"aa", "aa", true},
      {"a", "b", false},      {"1e3", "1000", true},     {"0012", "12", true},
      {"-5", "-5.0", true},   {"3", "4", false},         {"", "0", false},
      {"0.1", "0.1009", true},
  };
  // The double comparison allows a small difference: 0.0009 still matches and 0.002 does not.
  // "0012" equals "12" as an integer, "1e3" equals "1000" only as a double, and an empty text does
  // not count as zero.
  for (const Row& row : rows) {
    EXPECT_EQ(TemplateTestCase::ResultsMatch(row.actual, row.expected), row.match)
        << row.actual << " vs " << row.expected;
  }
}

TEST_F(TemplateTestCaseTest, AnInfiniteExpectedValueIsRedrawn) {
  CountingCase c;
  c.badDraws = 2;
  std::string report;
  int32_t failures = 0;
  int32_t passes = 0;
  c.Run(3, report, failures, passes);
  // Two bad draws and three good ones. The bad ones count neither as failures nor as passes and
  // leave the report empty.
  EXPECT_EQ(c.draws, 5);
  EXPECT_EQ(passes, 3) << report;
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(report, "");
}

TEST_F(TemplateTestCaseTest, MoreRedrawsThanIterationsStopTheRun) {
  CountingCase c;
  c.badDraws = 1000;
  std::string report;
  // The counters start above zero to show that a stopped run leaves the caller's numbers as they
  // were.
  int32_t failures = 7;
  int32_t passes = 2;
  c.Run(3, report, failures, passes);
  // Three redraws are allowed; the fourth bad draw stops the run.
  EXPECT_EQ(c.draws, 4);
  EXPECT_EQ(report, TemplateTestTexts::kTooManyDraws);
  EXPECT_EQ(failures, 7);
  EXPECT_EQ(passes, 2);
}

TEST_F(TemplateTestCaseTest, RenderingFailuresAndMismatchesAreReportedAndCounted) {
  CountingCase broken;
  broken.throwInPostProcess = true;
  std::string report;
  int32_t failures = 0;
  int32_t passes = 0;
  broken.Run(2, report, failures, passes);
  // The exception from PostProcess is caught within its iteration, so the second one still runs
  // and is counted as well.
  EXPECT_EQ(failures, 2);
  EXPECT_EQ(passes, 0);
  EXPECT_NE(report.find("Template failed: $1$+1 | text: "), std::string::npos) << report;
  EXPECT_NE(report.find(" | error: post-process broke\n"), std::string::npos) << report;

  CountingCase wrong;
  wrong.expected = "never";
  // Emptied so that the checks below cannot find text left by the first case.
  report.clear();
  failures = 0;
  wrong.Run(1, report, failures, passes);
  EXPECT_EQ(failures, 1);
  EXPECT_NE(report.find("Template mismatch: $1$+1 | text: "), std::string::npos) << report;
  EXPECT_NE(report.find(" | expected: never | actual: "), std::string::npos) << report;
}

TEST_F(TemplateTestCaseTest, TheFourCasesPassOnTheTemplateEngine) {
  riposte::DivModTemplateCase divMod;
  riposte::MixedSumTemplateCase mixedSum;
  riposte::PowSumTemplateCase powSum;
  riposte::TwoIntTemplateCase twoInt;
  TemplateTestCase* cases[] = {&divMod, &mixedSum, &powSum, &twoInt};
  for (TemplateTestCase* c : cases) {
    // Report and counters are new for each case, so one case's failures are not charged to the
    // next.
    std::string report;
    int32_t failures = 0;
    int32_t passes = 0;
    c->Run(1000, report, failures, passes);
    EXPECT_EQ(failures, 0) << report.substr(0, 400);
    EXPECT_EQ(passes, 1000);
  }
}

TEST_F(TemplateTestCaseTest, ValuesAreReadByKindAndOneBasedIndex) {
  RandomSource s;
  s.AddValue(2.5);
  s.AddValue(int32_t{7});
  s.AddValue(std::string("seven"));
  // An empty value is still an entry. GetString gives nullopt for it, whereas a value of another
  // kind throws.
  s.AddValue(TestValue{});
  EXPECT_EQ(s.GetValue(1), 2.5);
  EXPECT_EQ(s.GetInt(2), 7);
  EXPECT_EQ(s.GetString(3), "seven");
  EXPECT_EQ(s.GetString(4), std::nullopt);
  EXPECT_THROW(s.GetInt(1), riposte::InvalidValueCast);
  // Kinds are not converted: an integer cannot be read as a double, nor a double as an integer. An
  // index outside 1 to 4 throws the same exception.
  EXPECT_THROW(s.GetValue(2), riposte::InvalidValueCast);
  EXPECT_THROW(s.GetString(1), riposte::InvalidValueCast);
  EXPECT_THROW(s.GetValue(0), riposte::InvalidValueCast);
  EXPECT_THROW(s.GetValue(5), riposte::InvalidValueCast);
}

TEST_F(TemplateTestCaseTest, DrawsStayInTheirRanges) {
  RandomSource s;
  for (int i = 0; i < 500; ++i) {
    const double d = s.Range(-1000, 1000);
    EXPECT_GE(d, -1000.0);
    EXPECT_LT(d, 1000.0);
    // The upper bound is left out of the range, so 4 is the only possible result.
    EXPECT_EQ(s.RangeInt(4, 5), 4);
  }
  // The full 32-bit span does not overflow.
  const int32_t wide = s.RangeInt(std::numeric_limits<int32_t>::min(),
                                  std::numeric_limits<int32_t>::max());
  (void)wide;
  // With equal bounds no number lies below the upper one, so the call refuses them.
  EXPECT_THROW(s.Range(5, 5), std::invalid_argument);

  const std::string word = s.RandomString(32);
  ASSERT_EQ(word.size(), 32u);
  for (char c : word) EXPECT_NE(TemplateTestTexts::kAlphabet.find(c), std::string_view::npos);
}

TEST_F(TemplateTestCaseTest, PickingFromOneElementAndByCharacter) {
  RandomSource s;
  const std::array<int32_t, 1> one = {17};
  // A single element leaves index 0 as the only choice, and an empty span leaves none, hence the
  // exception.
  EXPECT_EQ(s.PickElement(std::span<const int32_t>(one)), 17);
  EXPECT_THROW(s.PickElement(std::span<const int32_t>()), std::invalid_argument);
  // A character is a whole code point, never a broken byte.
  EXPECT_EQ(s.PickChar("\xC3\xA9"), "\xC3\xA9");
  // The text has four bytes but three characters. A pick by byte would sooner or later return half
  // of the two-byte character, and the repeated draws are there to catch that.
  for (int i = 0; i < 20; ++i) {
    const std::string c = s.PickChar("a\xC3\xA9z");
    EXPECT_TRUE(c == "a" || c == "\xC3\xA9" || c == "z") << c;
  }
  EXPECT_THROW(s.PickChar(""), std::invalid_argument);
}

TEST_F(TemplateTestCaseTest, CheckFiniteKeepsTheFloatRange) {
  // This is the largest finite float. 3.5e38 is an ordinary double but lies above it, so it is
  // refused together with infinity and NaN.
  EXPECT_EQ(TemplateTestCase::CheckFinite(3.4028234663852886e38), 3.4028234663852886e38);
  EXPECT_EQ(TemplateTestCase::CheckFinite(-1.5), -1.5);
  for (double bad : {std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity(), -1e39, 3.5e38}) {
    EXPECT_THROW(TemplateTestCase::CheckFinite(bad), riposte::NotFiniteError) << bad;
  }
}

TEST_F(TemplateTestCaseTest, PlaceholdersAreReplacedWholeAndOnlyWithValues) {
  CountingCase c;
  c.templateText = "$1$-$10$-$1$";
  c.ExpandPlaceholders();
  EXPECT_EQ(c.text(), "$1$-$10$-$1$");  // no values: left as it is
  for (int i = 1; i <= 10; ++i) c.AddValue(int32_t{i * 11});
  c.ExpandPlaceholders();
  // The tenth value is 10 * 11 = 110. $10$ is read as one index and not as the first value
  // followed by a zero.
  EXPECT_EQ(c.text(), "11-110-11");
}

class SelfTestClockTest : public engine::testing::EngineTest {
 protected:
  void TearDown() override {
    // The flag is static and the test switches it off. Setting it here restores it even when an
    // assertion ends the test early.
    riposte::SelfTest::Suppressed = true;
    EngineTest::TearDown();
  }
};

// Stands for a test that takes 1.5 seconds by moving the manual clock forward while it runs, so
// the measured time is exact and nobody waits.
class SlowSelfTest : public riposte::SelfTestBase {
 public:
  explicit SlowSelfTest(engine::ManualClock& clock) : clock_(clock) {}
  std::string Run() override {
    ++runs;
    clock_.Advance(1.5);
    return "report";
  }
  int runs = 0;

 private:
  // Has to be the clock the engine's timing reads, or the advance would not show up in the
  // measured time.
  engine::ManualClock& clock_;
};

TEST_F(SelfTestClockTest, TimedRunsMeasureTheEngineClockAndRespectSuppression) {
  SlowSelfTest test(clock());
  riposte::SelfTest::Suppressed = true;
  EXPECT_EQ(riposte::SelfTest::RunTimed(test), std::nullopt);
  // A suppressed run gives no report and does not enter the test's Run at all.
  EXPECT_EQ(test.runs, 0);

  riposte::SelfTest::Suppressed = false;
  EXPECT_EQ(riposte::SelfTest::RunTimed(test), "Self-test: report (1.5 s)\n");
  // The clock text stopped the stopwatch.
  clock().Advance(10);
  // Still the 1.5 seconds of the run: the ten seconds added afterwards are not counted.
  EXPECT_EQ(riposte::SelfTest::ElapsedMilliseconds(), 1500.0);
}

TEST(StringUtilsRemoveSeparators, ReplacesBothPairsInOrder) {
  std::string builder = "a\r\nb\tc\n";
  riposte::StringUtils::RemoveSeparators(builder);
  // The carriage return and line feed become one line feed and the tab becomes a space. The lone
  // line feed at the end stays.
  EXPECT_EQ(builder, "a\nb c\n");
  EXPECT_EQ(riposte::Identity::Int(-3), -3);
}

}  // namespace
