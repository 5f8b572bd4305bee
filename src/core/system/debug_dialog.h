#pragma once
// The developer's dialog of checks and assertions. ShowAssert opens the value dialog with a title
// and a text when the check failed, or always while SelfTest::ShowAllDialogs is on. The dialog
// belongs to the interface above core, which installs the way to open it; without one nothing
// opens. Main thread.
#include <functional>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace riposte {

// The self-test suite's switches: while Suppressed is on, timed self-test runs do nothing; with
// ShowAllDialogs on, every assertion shows its dialog, not only failed ones.
class SelfTestBase;

class SelfTest {
 public:
  static inline bool Suppressed = true;
  static inline bool ShowAllDialogs = false;

  // Nothing while Suppressed; else the heading, the test's report and the clock text joined.
  static std::optional<std::string> RunTimed(SelfTestBase& test);
  // The stopwatch reads the engine's frame clock (engine::Time), never the wall clock.
  static void RestartClock();
  // Stops the stopwatch; the elapsed seconds between the two clock texts.
  static std::string ClockText();
  static double ElapsedMilliseconds();
};

// The base of the suite's self-test classes: Run performs the checks and returns the report.
class SelfTestBase {
 public:
  virtual ~SelfTestBase() = default;
  virtual std::string Run() = 0;
};

struct SelfTestTexts {
  static constexpr std::string_view kRunHeading = "Self-test: ";
  static constexpr std::string_view kClockBefore = " (";
  static constexpr std::string_view kClockAfter = " s)\n";
};

// Passes a constant through unchanged: the self-tests build expected results with it.
class Identity {
 public:
  static int32_t Int(int32_t v) { return v; }
};

class DebugDialog {
 public:
  // Opens through CoreHosts::debugDialog; none: no dialog.
  using Opener = std::function<void(const std::string& title, const std::string& text)>;

  // Whether the dialog was asked to open.
  static bool ShowAssert(bool failed, const std::string& title, const std::string& text);
  // The checks' helper: shows when the condition holds (a "show" condition, e.g. errors > 0).
  static bool Assert(bool condition, const std::string& title, const std::string& text) {
    return ShowAssert(condition, title, text);
  }
};

}  // namespace riposte
