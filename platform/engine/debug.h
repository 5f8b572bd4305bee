#pragma once
// The engine's debug log: typed entries with an optional context object, fanned out to sinks
// (the console for the runner, a capture for tests) and to Application::logMessageReceived.
//
// Texts arrive ready-made: composite "{0}" formatting is the caller's business. We keep no
// managed stack, so the stack text of an ordinary entry is empty; for an exception it holds the
// exception's type name and message (and those of nested exceptions).
// Every function may be called from any thread.
#include <cstdio>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine {

class Object;

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
std::string_view ToString(LogType type);

class LogSink {
 public:
  virtual ~LogSink();
  // context_id is the context object's instance id, 0 without one.
  virtual void Write(LogType type, std::string_view message, std::string_view stack,
                     int context_id) = 0;
};

class Debug {
 public:
  static void Log(std::string_view message, const Object* context = nullptr);
  static void LogWarning(std::string_view message, const Object* context = nullptr);
  static void LogError(std::string_view message, const Object* context = nullptr);
  static void LogAssertion(std::string_view message, const Object* context = nullptr);
  // Logs an assertion entry when the condition is false.
  static void Assert(bool condition, std::string_view message = "Assertion failed",
                     const Object* context = nullptr);
  // Message "TypeName: what()", the engine's exception line.
  static void LogException(const std::exception& e, const Object* context = nullptr);
  static void LogException(std::exception_ptr e, const Object* context = nullptr);
  // One entry of any type with its own stack text.
  static void Write(LogType type, std::string_view message, std::string_view stack = {},
                    const Object* context = nullptr);

  static void AddSink(std::shared_ptr<LogSink> sink);
  static void RemoveSink(const std::shared_ptr<LogSink>& sink);

  static bool isDebugBuild();

  // Demangled C++ type name, e.g. "std::runtime_error".
  static std::string TypeName(const std::type_info& type);
  // "TypeName: what()" (just the type name when what() is empty).
  static std::string ExceptionMessage(const std::exception& e);
};

// Writes entries to a stream (stderr by default), one line each, filtered the engine's way:
// a filter type lets through itself and every type below it in number order (Error 0 ..
// Log 3), and exceptions always pass. So Log shows everything, Warning hides plain logs, Error
// shows errors and exceptions only.
class ConsoleLogSink : public LogSink {
 public:
  explicit ConsoleLogSink(LogType filter = LogType::Log, std::FILE* out = stderr);
  void Write(LogType type, std::string_view message, std::string_view stack,
             int context_id) override;

  LogType filter() const;
  void set_filter(LogType filter);
  static bool Allows(LogType filter, LogType type);
  // "log" (also "info", "debug", "all"), "warning", "assert", "error", "exception"; any case.
  static std::optional<LogType> ParseLevel(std::string_view text);

 private:
  mutable std::mutex mutex_;
  LogType filter_;
  std::FILE* out_;
};

struct LogEntry {
  LogType type;
  std::string message;
  std::string stack;
  int context_id;
};

// Captures every entry logged while it lives (RAII: attaches its sink on construction).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogEntry> entries() const;
  std::size_t size() const;
  bool Contains(LogType type, std::string_view substring) const;
  bool Contains(std::string_view substring) const;  // any type
  std::size_t Count(LogType type) const;
  void Clear();

 private:
  class Sink;
  std::shared_ptr<Sink> sink_;
};

}  // namespace engine
