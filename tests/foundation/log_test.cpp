/*
 * Checks what the logger writes by reading back the entries that a capture object collects during
 * each test. Clock, debug switch, on-screen error handler and queued timer lines are shared beyond
 * one test, so the fixture sets the clock before a test and puts the rest back after it. Timer
 * tests move a fixed clock by hand, which makes the logged durations exact. The order of entries
 * matters as much as their text, because most tests address them by index.
 */
#include "foundation/log.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "foundation/foundation_hosts.h"
#include "platform/engine/debug.h"
#include "platform/engine/device_clock.h"

namespace riposte {
namespace {

using engine::LogCapture;
using engine::LogType;

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::DeviceClock::SetFixedUtcTicks(engine::DeviceClock::kUnixEpochTicks);
    // With a zero offset local time equals UTC, so timers that read the local clock start from a
    // known value.
    engine::DeviceClock::SetFixedOffsetSeconds(0);
  }
  void TearDown() override {
    // A line still queued here would otherwise come out among the entries of a later test and
    // shift its indexes. The capture is a member of the fixture, so it still exists while this
    // runs.
    Log::FlushTimerLines();
    DiagnosticSwitches::SetDebugMode(false);
    FoundationHosts::Modify([&](FoundationHosts& hosts) { hosts.onScreenErrors = {}; });
    engine::DeviceClock::UseSystem();
  }
  // The clock takes seconds: 12.5 ms becomes 0.0125.
  static void AdvanceMs(double ms) { engine::DeviceClock::AdvanceSeconds(ms / 1000.0); }

  LogCapture log_;
};

TEST_F(LogTest, PlainLevelsUseTheEngineLogTypes) {
  Log::Info("i");
  Log::Warning("w");
  Log::Error("e");
  Log::Exception(std::runtime_error("boom"));
  const auto entries = log_.entries();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].type, LogType::Log);
  EXPECT_EQ(entries[1].type, LogType::Warning);
  EXPECT_EQ(entries[2].type, LogType::Error);
  EXPECT_EQ(entries[3].type, LogType::Exception);
  EXPECT_NE(entries[3].message.find("boom"), std::string::npos);
}

// Placeholders are numbered and take mixed argument types. A failed assertion is logged at the
// Error level with its formatted text, not as a type of its own.
TEST_F(LogTest, FormattedLevelsAndAssert) {
  Log::InfoFormat("{0} of {1}", 3, "five");
  Log::ErrorFormat("bad {0}", 1.5);
  Log::Assert(false, "failed {0}", 7);
  const auto entries = log_.entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].message, "3 of five");
  EXPECT_EQ(entries[1].message, "bad 1.5");
  EXPECT_EQ(entries[2].type, LogType::Error);
  EXPECT_EQ(entries[2].message, "failed 7");
}

// An argument whose formatting would be noticed.
struct Noisy {
  // The count sits in the test and is reached by pointer, so copies of the argument raise the same
  // number and the const ToString can change it.
  int* formatted;
  std::string ToString() const {
    ++*formatted;
    return "noisy";
  }
};

TEST_F(LogTest, AssertThatHoldsAndDebugLevelsWhileOffBuildNothing) {
  int formatted = 0;
  int built = 0;
  Log::Assert(true, "{0}", Noisy{&formatted});
  Log::Debug("d");
  // The callable form postpones building the text: the lambda would raise the count if it were
  // run, even if its result were then dropped.
  Log::Debug([&] {
    ++built;
    return std::string("lazy");
  });
  Log::DebugFormat("{0}", Noisy{&formatted});
  Log::DebugWarning("dw");
  Log::DebugError("de");
  Log::DebugContext("dc", nullptr);
  // The extra parentheses keep the comma an operator; without them the preprocessor would see two
  // macro arguments. The count staying at 0 shows that the macro does not evaluate its argument
  // while debug mode is off.
  RIPOSTE_LOG_DEBUG((++built, std::string("macro")));
  EXPECT_EQ(log_.size(), 0u);
  EXPECT_EQ(built, 0);
  EXPECT_EQ(formatted, 0);
}

