/*
 * Turns each log call into one entry that goes first to the registered sinks and then to the
 * Application log events. The public logging helpers only choose the type and texts; Debug::Write
 * does the delivery. The sink list is shared by all threads and is copied under its mutex before
 * use, while a thread-local flag keeps handlers from raising the events again. ConsoleLogSink
 * prints filtered entries to a stream, and LogCapture registers a sink that stores entries in
 * memory until the capture is destroyed.
 */
#include "platform/engine/debug.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/engine/application.h"
#include "platform/engine/ascii.h"
#include "platform/engine/engine_settings.h"
#include "platform/engine/object.h"

namespace engine {
namespace {

struct SinkList {
  std::mutex mutex;
  std::vector<std::shared_ptr<LogSink>> sinks;
};

// The function-local static is built on first use, so code that logs during the static
// initialisation of another source file still finds a constructed list.
SinkList& Sinks() {
  static SinkList list;
  return list;
}

// Set while this thread raises the log events, so a handler that logs does not recurse.
thread_local bool raising_log_events = false;

void WriteToSinks(LogType type, std::string_view message, std::string_view stack, int context) {
  std::vector<std::shared_ptr<LogSink>> sinks;
  {
    auto& list = Sinks();
    std::lock_guard lock(list.mutex);
    sinks = list.sinks;
  }
  // The sinks run from the copy with the lock released, so a sink may add or remove sinks without
  // deadlocking on the list mutex. A sink removed meanwhile can still receive this entry; the
  // copied pointer keeps it alive until then.
  for (const auto& sink : sinks) sink->Write(type, message, stack, context);
}

// Walks the chain built by std::throw_with_nested, adding one part per level. A runtime_error
// "load" that wraps a logic_error "parse" ends up as "std::runtime_error: load --->
// std::logic_error: parse".
void AppendNested(const std::exception& e, std::string& stack) {
  auto* nested = dynamic_cast<const std::nested_exception*>(&e);
  if (!nested || !nested->nested_ptr()) return;  // rethrowing an empty one would terminate
  try {
    nested->rethrow_nested();
  } catch (const std::exception& inner) {
    stack += " ---> ";
    stack += Debug::ExceptionMessage(inner);
    AppendNested(inner, stack);
  } catch (...) {
    stack += " ---> ";
    // A thrown value outside std::exception has no what() and cannot carry a further level, so its
    // type name ends the chain.
    stack += Debug::TypeName(*abi::__cxa_current_exception_type());
  }
}

}  // namespace

std::string_view ToString(LogType type) {
  switch (type) {
    case LogType::Error:
      return "Error";
    case LogType::Assert:
      return "Assert";
    case LogType::Warning:
      return "Warning";
    case LogType::Log:
      return "Log";
    case LogType::Exception:
      return "Exception";
  }
  return "Log";
}

LogSink::~LogSink() = default;

void Debug::Write(LogType type, std::string_view message, std::string_view stack,
                  const Object* context) {
  int context_id = context ? context->GetInstanceID() : 0;
  WriteToSinks(type, message, stack, context_id);
  // The sinks already have the entry at this point, so what a handler logs still reaches them;
  // only the events are skipped.
  if (raising_log_events) return;
  raising_log_events = true;
  try {
    std::string condition(message);
    std::string stack_text(stack);
    Application::logMessageReceivedThreaded().Invoke(condition, stack_text, type);
    // Off the main thread only the threaded event is raised. On it both are, and a throw from the
    // first skips the second for this entry.
    if (Application::IsMainThread()) {
      Application::logMessageReceived().Invoke(condition, stack_text, type);
    }
  } catch (const std::exception& e) {
    // A failing log handler must not turn logging into a throw; the sinks still hear of it.
    std::string text = ExceptionMessage(e);
    WriteToSinks(LogType::Exception, text, text, 0);
  } catch (...) {
    WriteToSinks(LogType::Exception, "unknown exception in a log handler", "", 0);
  }
  raising_log_events = false;
}

void Debug::Log(std::string_view message, const Object* context) {
  Write(LogType::Log, message, {}, context);
}
void Debug::LogWarning(std::string_view message, const Object* context) {
  Write(LogType::Warning, message, {}, context);
}
void Debug::LogError(std::string_view message, const Object* context) {
  Write(LogType::Error, message, {}, context);
}
void Debug::LogAssertion(std::string_view message, const Object* context) {
  Write(LogType::Assert, message, {}, context);
}
void Debug::Assert(bool condition, std::string_view message, const Object* context) {
  if (!condition) LogAssertion(message, context);
}

void Debug::LogException(const std::exception& e, const Object* context) {
  std::string message = ExceptionMessage(e);
  // The stack starts as a copy of the message. Without nested exceptions the two stay equal, which
  // is how the console sink knows to leave the stack out.
  std::string stack = message;
  AppendNested(e, stack);
  Write(LogType::Exception, message, stack, context);
}

void Debug::LogException(std::exception_ptr e, const Object* context) {
  // std::rethrow_exception requires a non-null pointer, so an empty one is dropped without an
  // entry.
  if (!e) return;
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    LogException(ex, context);
  } catch (...) {
    std::string message = TypeName(*abi::__cxa_current_exception_type());
    Write(LogType::Exception, message, message, context);
  }
}

void Debug::AddSink(std::shared_ptr<LogSink> sink) {
  if (!sink) return;
  auto& list = Sinks();
  std::lock_guard lock(list.mutex);
  list.sinks.push_back(std::move(sink));
}

