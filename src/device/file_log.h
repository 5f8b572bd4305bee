#pragma once
// A developer's run log in one text file: lines gather in memory and a hidden host component
// appends them to the file once a second, so writers never wait for the disk. Optionally every
// engine log entry is captured too. Nothing in a normal run opens it; `riposte --file-log DIR`
// does.
//
// Write may be called from any thread (the buffer is guarded by a mutex); Open, Close and the
// flush run on the main thread.
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "platform/engine/behaviour.h"
#include "platform/engine/debug.h"
#include "platform/engine/object.h"

namespace riposte {

enum class FileLogLevel : std::uint8_t {
  Information = 0,
  Warning = 1,
  Error = 2,
  Exception = 3,
  Assertion = 4
};

class FileLogHost : public engine::MonoBehaviour {
 public:
  static constexpr const char* kObjectName = "FileLog";

  // Appends the buffered lines to the file. A flush already running on this host returns at
  // once; a file error goes to the engine log.
  void Flush();
  // Stops the host's coroutines and starts the flush loop again.
  void Restart();

 private:
  engine::Routine FlushLoop();
  bool flushing_ = false;
};

class FileLog {
 public:
  static constexpr const char* kDefaultSuffix = "riposte";
  static constexpr float kFlushSeconds = 1.0f;

  // Folder empty: the persistent data folder. An empty suffix keeps the last one. A folder or
  // file that cannot be made throws FileError and leaves the log closed.
  static void Open(std::string_view folder, std::string_view suffix, bool capture_engine_log,
                   bool date_in_name = true, bool time_in_lines = true,
                   std::uint8_t min_level = 0);
  // Flushes, then refuses further writes.
  static void Close();
  static bool IsClosed();

  // One line: "<local time of the call> [<LEVEL>] <message>" (time and level only when the log
  // was opened with times in lines); a non-empty stack follows the message on its own lines.
  static void Write(FileLogLevel level, std::string_view message, std::string_view stack = {});
  static void WriteException(const std::exception& e);
  // The engine log handler: captured only while the log was opened with capture on.
  static void OnEngineLog(const std::string& message, const std::string& stack,
                          engine::LogType type);

  static std::string FileName();
  static std::string FilePath();
  static engine::Ref<FileLogHost> Host();

  // Takes the buffered text and appends it to the file (the host's flush without its re-entry
  // guard). A file error throws.
  static void FlushBuffer();

  // Closed, default settings, empty buffer; the host is destroyed and the handler removed.
  static void ResetForTests();

 private:
  static void EnsureHost();
};

}  // namespace riposte
