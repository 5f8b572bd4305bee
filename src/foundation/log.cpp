/*
 * Sends text to the engine log and keeps named timers in one state shared by the whole program.
 * StartTimer records a start time under a name; StopTimer and LapTimer both go through EndTimer,
 * which turns the elapsed time into a line and either logs it or queues it. Queued lines wait
 * until FlushTimerLines or an ending call with flushNow set. The state has no lock.
 */
#include "foundation/log.h"

#include <map>
#include <vector>

#include "foundation/date_time.h"
#include "foundation/foundation_hosts.h"
#include "platform/engine/debug.h"
#include "platform/engine/number_format.h"

namespace riposte {

namespace {

// Texts of the timer lines.
constexpr std::string_view kTimerIndentUnit = "  ";
constexpr std::string_view kAlreadyRunning = "Timer already running: '";
constexpr std::string_view kNotRunning = "Timer not running: '";
constexpr std::string_view kTimerNameEnd = "'";
constexpr std::string_view kResultOpen = "Timer: ";
constexpr std::string_view kResultMillis = " ms, ";
constexpr std::string_view kResultClose = ".";

// running maps a timer's name to its start time; std::less<> lets find take a string_view without
// building a string. pending holds finished lines in the order their timers ended.
struct TimerState {
  std::map<std::string, DateTime, std::less<>> running;
  std::vector<std::string> pending;
};

// Built on the first call, so a timer started during another file's static initialisation already
// finds it.
TimerState& Timers() {
  static TimerState state;
  return state;
}

const FoundationHosts::OnScreenReporter& Reporter() { return FoundationHosts::Current().onScreenErrors; }

// UTF-8 continuation bytes have the top bits 10: 0xA9 masks to 0x80 and counts, while the lead
// byte 0xC3 masks to 0xC0 and does not.
bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::string Concat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) out.append(p);
  return out;
}

}  // namespace

void Log::Info(std::string_view message) {
  engine::Debug::Log(message);
}
void Log::Warning(std::string_view message) {
  engine::Debug::LogWarning(message);
}
void Log::Error(std::string_view message) {
  engine::Debug::LogError(message);
}
void Log::Exception(const std::exception& e) {
  engine::Debug::LogException(e);
}
void Log::Exception(std::exception_ptr e) {
  engine::Debug::LogException(std::move(e));
}

// A text of 25000 ASCII characters comes out as pieces of 10000, 10000 and 5000.
void Log::Long(std::string_view text) {
  size_t start = 0;
  while (true) {
    // Walk kLongPiece code points forward from start.
    size_t end = start;
    size_t count = 0;
    while (end < text.size() && count < kLongPiece) {
      // The first byte is taken whatever it is, so malformed text that starts with a continuation
      // byte still moves forward.
      ++end;
      while (end < text.size() && IsContinuationByte(text[end])) ++end;
      ++count;
    }
    Info(text.substr(start, end - start));
    // Tested after logging: an empty text still gives its one line, and a text of exactly
    // kLongPiece characters is not followed by an empty piece.
    if (end >= text.size()) return;
    start = end;
  }
}

std::string Log::Format(std::string_view text, std::string_view /*unused*/) {
  return std::string(text);
}

void Log::DebugContext(std::string_view message, const engine::Object* context) {
  if (DebugEnabled()) engine::Debug::Log(message, context);
}

// With a reporter installed the message goes to it alone and without the prefix; nothing is
// written to the log here.
void Log::ErrorOnScreen(std::string_view message) {
  if (Reporter().error) {
    Reporter().error(message);
  } else {
    Error(Concat({kOnScreenErrorPrefix, message}));
  }
}

void Log::ExceptionOnScreen(const std::exception& e) {
  if (Reporter().exception) {
    Reporter().exception(e);
  } else {
    Exception(e);
  }
}

void Log::StartTimer(std::string_view name) {
  TimerState& t = Timers();
  if (auto it = t.running.find(name); it != t.running.end()) {
    Error(Concat({kAlreadyRunning, name, kTimerNameEnd}));
    // emplace leaves an existing entry as it is, so without this erase the timer would keep its
    // old start time.
    t.running.erase(it);
  }
  t.running.emplace(std::string(name), DateTime::Now());
}

// An unknown name is ignored silently, unlike in EndTimer.
void Log::CancelTimer(std::string_view name) {
  TimerState& t = Timers();
  if (auto it = t.running.find(name); it != t.running.end()) t.running.erase(it);
}

void Log::StopTimer(std::string_view message, bool flushNow, std::string_view name) {
  EndTimer(message, flushNow, name, false);
}

void Log::LapTimer(std::string_view message, bool flushNow, std::string_view name) {
  EndTimer(message, flushNow, name, true);
}

// A timer that is not running logs an error but still yields its line, with an elapsed time of 0,
// and a restart still starts it.
void Log::EndTimer(std::string_view message, bool flushNow, std::string_view name, bool restart) {
  TimerState& t = Timers();
  const std::string key(name.empty() ? message : name);
  double elapsed_ms = 0.0;
  if (auto it = t.running.find(key); it != t.running.end()) {
    elapsed_ms = (DateTime::Now() - it->second).TotalMilliseconds();
    // Erased before the line is built, since TimerIndent counts the running timers: with two
    // others still running the line is indented by four spaces.
    t.running.erase(it);
  } else {
    Error(Concat({kNotRunning, key, kTimerNameEnd}));
  }
  std::string line =
      Concat({TimerIndent(kTimerIndentUnit), kResultOpen, engine::FormatNumber(elapsed_ms, "F3"),
              kResultMillis, message, kResultClose});
  // The queued lines go out first, so the log keeps the order in which the timers ended.
  if (flushNow) {
    FlushTimerLines();
    Info(line);
  } else {
    t.pending.push_back(std::move(line));
  }
  // Started last, so the time spent building and logging the line is not charged to the next lap.
  if (restart) t.running.insert_or_assign(key, DateTime::Now());
}

void Log::FlushTimerLines() {
  // Taken out first, so a line logged by a log listener that starts timers is not lost.
  std::vector<std::string> lines;
  lines.swap(Timers().pending);
  for (const std::string& line : lines) Info(line);
}

// Depth is the plain number of running timers; it does not matter which was started first.
std::string Log::TimerIndent(std::string_view unit) {
  std::string out;
  for (size_t i = 0; i < Timers().running.size(); ++i) out.append(unit);
  return out;
}

size_t Log::PendingTimerLines() {
  return Timers().pending.size();
}

}  // namespace riposte