void Debug::RemoveSink(const std::shared_ptr<LogSink>& sink) {
  auto& list = Sinks();
  std::lock_guard lock(list.mutex);
  // Takes off every registration of this sink, so one that was added twice, and got each entry
  // twice, is gone after a single call.
  std::erase(list.sinks, sink);
}

bool Debug::isDebugBuild() {
  return EngineSettings::Current().is_debug_build;
}

std::string Debug::TypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates the name with malloc, hence the std::free below, which accepts null.
  // On failure the mangled name is used instead.
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string result = status == 0 && name ? name : type.name();
  std::free(name);
  // throw_with_nested wraps the thrown type; the thrower's type is what the reader wants.
  constexpr std::string_view kWrapper = "std::_Nested_exception<";
  if (result.starts_with(kWrapper) && result.ends_with('>')) {
    // For "std::_Nested_exception<std::runtime_error>" the wrapper has 23 of 42 characters; 42 -
    // 23 - 1 leaves the 18 of "std::runtime_error".
    result = result.substr(kWrapper.size(), result.size() - kWrapper.size() - 1);
  }
  return result;
}

std::string Debug::ExceptionMessage(const std::exception& e) {
  // std::exception is polymorphic, so typeid on the reference gives the thrown type and not the
  // base class.
  std::string text = TypeName(typeid(e));
  const char* what = e.what();
  if (what && *what) {
    text += ": ";
    text += what;
  }
  return text;
}

// Console sink.

ConsoleLogSink::ConsoleLogSink(LogType filter, std::FILE* out) : filter_(filter), out_(out) {}

// Exception has the highest number, 4, so the plain comparison would treat it wrongly on both
// sides: as a type it would be hidden by lower filters, and as a filter it would admit everything.
// The first two checks settle those cases.
bool ConsoleLogSink::Allows(LogType filter, LogType type) {
  if (type == LogType::Exception) return true;
  if (filter == LogType::Exception) return false;
  return static_cast<int>(type) <= static_cast<int>(filter);
}

LogType ConsoleLogSink::filter() const {
  std::lock_guard lock(mutex_);
  return filter_;
}

void ConsoleLogSink::set_filter(LogType filter) {
  std::lock_guard lock(mutex_);
  filter_ = filter;
}

void ConsoleLogSink::Write(LogType type, std::string_view message, std::string_view stack,
                           int context_id) {
  std::lock_guard lock(mutex_);
  // Reads filter_ directly because filter() would lock the same non-recursive mutex again.
  if (!Allows(filter_, type)) return;
  std::string line = fmt::format("[{}] {}", ToString(type), message);
  if (context_id != 0) line += fmt::format(" (context {})", context_id);
  if (!stack.empty() && stack != message) line += fmt::format("\n    {}", stack);
  line += '\n';
  // One write under the lock keeps entries from different threads apart, and passing the length
  // keeps text with embedded zero bytes whole. The flush hands the entry on before the process can
  // end abruptly.
  std::fwrite(line.data(), 1, line.size(), out_);
  std::fflush(out_);
}

std::optional<LogType> ConsoleLogSink::ParseLevel(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = ToLowerAscii(c);
  if (lower == "log" || lower == "info" || lower == "debug" || lower == "all") return LogType::Log;
  if (lower == "warning" || lower == "warn") return LogType::Warning;
  if (lower == "assert") return LogType::Assert;
  if (lower == "error") return LogType::Error;
  if (lower == "exception") return LogType::Exception;
  return std::nullopt;
}

// Capture.

class LogCapture::Sink : public LogSink {
 public:
  // Copies both texts, since the views need only be valid during the call.
  void Write(LogType type, std::string_view message, std::string_view stack,
             int context_id) override {
    std::lock_guard lock(mutex);
    entries.push_back({type, std::string(message), std::string(stack), context_id});
  }
  mutable std::mutex mutex;
  std::vector<LogEntry> entries;
};

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) {
  Debug::AddSink(sink_);
}

// A thread that copied the sink list earlier may still write after this returns; shared ownership
// keeps the sink alive for that call.
LogCapture::~LogCapture() {
  Debug::RemoveSink(sink_);
}

std::vector<LogEntry> LogCapture::entries() const {
  std::lock_guard lock(sink_->mutex);
  return sink_->entries;
}

std::size_t LogCapture::size() const {
  std::lock_guard lock(sink_->mutex);
  return sink_->entries.size();
}

// Searches the message only, not the stack. An empty substring matches every entry of the type.
bool LogCapture::Contains(LogType type, std::string_view substring) const {
  std::lock_guard lock(sink_->mutex);
  return std::any_of(sink_->entries.begin(), sink_->entries.end(), [&](const LogEntry& e) {
    return e.type == type && e.message.find(substring) != std::string::npos;
  });
}

bool LogCapture::Contains(std::string_view substring) const {
  std::lock_guard lock(sink_->mutex);
  return std::any_of(sink_->entries.begin(), sink_->entries.end(), [&](const LogEntry& e) {
    return e.message.find(substring) != std::string::npos;
  });
}

std::size_t LogCapture::Count(LogType type) const {
  std::lock_guard lock(sink_->mutex);
  return static_cast<std::size_t>(std::count_if(sink_->entries.begin(), sink_->entries.end(),
                                                [&](const LogEntry& e) { return e.type == type; }));
}

void LogCapture::Clear() {
  std::lock_guard lock(sink_->mutex);
  sink_->entries.clear();
}

}  // namespace engine