// The counterpart of the test above: the same calls now give one entry each, in call order, so the
// lazy text is at index 1 and the macro text at index 5.
TEST_F(LogTest, DebugLevelsWriteWhileDebugModeIsOn) {
  DiagnosticSwitches::SetDebugMode(true);
  Log::Debug("d");
  Log::Debug([] { return std::string("lazy"); });
  Log::DebugFormat("n={0}", 4);
  Log::DebugWarning("dw");
  Log::DebugError("de");
  RIPOSTE_LOG_DEBUG(std::string("mac") + "ro");
  const auto entries = log_.entries();
  ASSERT_EQ(entries.size(), 6u);
  EXPECT_EQ(entries[1].message, "lazy");
  EXPECT_EQ(entries[2].message, "n=4");
  EXPECT_EQ(entries[3].type, LogType::Warning);
  EXPECT_EQ(entries[4].type, LogType::Error);
  EXPECT_EQ(entries[5].message, "macro");
}

TEST_F(LogTest, LongTextsComeInPiecesOfTenThousandCharacters) {
  struct Case {
    size_t length;
    std::vector<size_t> pieces;
  };
  // 25000 characters give two full pieces and a rest of 5000, and 10001 leave a piece of one. A
  // text of exactly 10000 has no empty piece after it, yet an empty text still gives one empty
  // entry.
  const Case cases[] = {
      {25000, {10000, 10000, 5000}}, {10000, {10000}}, {10001, {10000, 1}}, {0, {0}}};
  for (const Case& c : cases) {
    log_.Clear();
    Log::Long(std::string(c.length, 'x'));
    const auto entries = log_.entries();
    ASSERT_EQ(entries.size(), c.pieces.size()) << c.length;
    for (size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(entries[i].type, LogType::Log);
      EXPECT_EQ(entries[i].message.size(), c.pieces[i]) << c.length << " piece " << i;
    }
  }
}

TEST_F(LogTest, LongNeverSplitsACharacter) {
  // 9999 ASCII characters, then two-byte characters: the first piece takes one of them whole.
  std::string text(9999, 'a');
  // The text is 9999 + 3 * 2 = 10005 bytes long. A cut after 10000 bytes would fall between the
  // two bytes of the first added character, so the first piece ends at 10001 and four bytes
  // remain.
  for (int i = 0; i < 3; ++i) text += "\xC3\xA9";
  Log::Long(text);
  const auto entries = log_.entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].message.size(), 10001u);
  EXPECT_EQ(entries[1].message, "\xC3\xA9\xC3\xA9");
}

// Text without placeholders passes through formatting unchanged. The presence helper takes raw and
// shared pointers alike and gives the null marker for an empty one.
TEST_F(LogTest, SmallHelpers) {
  EXPECT_EQ(Log::Format("keep", ""), "keep");
  const int value = 1;
  const int* present = &value;
  const int* missing = nullptr;
  EXPECT_EQ(Log::PresenceText(present, "there"), "there");
  EXPECT_EQ(Log::PresenceText(missing, "there"), Log::kNullMarker);
  EXPECT_EQ(Log::PresenceText(std::shared_ptr<int>(), "x"), Log::kNullMarker);
}

TEST_F(LogTest, OnScreenReportsGoToTheEngineLogUntilAnOverlayRegisters) {
  Log::ErrorOnScreen("disk full");
  Log::ExceptionOnScreen(std::runtime_error("bad"));
  auto entries = log_.entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].type, LogType::Error);
  EXPECT_EQ(entries[0].message, std::string(Log::kOnScreenErrorPrefix) + "disk full");
  EXPECT_EQ(entries[1].type, LogType::Exception);

  // Static storage lets the handler lambda use the string without capturing it. The assignment
  // copies the text, so nothing depends on how long the view stays valid.
  static std::string seen;
  FoundationHosts::Modify([&](FoundationHosts& hosts) { hosts.onScreenErrors = {[](std::string_view m) { seen = m; }, nullptr}; });
  Log::ErrorOnScreen("routed");
  EXPECT_EQ(seen, "routed");
  // The count is still 2 from the calls above: once a handler is registered, the message goes to
  // it instead of the engine log.
  EXPECT_EQ(log_.size(), 2u);
}

