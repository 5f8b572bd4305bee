#pragma once
// The one file-system layer of the game: whole-file reads and writes, streaming writers, lock
// test, delete, move, copy, directories and a few operations on path text.
//
// Errors: the platform's file error reaches the caller as std::filesystem::filesystem_error
// (its code() tells not-found, access denied, I/O error, invalid argument). Only Delete,
// TryDelete, TryMove, TryCopy, DeleteDirectory and SaveJson catch; they log through the engine
// log, never the game's Log facade. No state of its own beyond the lock table; any thread.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace pugi {
class xml_document;
}

namespace riposte {

using FileError = std::filesystem::filesystem_error;
using Bytes = std::vector<std::uint8_t>;

enum class FileMode {
  CreateNew = 1,
  Create = 2,
  Open = 3,
  OpenOrCreate = 4,
  Truncate = 5,
  Append = 6
};
enum class FileAccess { Read = 1, Write = 2, ReadWrite = 3 };
enum class JsonFormatting { None = 0, Indented = 1 };

// A buffered file stream (8192 bytes), usable as a std::iostream. A stream opened for writing
// only holds the file exclusively until it is closed.
class FileStream : public std::iostream {
 public:
  ~FileStream() override;
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;

  const std::string& path() const { return path_; }
  // Flushes and closes; a write failure while flushing throws. Closing twice does nothing.
  void Close();
  bool is_open() const;
  // Bytes in the file, buffered writes included.
  std::int64_t Length();

 private:
  friend class FileUtils;
  friend class TextFileWriter;
  class Buffer;
  FileStream(std::string path, std::unique_ptr<Buffer> buffer);

  std::string path_;
  std::unique_ptr<Buffer> buffer_;
};

// A text writer over a file: UTF-8, a byte-order mark at the start of a file written from
// position 0, 4096-character buffer. Others may read the file while it is open.
class TextFileWriter {
 public:
  ~TextFileWriter();
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  void Write(std::string_view text);
  void WriteLine(std::string_view text = {});
  // A write failure throws FileError.
  void Flush();
  void Close();
  const std::string& path() const;

 private:
  friend class FileUtils;
  explicit TextFileWriter(std::unique_ptr<FileStream> stream);

  std::unique_ptr<FileStream> stream_;
};

class FileUtils {
 public:
  // Reading.
  // True only for an existing regular file; false for directories, empty or blank paths and
  // paths with a NUL character. Never fails.
  static bool Exists(std::string_view path);
  static Bytes ReadAllBytes(const std::string& path);
  // UTF-8; a byte-order mark of UTF-8, UTF-16 or UTF-32 is honoured and removed.
  static std::string ReadAllText(const std::string& path);
  // As ReadAllText of at most the file's first max_bytes bytes: a file that is too long to be
  // what the caller expects is never read whole.
  static std::string ReadTextStart(const std::string& path, std::size_t max_bytes);
  static std::optional<Bytes> ReadAllBytesIfExists(const std::string& path);
  static std::optional<std::string> ReadAllTextIfExists(const std::string& path);
  // Lines without their breaks (\n, \r\n or \r); a final break adds no empty line.
  static std::optional<std::vector<std::string>> ReadAllLinesIfExists(const std::string& path);
  static std::int64_t GetLength(const std::string& path);
  // Everything left in the stream, read 512 bytes at a time; the stream is neither rewound nor
  // closed.
  static Bytes ReadToEnd(std::istream& stream);

  // Writing. Text is written as UTF-8 without byte-order mark. Every whole-file write replaces
  // the file through the engine's atomic write (temporary file beside it, sync, rename), so a
  // failed write leaves the old content; only appends write in place.
  static void WriteAllBytes(const std::string& path, const Bytes& bytes);
  static void WriteAllBytes(const std::string& path, std::string_view bytes);
  static void WriteAllText(const std::string& path, std::string_view text);
  static void SaveBytes(const std::string& path, const Bytes& bytes);
  // Appends when overwrite is false and the file exists.
  static void SaveText(const std::string& path, std::string_view text, bool overwrite = true);
  // Serialises with nlohmann::json (the value needs a to_json); failures are logged, not thrown.
  // Defined in device/file_utils_json.h, which a unit that writes JSON includes.
  template <class T>
  static void SaveJson(const std::string& path, const T& value,
                       JsonFormatting formatting = JsonFormatting::None);
  static void SaveJsonValue(const std::string& path, const std::function<nlohmann::json()>& make,
                            JsonFormatting formatting);
  // Indented by two spaces, with an XML declaration, UTF-8 without byte-order mark.
  static void SaveXml(const pugi::xml_document& document, const std::string& path);
  // The same with the writer's own indentation and pugixml format flags.
  static void SaveXml(const pugi::xml_document& document, const std::string& path,
                      const char* indent, unsigned format_flags);
  static std::unique_ptr<TextFileWriter> OpenTextWriter(const std::string& path, bool append);
  static void UseTextWriter(const std::string& path,
                            const std::function<void(TextFileWriter&)>& callback, bool append);
  static std::unique_ptr<FileStream> OpenStream(const std::string& path, FileMode mode,
                                                FileAccess access);
  static std::unique_ptr<FileStream> OpenForAppend(const std::string& path);
  static void UseStream(const std::string& path, const std::function<void(FileStream&)>& callback,
                        FileMode mode, FileAccess access);

  // File management.
  static bool IsLocked(const std::string& path);
  static bool Delete(const std::string& path);
  static bool TryDelete(const std::string& path);
  static bool Move(const std::string& source, const std::string& target);
  static bool TryMove(const std::string& source, const std::string& target);
  static bool Copy(const std::string& source, const std::string& target, bool overwrite);
  static bool TryCopy(const std::string& source, const std::string& target);

  // Directories. Listings are sorted by name (ordinal), so every run sees the same order.
  static bool EnsureDirectory(const std::string& directory);
  static void DeleteDirectory(const std::string& directory, bool recursive);
  static bool RecreateDirectory(const std::string& directory);
  static void ClearDirectory(const std::string& directory);
  static std::vector<std::string> ListFiles(const std::string& directory);
  // '*' any run of characters, '?' one character; case-sensitive.
  static std::vector<std::string> ListFilesMatching(const std::string& directory,
                                                    std::string_view pattern);
  static std::vector<std::string> ListDirectories(const std::string& directory);

  // Path text. Separators are '/' and '\\'.
  static std::string NormalizePath(std::string_view path);
  static void CreateParentDirectories(std::string_view path);
  static std::optional<std::string> GetAncestorPath(std::string_view path, int level);
  static std::optional<std::string> GetAncestorName(std::string_view path, int level);

  // True for a name that stays in the folder it is put in: not empty, not ".", no separator, no
  // "..", no NUL. Names from outside (downloads, bundles) are checked with it before they become
  // paths.
  static bool IsPlainFileName(std::string_view name);
  // As IsPlainFileName and without a ':' either (a drive or stream name on other systems): the
  // rule for file names that data files give.
  static bool IsPlainDataFileName(std::string_view name);

  // The directory part of a path ("" when it has none), as the platform's path helper gives it.
  static std::string DirectoryOf(std::string_view path);
  // True when the glob pattern ('*', '?') matches the whole name.
  static bool MatchesPattern(std::string_view name, std::string_view pattern);
};

}  // namespace riposte
