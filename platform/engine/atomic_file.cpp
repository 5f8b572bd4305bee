#include "platform/engine/atomic_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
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
  PreparedFileWrite write;
  return write.Prepare(path, bytes, error, options) && write.Commit(error) && SyncFolderOf(path, error);
}

bool PreparedFileWrite::Prepare(const std::string& path, std::string_view bytes, std::string* error,
                                const AtomicWriteOptions& options, const std::string& temp) {
  Discard();
  // A file about to appear or change: kept probe answers would no longer hold.
  ResourceProbeScope::Forget();
  auto fail = [&](const char* step, int err, const std::string& written) {
    if (!written.empty()) ::unlink(written.c_str());
    if (error) *error = "could not write " + path + " (" + step + ": " + std::strerror(err) + ")";
    errno = err;
    return false;
  };
  if (path.empty()) return fail("no file name", EINVAL, {});
  std::error_code ec;
  if (fs::is_directory(path, ec)) return fail("target is a folder", EISDIR, {});
  const std::string temp_path = temp.empty() ? TempNameFor(path) : temp;
  const bool reuse = options.reuse_temporary && !temp.empty();
  // A named temporary may be left from an interrupted save, or kept from the last one: it is
  // overwritten (in place when reused, so that no blocks are freed and taken again).
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (temp.empty() ? O_EXCL : reuse ? 0 : O_TRUNC);
  int fd = ::open(temp_path.c_str(), flags, options.mode);
  // The folder is made only when it is missing: no status call on every save.
  if (fd < 0 && errno == ENOENT && options.create_folders) {
    const std::string folder = fs::path(path).parent_path().string();
    if (!folder.empty()) {
      fs::create_directories(folder, ec);
      if (ec) return fail("create folder", ec.value(), {});
    }
    fd = ::open(temp_path.c_str(), flags, options.mode);
  }
  if (fd < 0) return fail("create", errno, {});
  off_t old_size = 0;
  if (reuse) {
    struct stat st{};
    if (::fstat(fd, &st) != 0) {
      int err = errno;
      ::close(fd);
      return fail("create", err, temp_path);
    }
    old_size = st.st_size;
  }
  if (!WriteAll(fd, bytes)) {
    int err = errno;
    ::close(fd);
    return fail("write", err, temp_path);
  }
  if (old_size > static_cast<off_t>(bytes.size()) &&
      ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) {
    int err = errno;
    ::close(fd);
    return fail("write", err, temp_path);
  }
  if (::fsync(fd) != 0) {
    int err = errno;
    ::close(fd);
    return fail("flush", err, temp_path);
  }
  if (::close(fd) != 0) return fail("close", errno, temp_path);
  path_ = path;
  temp_ = temp_path;
  swap_ = reuse;
  return true;
}

bool PreparedFileWrite::Commit(std::string* error) {
  if (temp_.empty()) {
    if (error) *error = "could not write " + path_ + " (nothing prepared)";
    errno = EINVAL;
    return false;
  }
  ResourceProbeScope::Forget();
  // Swapped in one step, so the target holds the old bytes or the new ones; the old ones stay
  // in the temporary for the next save. A missing target, or a file system that cannot swap,
  // takes a plain rename.
  bool moved = false;
  if (swap_) {
    moved = ::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, path_.c_str(), RENAME_EXCHANGE) == 0;
    if (!moved && errno != ENOENT && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
      const int err = errno;
      if (error) *error = "could not write " + path_ + " (rename: " + std::strerror(err) + ")";
      errno = err;
      return false;
    }
  }
  if (!moved && ::rename(temp_.c_str(), path_.c_str()) != 0) {
    const int err = errno;
    if (error) *error = "could not write " + path_ + " (rename: " + std::strerror(err) + ")";
    errno = err;
    return false;
  }
  temp_.clear();
  return true;
}

void PreparedFileWrite::Discard() {
  if (temp_.empty()) return;
  const int err = errno;
  ::unlink(temp_.c_str());
  errno = err;
  temp_.clear();
}

bool SyncFolderOf(const std::string& path, std::string* error) {
  if (SyncFolder(fs::path(path).parent_path().string())) return true;
  const int err = errno;
  if (error) *error = "could not write " + path + " (sync folder: " + std::strerror(err) + ")";
  errno = err;
  return false;
}

}  // namespace engine
