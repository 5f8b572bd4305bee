#include "platform/engine/atomic_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/engine/debug.h"
#include "platform/engine/resource_probes.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

FileCallHook& Hook() {
  static FileCallHook hook;
  return hook;
}

// False (errno set) when the test hook fails the call.
bool Allowed(const std::string& path, FileCall call) {
  if (!Hook()) return true;
  const int err = Hook()(path, call);
  if (err == 0) return true;
  errno = err;
  return false;
}

std::string NameOf(const std::string& path) {
  return fs::path(path).filename().string();
}

bool WriteAll(int fd, std::string_view data, const std::string& path) {
  if (!Allowed(path, FileCall::Write)) return false;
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
  if (!Allowed(folder, FileCall::SyncFolder)) return false;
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
  struct stat target{};
  if (::lstat(path.c_str(), &target) == 0) {
    if (S_ISDIR(target.st_mode)) return fail("target is a folder", EISDIR, {});
    // A save never writes through a link, whichever way it points: the link is kept aside.
    if (S_ISLNK(target.st_mode)) {
      const std::string aside = SetAsideFile(path);
      if (aside.empty()) return fail("set aside a link", errno, {});
      Debug::LogWarning("A link at a save's name was set aside: " + NameOf(path) + " -> " + NameOf(aside));
    }
  }
  const std::string temp_path = temp.empty() ? TempNameFor(path) : temp;
  const bool swap = options.reuse_temporary && !temp.empty();
  bool reuse = swap;
  if (!temp.empty()) {
    // A named temporary may be left from an interrupted save, or kept from the last one. Only a
    // plain file is reused in place; anything else there (a link, dangling or not) is removed.
    struct stat left{};
    if (::lstat(temp_path.c_str(), &left) == 0) {
      if (S_ISDIR(left.st_mode)) return fail("temporary is a folder", EISDIR, {});
      if (!S_ISREG(left.st_mode) || !reuse) {
        if (S_ISLNK(left.st_mode)) Debug::LogWarning("A link at a save's temporary was removed: " + NameOf(temp_path));
        if (::unlink(temp_path.c_str()) != 0 && errno != ENOENT) return fail("create", errno, {});
        reuse = false;
      }
    } else {
      reuse = false;
    }
  }
  // New temporaries are made, never opened: O_EXCL and O_NOFOLLOW refuse anything planted.
  const int flags = O_WRONLY | O_CLOEXEC | O_NOFOLLOW | (reuse ? 0 : O_CREAT | O_EXCL);
  if (!Allowed(temp_path, FileCall::Open)) return fail("create", errno, {});
  std::error_code ec;
  int fd = ::open(temp_path.c_str(), flags, options.mode);
  // The folder is made only when it is missing: no status call on every save.
  if (fd < 0 && errno == ENOENT && options.create_folders && !reuse) {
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
  if (!WriteAll(fd, bytes, temp_path)) {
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
  if (!Allowed(temp_path, FileCall::Sync) || ::fsync(fd) != 0) {
    int err = errno;
    ::close(fd);
    return fail("flush", err, temp_path);
  }
  if (::close(fd) != 0) return fail("close", errno, temp_path);
  path_ = path;
  temp_ = temp_path;
  swap_ = swap;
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
  if (!Allowed(path_, FileCall::Rename)) {
    const int err = errno;
    if (error) *error = "could not write " + path_ + " (rename: " + std::strerror(err) + ")";
    return false;
  }
  // The exchange never moves a link into the temporary's place: a link planted at the target
  // since Prepare is replaced by the plain rename.
  struct stat target{};
  const bool target_is_link = ::lstat(path_.c_str(), &target) == 0 && S_ISLNK(target.st_mode);
  bool moved = false;
  if (swap_ && !target_is_link) {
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

std::string SetAsideFile(const std::string& path, std::string_view suffix) {
  const std::string base = path + std::string(suffix);
  for (int n = 0; n < 1000; ++n) {
    const std::string aside = n == 0 ? base : base + "." + std::to_string(n);
    // No replace: an earlier set-aside keeps its name and the next number is tried.
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
      ResourceProbeScope::Forget();
      return aside;
    }
    if (errno == EEXIST) continue;
    if (errno == EINVAL || errno == ENOSYS) {
      // A file system without the no-replace rename: look first, then rename.
      struct stat st{};
      if (::lstat(aside.c_str(), &st) == 0) continue;
      if (::rename(path.c_str(), aside.c_str()) == 0) {
        ResourceProbeScope::Forget();
        return aside;
      }
    }
    return {};
  }
  errno = EEXIST;
  return {};
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool FolderLock::Acquire(const std::string& folder, std::string* error) {
  if (fd_ >= 0) return true;
  std::error_code ec;
  fs::create_directories(folder, ec);
  const std::string path = (fs::path(folder) / kFileName).string();
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    const int err = errno;
    if (error) *error = "cannot lock " + folder + " with " + path + " (" + std::strerror(err) + ")";
    errno = err;
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    if (error) {
      *error = err == EWOULDBLOCK ? "the home " + folder + " is in use by another game"
                                  : "cannot lock " + folder + " with " + path + " (" + std::strerror(err) + ")";
    }
    errno = err;
    return false;
  }
  fd_ = fd;
  return true;
}

void SetFileCallHook(FileCallHook hook) {
  Hook() = std::move(hook);
}

}  // namespace engine
