#include "platform/engine/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/engine/resource_probes.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

bool WriteAll(int fd, std::string_view data) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = EIO;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

bool SyncFolder(const std::string& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync folders
  ::close(fd);
  return ok;
}

std::string TempNameFor(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  return path + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter.fetch_add(1));
}

}  // namespace

bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error,
                     const AtomicWriteOptions& options) {
  // A file about to appear or change: kept probe answers would no longer hold.
  ResourceProbeScope::Forget();
  auto fail = [&](const char* step, int err, const std::string& temp) {
    if (!temp.empty()) ::unlink(temp.c_str());
    if (error) *error = "could not write " + path + " (" + step + ": " + std::strerror(err) + ")";
    return false;
  };
  if (path.empty()) return fail("no file name", EINVAL, {});
  std::error_code ec;
  if (fs::is_directory(path, ec)) return fail("target is a folder", EISDIR, {});
  const std::string folder = fs::path(path).parent_path().string();
  if (options.create_folders && !folder.empty()) {
    fs::create_directories(folder, ec);
    if (ec) return fail("create folder", ec.value(), {});
  }
  const std::string temp = TempNameFor(path);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, options.mode);
  if (fd < 0) return fail("create", errno, {});
  if (!WriteAll(fd, bytes)) {
    int err = errno;
    ::close(fd);
    return fail("write", err, temp);
  }
  if (::fsync(fd) != 0) {
    int err = errno;
    ::close(fd);
    return fail("flush", err, temp);
  }
  if (::close(fd) != 0) return fail("close", errno, temp);
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("rename", errno, temp);
  if (!SyncFolder(folder)) return fail("sync folder", errno, {});
  return true;
}

}  // namespace engine
