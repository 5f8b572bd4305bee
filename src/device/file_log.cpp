#include "device/file_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <fstream>
#include <mutex>
#include <thread>

#include "device/debug_log.h"
#include "device/file_utils.h"
#include "foundation/date_time.h"
#include "platform/engine/application.h"
#include "platform/engine/device_clock.h"
#include "platform/engine/folder_walk.h"
#include "platform/engine/game_object.h"
#include "platform/engine/number_format.h"
#include "platform/engine/text_format.h"

namespace riposte {

using engine::Ref;

namespace {

// The lock and the buffer sit on cache lines of their own: the flags every write reads would
// otherwise bounce between the writers' cores with each lock and unlock.
struct alignas(64) State {
  std::atomic<bool> closed{true};
  std::atomic<bool> capture{false};
  std::atomic<bool> time_in_lines{true};
  std::atomic<std::uint8_t> min_level{0};
  // The thread that opened the log, which may make its host; others only fill the buffer.
  std::atomic<std::thread::id> owner{};
  std::string folder;
  std::string suffix = FileLog::kDefaultSuffix;
  DateTime start_time;
  Ref<FileLogHost> host;
  bool date_in_name = true;
  bool handler_added = false;
  alignas(64) std::mutex lock;
  std::string buffer;  // guarded by lock
  // The flush swaps this spare in for the buffer, so both keep their room from one flush to the
  // next and the writers rarely grow a buffer. Guarded by flush_lock.
  alignas(64) std::mutex flush_lock;
  std::string spare;
};

State& S() {
  static State state;
  return state;
}

struct HandlerTag {};
const HandlerTag kHandlerTag;

const char* LevelName(FileLogLevel level) {
  switch (level) {
    case FileLogLevel::Information:
      return "INFO";
    case FileLogLevel::Warning:
      return "WARNING";
    case FileLogLevel::Error:
      return "ERROR";
    case FileLogLevel::Exception:
      return "EXCEPTION";
    case FileLogLevel::Assertion:
      return "ASSERT";
  }
  return "INFO";
}

std::string D(int v, const char* digits) {
  return engine::FormatNumber(static_cast<int64_t>(v), digits);
}

std::atomic<int> generation{0};  // bumped by the reset, so no cached time text outlives it

// "HH:MM:SS" of the local time now. Each thread keeps the text of its last whole second: the
// time-zone look-up and the formatting then run once a second rather than once a line.
const std::string& LocalTimeOfDay() {
  struct Cache {
    int64_t second = INT64_MIN;
    int generation = -1;
    std::string text;
  };
  thread_local Cache cache;
  using engine::DeviceClock;
  const int64_t utc = DeviceClock::UtcNowTicksCoarse();
  const int64_t second = utc / DeviceClock::kTicksPerSecond;
  const int gen = generation.load(std::memory_order_relaxed);
  if (second != cache.second || gen != cache.generation) {
    const DateTime local(
        utc + int64_t{DeviceClock::LocalUtcOffsetSeconds(utc)} * DeviceClock::kTicksPerSecond,
        DateTimeKind::Local);
    cache.text = engine::Format("{0}:{1}:{2}", D(local.Hour(), "D2"), D(local.Minute(), "D2"),
                                D(local.Second(), "D2"));
    cache.second = second;
    cache.generation = gen;
  }
  return cache.text;
}

// Into a line kept by the thread, so a write allocates nothing once the line has grown.
void FormatLine(std::string& line, FileLogLevel level, std::string_view message,
                std::string_view stack) {
  line.clear();
  if (S().time_in_lines) {
    // Each line's own time: a log whose time column never moves tells nothing.
    const std::string& time = LocalTimeOfDay();
    const std::string_view name = LevelName(level);
    line.append(time).append(" [").append(name).append("] ");
  }
  line.append(message);
  if (!stack.empty()) line.append("\n").append(stack);
  line.push_back('\n');
}

std::string TrimFolder(std::string_view folder) {
  while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
  while (!folder.empty() && folder.back() == '\\') folder.remove_suffix(1);
  return std::string(folder);
}

}  // namespace

void FileLogHost::Flush() {
  if (flushing_) return;
  flushing_ = true;
  try {
    FileLog::FlushBuffer();
  } catch (const std::filesystem::filesystem_error& e) {
    engine::Debug::Log(e.what());
  } catch (const std::ios_base::failure& e) {
    engine::Debug::Log(e.what());
  } catch (...) {
    flushing_ = false;
    throw;
  }
  flushing_ = false;
}

void FileLogHost::Restart() {
  StopAllCoroutines();
  StartCoroutine(FlushLoop());
}

engine::Routine FileLogHost::FlushLoop() {
  // Real time, so a paused game still writes its log.
  for (;;) {
    co_yield engine::WaitForSecondsRealtime{FileLog::kFlushSeconds};
    Flush();
  }
}

void FileLog::Open(std::string_view folder, std::string_view suffix, bool capture_engine_log,
                   bool date_in_name, bool time_in_lines, std::uint8_t min_level) {
  if (S().host) S().host->Flush();
  S().folder = TrimFolder(folder);
  S().capture = capture_engine_log;
  S().date_in_name = date_in_name;
  S().time_in_lines = time_in_lines;
  S().min_level = min_level;
  if (!suffix.empty()) S().suffix = std::string(suffix);
  S().owner = std::this_thread::get_id();
  EnsureHost();
  S().closed = false;
  // A folder or file that cannot be made leaves the log closed: no lines pile up for a file
  // that is not there.
  try {
    const std::string path = FilePath();
    // The folder the user named may be a link; the file in it may not (the walk refuses one).
    if (!S().folder.empty()) engine::TrustWriteFolder(S().folder);
    FileUtils::EnsureDirectory(S().folder.empty() ? engine::Application::persistentDataPath()
                                                  : S().folder);
    std::string error;
    const int fd = engine::OpenForWriteWalked(path, O_WRONLY | O_CREAT | O_APPEND, 0644, &error);
    if (fd < 0) {
      const int err = errno;
      throw FileError("open: " + error, path, std::error_code(err, std::generic_category()));
    }
    ::close(fd);
  } catch (...) {
    S().closed = true;
    throw;
  }
}

void FileLog::Close() {
  if (S().host) S().host->Flush();
  S().closed = true;
}

bool FileLog::IsClosed() {
  return S().closed;
}

void FileLog::Write(FileLogLevel level, std::string_view message, std::string_view stack) {
  State& s = S();
  if (s.closed) {
    DebugLog::LogWarning("The file log is closed: line dropped");
    return;
  }
  if (static_cast<std::uint8_t>(level) < s.min_level) return;
  // Only the opening (main) thread may make engine objects; other threads write into the
  // buffer that the host made by Open flushes.
  if (s.owner.load(std::memory_order_relaxed) == std::this_thread::get_id()) EnsureHost();
  // The line is made before the lock, so writers hold it only for the append.
  thread_local std::string line;
  FormatLine(line, level, message, stack);
  {
    std::lock_guard<std::mutex> guard(s.lock);
    s.buffer += line;
  }
  // A very long line is not kept for the thread's next one.
  if (line.capacity() > 4096) std::string().swap(line);
}

void FileLog::WriteException(const std::exception& e) {
  Write(FileLogLevel::Exception, e.what(), engine::Debug::ExceptionMessage(e));
}

void FileLog::OnEngineLog(const std::string& message, const std::string& stack,
                          engine::LogType type) {
  // Closed, the entry is not taken: the refusal's own warning would come back here.
  if (!S().capture || S().closed) return;
  FileLogLevel level;
  switch (type) {
    case engine::LogType::Log:
      level = FileLogLevel::Information;
      break;
    case engine::LogType::Warning:
      level = FileLogLevel::Warning;
      break;
    case engine::LogType::Error:
      level = FileLogLevel::Error;
      break;
    case engine::LogType::Exception:
      level = FileLogLevel::Exception;
      break;
    case engine::LogType::Assert:
      level = FileLogLevel::Assertion;
      break;
    default:
      return;
  }
  Write(level, message, stack);
}

std::string FileLog::FileName() {
  if (!S().date_in_name) return engine::Format("log_{0}.txt", S().suffix);
  const DateTime& t = S().start_time;
  return engine::Format("log_{0}-{1}-{2}_{3}.txt", D(t.Year(), "D4"), D(t.Month(), "D2"),
                        D(t.Day(), "D2"), S().suffix);
}

std::string FileLog::FilePath() {
  const std::string folder =
      S().folder.empty() ? engine::Application::persistentDataPath() : S().folder;
  return folder + "/" + FileName();
}

Ref<FileLogHost> FileLog::Host() {
  return S().host;
}

void FileLog::FlushBuffer() {
  constexpr std::size_t kKeptRoom = 1 << 20;  // a burst's larger buffer is not kept for good
  std::lock_guard<std::mutex> flushing(S().flush_lock);
  std::string& text = S().spare;
  text.clear();
  {
    std::lock_guard<std::mutex> guard(S().lock);
    text.swap(S().buffer);
  }
  if (text.empty()) return;
  try {
    FileUtils::SaveText(FilePath(), text, false);
  } catch (...) {
    text.clear();
    throw;
  }
  text.clear();
  if (text.capacity() > kKeptRoom) std::string().swap(text);
}

void FileLog::EnsureHost() {
  if (S().host) return;
  auto object = engine::GameObject::Create(FileLogHost::kObjectName);
  S().host = object->AddComponent<FileLogHost>();
  engine::Object::DontDestroyOnLoad(object);
  if (S().time_in_lines || S().date_in_name) S().start_time = DateTime::Now();
  S().host->Restart();
  if (!S().handler_added) {
    engine::Application::logMessageReceived().Add(
        &kHandlerTag, [](const std::string& message, const std::string& stack,
                         engine::LogType type) { OnEngineLog(message, stack, type); });
    S().handler_added = true;
  }
}

void FileLog::ResetForTests() {
  engine::Application::logMessageReceived().RemoveAll(&kHandlerTag);
  if (S().host) engine::Object::DestroyImmediate(S().host->gameObject());
  {
    std::lock_guard<std::mutex> guard(S().lock);
    S().buffer.clear();
  }
  S().spare.clear();
  S().folder.clear();
  S().suffix = kDefaultSuffix;
  S().start_time = DateTime();
  S().host = nullptr;
  S().closed = true;
  S().owner = std::thread::id();
  S().capture = false;
  S().time_in_lines = true;
  S().min_level = 0;
  S().date_in_name = true;
  S().handler_added = false;
  ++generation;
}

}  // namespace riposte
