/*
 * Opens assertion dialogs through the installed opener and times self-test runs with one shared
 * stopwatch. RunTimed restarts the watch, runs the test, and lets ClockText stop it and append the
 * time. Since the watch is shared, a test that calls RestartClock or ClockText itself changes the
 * time reported for it.
 */
#include "core/system/debug_dialog.h"

#include <utility>

#include "core/core_hosts.h"
#include "platform/engine/number_format.h"
#include "platform/engine/time.h"

namespace riposte {
bool DebugDialog::ShowAssert(bool failed, const std::string& title, const std::string& text) {
  if (!failed && !SelfTest::ShowAllDialogs) return false;
  // A copy: the opener may install another while it runs.
  Opener opener = CoreHosts::Current().debugDialog;
  if (!opener) return false;
  opener(title, text);
  return true;
}

}  // namespace riposte

namespace riposte {
namespace {

// The suite's stopwatch: created on first use, lives for the process.
struct Stopwatch {
  bool running = false;
  double startedAt = 0;
  double elapsedSeconds = 0;
};

Stopwatch& TheStopwatch() {
  // Never deleted, so it stays usable while other static objects are destroyed at exit.
  static auto* watch = new Stopwatch();
  return *watch;
}

double NowSeconds() { return engine::Time::realtimeSinceStartupAsDouble(); }

}  // namespace

void SelfTest::RestartClock() {
  Stopwatch& w = TheStopwatch();
  w.elapsedSeconds = 0;
  w.startedAt = NowSeconds();
  w.running = true;
}

double SelfTest::ElapsedMilliseconds() {
  const Stopwatch& w = TheStopwatch();
  double seconds = w.elapsedSeconds;
  if (w.running) seconds += NowSeconds() - w.startedAt;
  return seconds * 1000.0;
}

std::string SelfTest::ClockText() {
  Stopwatch& w = TheStopwatch();
  const double ms = ElapsedMilliseconds();
  // The total is read while the watch still runs and is then frozen, so later calls of
  // ElapsedMilliseconds return the same value. 1500 ms is stored as 1.5.
  w.elapsedSeconds = ms / 1000.0;
  w.running = false;
  std::string out(SelfTestTexts::kClockBefore);
  out += engine::FormatFloat(static_cast<float>(ms) / 1000.0f);
  out += SelfTestTexts::kClockAfter;
  return out;
}

std::optional<std::string> SelfTest::RunTimed(SelfTestBase& test) {
  // Returns before the test is run, so an empty result means no checks were made.
  if (Suppressed) return std::nullopt;
  RestartClock();
  std::string report = test.Run();
  std::string out(SelfTestTexts::kRunHeading);
  out += report;
  out += ClockText();
  return out;
}

}  // namespace riposte
