#pragma once
// Switchable copies of the engine log functions, for diagnostics that must vanish in normal
// runs: while the switch is off (the default; nothing in this build turns it on) every call
// does nothing. Switching it on starts a log file under the storage root that records every
// engine log entry with its time and level; the file can be mailed to a support address.
//
// The mail's server, sender address (also the account name) and password come only from
// MailSettings and are never logged; the server's certificate and host name are checked the
// standard way. Main thread.
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/diagnostic_switches.h"
#include "platform/engine/debug.h"
#include "platform/engine/text_format.h"

namespace riposte {

enum class DebugLogLevel { Info = 0, Warning = 1, Error = 2 };

class DebugLog {
 public:
  struct MailSettings {
    std::string server;
    std::string sender_address;
    std::string password;
  };
  static constexpr int kMailPort = 587;

  // The value lives with the foundation's log switches, which read it.
  static bool IsEnabled() { return DiagnosticSwitches::DeveloperLog(); }
  // Turning it on the first time starts the log file; later it reuses that file.
  static void SetEnabled(bool on);
  // The handler on Application::logMessageReceived: "message | stack" at the mapped level.
  static void OnEngineLog(const std::string& message, const std::string& stack,
                          engine::LogType type);
  // "<local time> [<level>] <text>" appended to the file; nothing for an empty text or while
  // the switch is off. A failed append throws.
  static void WriteLine(DebugLogLevel level, std::string_view text);
  // Mails the log file (nothing before one was started). A failed send throws.
  static void MailLogFile(const std::string& recipients, const std::string& sender_name);
  static const std::optional<std::string>& FilePath();

  static void SetMailSettings(MailSettings settings);

  static void Log(std::string_view message, const engine::Object* context = nullptr) {
    if (IsEnabled()) engine::Debug::Log(message, context);
  }
  static void LogWarning(std::string_view message, const engine::Object* context = nullptr) {
    if (IsEnabled()) engine::Debug::LogWarning(message, context);
  }
  static void LogError(std::string_view message, const engine::Object* context = nullptr) {
    if (IsEnabled()) engine::Debug::LogError(message, context);
  }
  static void LogException(const std::exception& e, const engine::Object* context = nullptr) {
    if (IsEnabled()) engine::Debug::LogException(e, context);
  }
  static void LogException(std::exception_ptr e, const engine::Object* context = nullptr) {
    if (IsEnabled()) engine::Debug::LogException(e, context);
  }
  template <class... T>
  static void LogFormat(std::string_view format, const T&... args) {
    if (IsEnabled()) engine::Debug::Log(engine::Format(format, args...));
  }
  template <class... T>
  static void LogFormat(const engine::Object* context, std::string_view format, const T&... args) {
    if (IsEnabled()) engine::Debug::Log(engine::Format(format, args...), context);
  }
  template <class... T>
  static void LogWarningFormat(std::string_view format, const T&... args) {
    if (IsEnabled()) engine::Debug::LogWarning(engine::Format(format, args...));
  }
  template <class... T>
  static void LogWarningFormat(const engine::Object* context, std::string_view format,
                               const T&... args) {
    if (IsEnabled()) engine::Debug::LogWarning(engine::Format(format, args...), context);
  }
  template <class... T>
  static void LogErrorFormat(std::string_view format, const T&... args) {
    if (IsEnabled()) engine::Debug::LogError(engine::Format(format, args...));
  }
  template <class... T>
  static void LogErrorFormat(const engine::Object* context, std::string_view format,
                             const T&... args) {
    if (IsEnabled()) engine::Debug::LogError(engine::Format(format, args...), context);
  }

  // Off, no file, no mail settings; the engine-log handler is removed.
  static void ResetForTests();

 private:
  static void StartFile();
};

// The names other parts of the game use for the same switchable log.
struct DevLog {
  static bool Enabled() { return DebugLog::IsEnabled(); }
  static void Info(std::string_view m, const engine::Object* c = nullptr) { DebugLog::Log(m, c); }
  static void Warning(std::string_view m, const engine::Object* c = nullptr) {
    DebugLog::LogWarning(m, c);
  }
  static void Error(std::string_view m, const engine::Object* c = nullptr) {
    DebugLog::LogError(m, c);
  }
  static void Exception(const std::exception& e, const engine::Object* c = nullptr) {
    DebugLog::LogException(e, c);
  }
  static void InfoContext(std::string_view m, const engine::Object* c) { DebugLog::Log(m, c); }
  static void WarningContext(std::string_view m, const engine::Object* c) {
    DebugLog::LogWarning(m, c);
  }
  static void ErrorContext(std::string_view m, const engine::Object* c) {
    DebugLog::LogError(m, c);
  }
  static void ExceptionContext(const std::exception& e, const engine::Object* c) {
    DebugLog::LogException(e, c);
  }
};

}  // namespace riposte
