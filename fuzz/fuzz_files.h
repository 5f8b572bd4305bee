#pragma once
// Files for the fuzz targets whose readers take a path: one folder per process, in memory where
// the system has such a folder (the readers' saves sync every write; on a disk the fixed runs of
// the test would take minutes), and the input written to a file in it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace riposte::fuzzing {

// Removed again when the process ends, so that repeated runs leave nothing behind.
struct OwnFolder {
  std::filesystem::path path;
  ~OwnFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// The process's folder, named after the reader that asks for it first.
inline const std::filesystem::path& Folder(const char* name) {
  static const OwnFolder folder{[name] {
    std::error_code ec;
    const std::filesystem::path memory = "/dev/shm";
    const std::filesystem::path base =
        std::filesystem::is_directory(memory, ec) ? memory : std::filesystem::temp_directory_path();
    return base / (std::string("riposte-fuzz-") + name + "-" + std::to_string(::getpid()));
  }()};
  static const bool created = std::filesystem::create_directories(folder.path);
  (void)created;
  return folder.path;
}

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline void Remove(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

// The input cut at each occurrence of the separator, at most `parts` pieces (the last keeps
// the rest).
inline std::vector<std::string_view> Split(std::string_view text, std::string_view separator, std::size_t parts) {
  std::vector<std::string_view> out;
  while (out.size() + 1 < parts) {
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos) break;
    out.push_back(text.substr(0, at));
    text.remove_prefix(at + separator.size());
  }
  out.push_back(text);
  return out;
}

}  // namespace riposte::fuzzing
