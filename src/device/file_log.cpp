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
struct alignas(64) FileLogState {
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

FileLogState& SharedFileLogState() {
  static FileLogState state;
  return state;
}

struct FileLogHandlerTag {};
const FileLogHandlerTag kFileLogHandlerTag;

const char* FileLogLevelName(FileLogLevel level) {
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

std::string FileLogD(int v, const char* digits) {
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
    cache.text = engine::Format("{0}:{1}:{2}", FileLogD(local.Hour(), "D2"),
                                FileLogD(local.Minute(), "D2"), FileLogD(local.Second(), "D2"));
    cache.second = second;
    cache.generation = gen;
  }
  return cache.text;
}

// Into a line kept by the thread, so a write allocates nothing once the line has grown.
void FormatLine(std::string& line, FileLogLevel level, std::string_view message,
                std::string_view stack) {
  line.clear();
  if (SharedFileLogState().time_in_lines) {
    // Each line's own time: a log whose time column never moves tells nothing.
    const std::string& time = LocalTimeOfDay();
    const std::string_view name = FileLogLevelName(level);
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
  if (SharedFileLogState().host) SharedFileLogState().host->Flush();
  SharedFileLogState().folder = TrimFolder(folder);
  SharedFileLogState().capture = capture_engine_log;
  SharedFileLogState().date_in_name = date_in_name;
  SharedFileLogState().time_in_lines = time_in_lines;
  SharedFileLogState().min_level = min_level;
  if (!suffix.empty()) SharedFileLogState().suffix = std::string(suffix);
  SharedFileLogState().owner = std::this_thread::get_id();
  EnsureHost();
  SharedFileLogState().closed = false;
  // A folder or file that cannot be made leaves the log closed: no lines pile up for a file
  // that is not there.
  try {
    const std::string path = FilePath();
    // The folder the user named may be a link; the file in it may not (the walk refuses one).
    if (!SharedFileLogState().folder.empty()) engine::TrustWriteFolder(SharedFileLogState().folder);
    FileUtils::EnsureDirectory(SharedFileLogState().folder.empty()
                                   ? engine::Application::persistentDataPath()
                                   : SharedFileLogState().folder);
    std::string error;
    const int fd = engine::OpenForWriteWalked(path, O_WRONLY | O_CREAT | O_APPEND, 0644, &error);
    if (fd < 0) {
      const int err = errno;
      throw FileError("open: " + error, path, std::error_code(err, std::generic_category()));
    }
    ::close(fd);
  } catch (...) {
    SharedFileLogState().closed = true;
    throw;
  }
}

void FileLog::Close() {
  if (SharedFileLogState().host) SharedFileLogState().host->Flush();
  SharedFileLogState().closed = true;
}

bool FileLog::IsClosed() {
  return SharedFileLogState().closed;
}

void FileLog::Write(FileLogLevel level, std::string_view message, std::string_view stack) {
  FileLogState& s = SharedFileLogState();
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
  if (!SharedFileLogState().capture || SharedFileLogState().closed) return;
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
  if (!SharedFileLogState().date_in_name)
    return engine::Format("log_{0}.txt", SharedFileLogState().suffix);
  const DateTime& t = SharedFileLogState().start_time;
  return engine::Format("log_{0}-{1}-{2}_{3}.txt", FileLogD(t.Year(), "D4"),
                        FileLogD(t.Month(), "D2"), FileLogD(t.Day(), "D2"),
                        SharedFileLogState().suffix);
}

std::string FileLog::FilePath() {
  const std::string folder = SharedFileLogState().folder.empty()
                                 ? engine::Application::persistentDataPath()
                                 : SharedFileLogState().folder;
  return folder + "/" + FileName();
}

Ref<FileLogHost> FileLog::Host() {
  return SharedFileLogState().host;
}

void FileLog::FlushBuffer() {
  constexpr std::size_t kKeptRoom = 1 << 20;  // a burst's larger buffer is not kept for good
  std::lock_guard<std::mutex> flushing(SharedFileLogState().flush_lock);
  std::string& text = SharedFileLogState().spare;
  text.clear();
  {
    std::lock_guard<std::mutex> guard(SharedFileLogState().lock);
    text.swap(SharedFileLogState().buffer);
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
  if (SharedFileLogState().host) return;
  auto object = engine::GameObject::Create(FileLogHost::kObjectName);
  SharedFileLogState().host = object->AddComponent<FileLogHost>();
  engine::Object::DontDestroyOnLoad(object);
  if (SharedFileLogState().time_in_lines || SharedFileLogState().date_in_name)
    SharedFileLogState().start_time = DateTime::Now();
  SharedFileLogState().host->Restart();
  if (!SharedFileLogState().handler_added) {
    engine::Application::logMessageReceived().Add(
        &kFileLogHandlerTag, [](const std::string& message, const std::string& stack,
                                engine::LogType type) { OnEngineLog(message, stack, type); });
    SharedFileLogState().handler_added = true;
  }
}

void FileLog::ResetForTests() {
  engine::Application::logMessageReceived().RemoveAll(&kFileLogHandlerTag);
  if (SharedFileLogState().host)
    engine::Object::DestroyImmediate(SharedFileLogState().host->gameObject());
  {
    std::lock_guard<std::mutex> guard(SharedFileLogState().lock);
    SharedFileLogState().buffer.clear();
  }
  SharedFileLogState().spare.clear();
  SharedFileLogState().folder.clear();
  SharedFileLogState().suffix = kDefaultSuffix;
  SharedFileLogState().start_time = DateTime();
  SharedFileLogState().host = nullptr;
  SharedFileLogState().closed = true;
  SharedFileLogState().owner = std::thread::id();
  SharedFileLogState().capture = false;
  SharedFileLogState().time_in_lines = true;
  SharedFileLogState().min_level = 0;
  SharedFileLogState().date_in_name = true;
  SharedFileLogState().handler_added = false;
  ++generation;
}

}  // namespace riposte
