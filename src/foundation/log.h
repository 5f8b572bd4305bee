#pragma once
// The game's one way to write diagnostic text: plain and formatted levels over the engine log,
// exceptions, an assertion that logs, debug-only levels, long texts in pieces, and named
// stopwatch timers whose result lines are queued or logged at once. Main thread only.
//
// Formatted variants take a composite format ("{0} of {1}") and its arguments, formatted with
// the invariant culture; a format that does not fit its arguments throws from the call.
//
// The debug-only levels write only while DiagnosticSwitches::DebugMode() (BuildConfig's debug
// switch) is on, and build nothing otherwise: DebugFormat formats only when on, Debug accepts
// a callable that builds the message, and RIPOSTE_LOG_DEBUG(expr) does not evaluate expr.
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "foundation/diagnostic_switches.h"
#include "platform/engine/text_format.h"

namespace engine {
class Object;
}

namespace riposte {

class Log {
 public:
  // Plain levels: info (engine type 3), warning (2), error (0).
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  // The engine's exception log, no context object.
  static void Exception(const std::exception& e);
  static void Exception(std::exception_ptr e);

  template <class... Args>
  static void InfoFormat(std::string_view format, const Args&... args) {
    Info(engine::Format(format, args...));
  }
  template <class... Args>
  static void WarningFormat(std::string_view format, const Args&... args) {
    Warning(engine::Format(format, args...));
  }
  template <class... Args>
  static void ErrorFormat(std::string_view format, const Args&... args) {
    Error(engine::Format(format, args...));
  }
  // Logs the formatted text at error level when the condition is false; formats nothing when
  // it holds.
  template <class... Args>
  static void Assert(bool condition, std::string_view format, const Args&... args) {
    if (!condition) Error(engine::Format(format, args...));
  }

  // Second names of the same levels, for the callers that use them.
  static void InfoRet(std::string_view message) { Info(message); }
  template <class... Args>
  static void InfoFormat2(std::string_view format, const Args&... args) {
    InfoFormat(format, args...);
  }

  // Logs the text at info level in pieces of at most kLongPiece characters, no markers. The
  // pieces are cut at code point boundaries of the UTF-8 text, never inside a character (a cut
  // by UTF-16 units could split a surrogate pair). Empty text: one empty line.
  static constexpr size_t kLongPiece = 10000;
  static void Long(std::string_view text);

  // Returns the first text; the second is not used.
  static std::string Format(std::string_view text, std::string_view unused);

  // The text when the object is there, otherwise a fixed marker: for error lines that show
  // which of several objects were missing. Works for Ref, pointers and smart pointers.
  static constexpr std::string_view kNullMarker = "<null>";
  template <class T>
  static std::string PresenceText(const T& object, std::string_view text) {
    return std::string(object == nullptr ? kNullMarker : text);
  }

  // Debug-only levels.
  static bool DebugEnabled() { return DiagnosticSwitches::DebugMode(); }
  static void Debug(std::string_view message) {
    if (DebugEnabled()) Info(message);
  }
  template <class Build>
  requires std::is_invocable_v<Build>
  static void Debug(Build&& build) {
    if (DebugEnabled()) Info(std::forward<Build>(build)());
  }
  template <class... Args>
  static void DebugFormat(std::string_view format, const Args&... args) {
    if (DebugEnabled()) Info(engine::Format(format, args...));
  }
  static void DebugWarning(std::string_view message) {
    if (DebugEnabled()) Warning(message);
  }
  static void DebugError(std::string_view message) {
    if (DebugEnabled()) Error(message);
  }
  // Info level with a context object attached.
  static void DebugContext(std::string_view message, const engine::Object* context);

  // Errors that also go to the on-screen error overlay in debug builds. The overlay lives in
  // the device layer, above this one (`FoundationHosts::onScreenErrors`); without it only the
  // engine log is written, as the overlay itself does while debug mode is off.
  static constexpr std::string_view kOnScreenErrorPrefix = "[Error] ";
  static void ErrorOnScreen(std::string_view message);
  static void ExceptionOnScreen(const std::exception& e);

  // Named stopwatch timers, measured on the device's local clock.
  static void StartTimer(std::string_view name);
  static void CancelTimer(std::string_view name);
  // Ends the timer (an empty name means: the message is the name) and produces its line:
  // logged now after the queued ones when flushNow, else queued for FlushTimerLines.
  static void StopTimer(std::string_view message, bool flushNow = false,
                        std::string_view name = {});
  // StopTimer, then starts the same timer again.
  static void LapTimer(std::string_view message, bool flushNow = false, std::string_view name = {});
  static void FlushTimerLines();
  // unit repeated once per running timer.
  static std::string TimerIndent(std::string_view unit);
  static size_t PendingTimerLines();

 private:
  static void EndTimer(std::string_view message, bool flushNow, std::string_view name,
                       bool restart);
};

}  // namespace riposte

// Log::Debug with a message expression that is evaluated only while debug mode is on.
#define RIPOSTE_LOG_DEBUG(...)                                             \
  do {                                                                     \
    if (::riposte::Log::DebugEnabled()) ::riposte::Log::Info(__VA_ARGS__); \
  } while (false)
