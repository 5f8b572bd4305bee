/*
 * Reads, writes, copies and deletes whole files and folders on top of std::filesystem and the
 * standard streams. Each path passes through one UTF-8 conversion before it reaches the library.
 * Failures follow two styles: reading, writing and copying throw filesystem_error, while deleting
 * and making a folder on its own log the error and carry on. The two existence checks swallow
 * errors and serve as guards for the other operations.
 */
#include "core/base/detail/file_io.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/engine/debug.h"

namespace riposte::detail {
namespace fs = std::filesystem;

namespace {

// Going through u8string tells the library that the bytes are UTF-8. A path built from plain chars
// would be read in the platform's narrow encoding, which on Windows can garble non-ASCII names.
fs::path ToPath(std::string_view path) {
  return fs::path(std::u8string(path.begin(), path.end()));
}

// The code is the caller's choice for the step that failed, not the system's own error number.
[[noreturn]] void ThrowFileError(const std::string& what, const std::string& path,
                                 std::errc code) {
  throw fs::filesystem_error(what, ToPath(path), std::make_error_code(code));
}

void WriteWhole(const std::string& path, std::string_view bytes) {
  std::ofstream out(ToPath(path), std::ios::binary | std::ios::trunc);
  if (!out) ThrowFileError("cannot open file for writing", path, std::errc::permission_denied);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffered bytes, so an error such as a full disk may show up only here. The
  // check therefore has to follow the close.
  out.close();
  if (!out) ThrowFileError("cannot write file", path, std::errc::io_error);
}

}  // namespace

bool FileExists(std::string_view path) {
  if (path.empty()) return false;
  std::error_code ec;
  return fs::is_regular_file(ToPath(path), ec);
}

bool DirectoryExists(std::string_view path) {
  if (path.empty()) return false;
  std::error_code ec;
  return fs::is_directory(ToPath(path), ec);
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(ToPath(path), std::ios::binary);
  // On some systems a folder can be opened as a stream, so the extra check turns that case into
  // the same error as a missing file.
  if (!in || !FileExists(path)) {
    ThrowFileError("cannot open file", path, std::errc::no_such_file_or_directory);
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  if (in.bad()) ThrowFileError("cannot read file", path, std::errc::io_error);
  return bytes;
}

std::string ReadFileText(const std::string& path) {
  const auto bytes = ReadFileBytes(path);
  std::string text(bytes.begin(), bytes.end());
  // For example the bytes EF BB BF 41 give "A", and a file holding only the mark gives an empty
  // text.
  if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  return text;
}

void WriteFileBytes(const std::string& path, std::string_view bytes) { WriteWhole(path, bytes); }

void WriteFileCreatingFolder(const std::string& path, std::string_view bytes) {
  const fs::path parent = ToPath(path).parent_path();
  // A bare file name has no parent, and there is then no folder to create.
  if (!parent.empty()) fs::create_directories(parent);
  WriteWhole(path, bytes);
}

bool DeleteFile(const std::string& path) {
  // A folder is refused here as well; fs::remove on its own would delete an empty one.
  if (!FileExists(path)) return false;
  std::error_code ec;
  const bool removed = fs::remove(ToPath(path), ec);
  if (ec) {
    engine::Debug::LogError("Cannot delete " + path + ": " + ec.message());
    return false;
  }
  return removed;
}

void CopyFile(const std::string& from, const std::string& to, bool overwrite) {
  const fs::path parent = ToPath(to).parent_path();
  if (!parent.empty()) fs::create_directories(parent);
  // Without overwrite an existing target makes copy_file throw.
  fs::copy_file(ToPath(from), ToPath(to),
                overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none);
}

bool EnsureDirectory(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  fs::create_directories(ToPath(path), ec);
  if (ec) engine::Debug::LogError("Cannot create folder " + path + ": " + ec.message());
  // The folder is looked up again because create_directories returns false for one that already
  // exists, which counts as success here.
  return DirectoryExists(path);
}

void DeleteDirectoryTree(const std::string& path) {
  if (!DirectoryExists(path)) return;
  std::error_code ec;
  fs::remove_all(ToPath(path), ec);
  if (ec) engine::Debug::LogError("Cannot delete folder " + path + ": " + ec.message());
}

}  // namespace riposte::detail