TEST_F(LogTest, TimerMeasuresOnTheLocalClockAndLogsAtOnceWhenFlushed) {
  Log::StartTimer("load");
  AdvanceMs(12.5);
  // The arguments are the message, whether to write at once, and the timer's name. Durations carry
  // three decimals, hence 12.500.
  Log::StopTimer("loading", true, "load");
  const auto entries = log_.entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].type, LogType::Log);
  EXPECT_NE(entries[0].message.find("12.500"), std::string::npos) << entries[0].message;
  EXPECT_NE(entries[0].message.find("loading"), std::string::npos);
}

TEST_F(LogTest, StopTimerWithAnEmptyNameUsesTheMessage) {
  Log::StartTimer("step");
  AdvanceMs(3);
  // No name is given, so the message "step" also serves as the key that finds the running timer.
  // The empty indent below confirms that the timer has ended.
  Log::StopTimer("step", true);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_.entries()[0].message.find("3.000"), std::string::npos);
  EXPECT_EQ(Log::TimerIndent("-"), "");
}

TEST_F(LogTest, StartingARunningTimerLogsAnErrorAndRestartsIt) {
  Log::StartTimer("t");
  AdvanceMs(100);
  // Starting a name that already runs reports an error quoting that name, and this entry precedes
  // the line of the later stop.
  Log::StartTimer("t");
  AdvanceMs(5);
  Log::StopTimer("t", true, "t");
  const auto entries = log_.entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].type, LogType::Error);
  EXPECT_NE(entries[0].message.find("'t'"), std::string::npos);
  EXPECT_NE(entries[1].message.find("5.000"), std::string::npos) << entries[1].message;
}

TEST_F(LogTest, StoppingATimerThatDoesNotRunStillGivesALineOfZero) {
  // The stop still gives its usual line after the error, so there are two entries, the second with
  // a duration of 0.000.
  Log::StopTimer("ghost", true);
  const auto entries = log_.entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].type, LogType::Error);
  EXPECT_NE(entries[1].message.find("0.000"), std::string::npos);
  Log::CancelTimer("ghost");  // nothing runs: no output either way
  EXPECT_EQ(log_.size(), 2u);
}

TEST_F(LogTest, QueuedLinesFlushInTheOrderTheTimersEndedWithTheirIndentation) {
  Log::StartTimer("outer");
  Log::StartTimer("inner");
  // The given unit is repeated once per running timer: two are running, so "ab" becomes "abab".
  EXPECT_EQ(Log::TimerIndent("ab"), "abab");
  Log::StopTimer("inner done", false, "inner");
  Log::StopTimer("outer done", false, "outer");
  // Passing false only queues a line; the log stays empty until a stop that passes true or an
  // explicit flush.
  EXPECT_EQ(log_.size(), 0u);
  EXPECT_EQ(Log::PendingTimerLines(), 2u);
  Log::StartTimer("third");
  Log::StopTimer("third done", true, "third");  // queued lines first, then this one
  Log::FlushTimerLines();                       // nothing left
  const auto entries = log_.entries();
  ASSERT_EQ(entries.size(), 3u);
  const std::string unit = Log::TimerIndent("");  // empty: nothing runs
  EXPECT_EQ(unit, "");
  EXPECT_NE(entries[0].message.find("inner done"), std::string::npos);
  EXPECT_NE(entries[1].message.find("outer done"), std::string::npos);
  EXPECT_NE(entries[2].message.find("third done"), std::string::npos);
  // The inner line carries one indent unit (the outer timer still ran), the others none.
  EXPECT_EQ(entries[0].message.rfind("  T", 0), 0u) << entries[0].message;
  EXPECT_EQ(entries[1].message.rfind("T", 0), 0u) << entries[1].message;
  EXPECT_EQ(entries[2].message.rfind("T", 0), 0u);
}

TEST_F(LogTest, LapTimerRestartsTheSameTimer) {
  Log::StartTimer("lap");
  AdvanceMs(2);
  // A lap writes the time so far and starts the same name again. The second reading is therefore 4
  // ms, not the 6 ms since the first start.
  Log::LapTimer("lap", true);
  AdvanceMs(4);
  Log::StopTimer("lap", true);
  const auto entries = log_.entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_NE(entries[0].message.find("2.000"), std::string::npos);
  EXPECT_NE(entries[1].message.find("4.000"), std::string::npos);
}

}  // namespace
}  // namespace riposte
