#include "platform/engine/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/engine/debug.h"
#include "platform/engine/folder_walk.h"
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

bool SyncFolderFd(int fd, const std::string& folder) {
  if (!Allowed(folder, FileCall::SyncFolder)) return false;
  return ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync folders
}

std::string TempNameFor(const std::string& name) {
  static std::atomic<unsigned> counter{0};
  return name + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter.fetch_add(1));
}

bool LstatAt(int dir, const std::string& name, struct stat& st) {
  return ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// Moves `name` in `dir` to the first free name of name + suffix, + ".1", ...; the new name or
// empty (errno set).
std::string SetAsideAt(int dir, const std::string& name, std::string_view suffix) {
  const std::string base = name + std::string(suffix);
  for (int n = 0; n < 1000; ++n) {
    const std::string aside = n == 0 ? base : base + "." + std::to_string(n);
    // No replace: an earlier set-aside keeps its name and the next number is tried.
    if (::renameat2(dir, name.c_str(), dir, aside.c_str(), RENAME_NOREPLACE) == 0) {
      ResourceProbeScope::Forget();
      return aside;
    }
    if (errno == EEXIST) continue;
    if (errno == EINVAL || errno == ENOSYS) {
      // A file system without the no-replace rename: look first, then rename.
      struct stat st{};
      if (LstatAt(dir, aside, st)) continue;
      if (::renameat(dir, name.c_str(), dir, aside.c_str()) == 0) {
        ResourceProbeScope::Forget();
        return aside;
      }
    }
    return {};
  }
  errno = EEXIST;
  return {};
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
  WalkedPath at;
  auto fail = [&](const char* step, int err, bool written) {
    if (written) ::unlinkat(at.folder.get(), temp_name_.c_str(), 0);
    if (error) *error = "could not write " + path + " (" + step + ": " + std::strerror(err) + ")";
    errno = err;
    return false;
  };
  if (path.empty()) return fail("no file name", EINVAL, false);
  if (!temp.empty() && fs::path(temp).parent_path() != fs::path(path).parent_path()) {
    return fail("temporary outside the target's folder", EINVAL, false);
  }
  // The folder by the one walk: no link below the home on the way, made when missing.
  std::string walk_error;
  if (!WalkToFolderOf(path, options.create_folders, at, &walk_error)) {
    const int err = errno;
    if (error) *error = "could not write " + path + " (" + walk_error + ")";
    errno = err;
    return false;
  }
  const int dir = at.folder.get();
  struct stat target{};
  if (LstatAt(dir, at.name, target)) {
    if (S_ISDIR(target.st_mode)) return fail("target is a folder", EISDIR, false);
    // A save never writes through a link, whichever way it points: the link is kept aside.
    if (S_ISLNK(target.st_mode)) {
      const std::string aside = SetAsideAt(dir, at.name, ".corrupt");
      if (aside.empty()) return fail("set aside a link", errno, false);
      Debug::LogWarning("A link at a save's name was set aside: " + at.name + " -> " + aside);
    }
  }
  temp_name_ = temp.empty() ? TempNameFor(at.name) : fs::path(temp).filename().string();
  const std::string temp_path = temp.empty() ? (fs::path(path).parent_path() / temp_name_).string() : temp;
  const bool swap = options.reuse_temporary && !temp.empty();
  bool reuse = swap;
  if (!temp.empty()) {
    // A named temporary may be left from an interrupted save, or kept from the last one. Only a
    // plain file is reused in place; anything else there (a link, dangling or not) is removed.
    struct stat left{};
    if (LstatAt(dir, temp_name_, left)) {
      if (S_ISDIR(left.st_mode)) return fail("temporary is a folder", EISDIR, false);
      if (!S_ISREG(left.st_mode) || !reuse) {
        if (S_ISLNK(left.st_mode)) Debug::LogWarning("A link at a save's temporary was removed: " + temp_name_);
        if (::unlinkat(dir, temp_name_.c_str(), 0) != 0 && errno != ENOENT) return fail("create", errno, false);
        reuse = false;
      }
    } else {
      reuse = false;
    }
  }
  // New temporaries are made, never opened: O_EXCL and O_NOFOLLOW refuse anything planted.
  const int flags = O_WRONLY | O_CLOEXEC | O_NOFOLLOW | (reuse ? 0 : O_CREAT | O_EXCL);
  if (!Allowed(temp_path, FileCall::Open)) return fail("create", errno, false);
  const int fd = ::openat(dir, temp_name_.c_str(), flags, options.mode);
  if (fd < 0) return fail("create", errno, false);
  off_t old_size = 0;
  if (reuse) {
    struct stat st{};
    if (::fstat(fd, &st) != 0) {
      int err = errno;
      ::close(fd);
      return fail("create", err, true);
    }
    old_size = st.st_size;
  }
  if (!WriteAll(fd, bytes, temp_path)) {
    int err = errno;
    ::close(fd);
    return fail("write", err, true);
  }
  if (old_size > static_cast<off_t>(bytes.size()) &&
      ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) {
    int err = errno;
    ::close(fd);
    return fail("write", err, true);
  }
  if (!Allowed(temp_path, FileCall::Sync) || ::fsync(fd) != 0) {
    int err = errno;
    ::close(fd);
    return fail("flush", err, true);
  }
  if (::close(fd) != 0) return fail("close", errno, true);
  path_ = path;
  temp_ = temp_path;
  folder_ = std::move(at.folder);
  name_ = std::move(at.name);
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
  const int dir = folder_.get();
  // The exchange never moves a link into the temporary's place: a link planted at the target
  // since Prepare is replaced by the plain rename.
  struct stat target{};
  const bool target_is_link = LstatAt(dir, name_, target) && S_ISLNK(target.st_mode);
  bool moved = false;
  if (swap_ && !target_is_link) {
    moved = ::renameat2(dir, temp_name_.c_str(), dir, name_.c_str(), RENAME_EXCHANGE) == 0;
    if (!moved && errno != ENOENT && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
      const int err = errno;
      if (error) *error = "could not write " + path_ + " (rename: " + std::strerror(err) + ")";
      errno = err;
      return false;
    }
  }
  if (!moved && ::renameat(dir, temp_name_.c_str(), dir, name_.c_str()) != 0) {
    const int err = errno;
    if (error) *error = "could not write " + path_ + " (rename: " + std::strerror(err) + ")";
    errno = err;
    return false;
  }
  temp_.clear();
  folder_.reset();
  return true;
}

void PreparedFileWrite::Discard() {
  if (temp_.empty()) return;
  const int err = errno;
  ::unlinkat(folder_.get(), temp_name_.c_str(), 0);
  errno = err;
  temp_.clear();
  folder_.reset();
}

bool SyncFolderOf(const std::string& path, std::string* error) {
  const std::string folder = fs::path(path).parent_path().string();
  Fd fd;
  std::string walk_error;
  if (WalkToFolder(folder.empty() ? "." : folder, false, fd, &walk_error) && SyncFolderFd(fd.get(), folder)) {
    return true;
  }
  const int err = errno;
  if (error) {
    *error = "could not write " + path + " (sync folder: " + (walk_error.empty() ? std::strerror(err) : walk_error) + ")";
  }
  errno = err;
  return false;
}

std::string SetAsideFile(const std::string& path, std::string_view suffix) {
  WalkedPath at;
  if (!WalkToFolderOf(path, false, at)) return {};
  const std::string aside = SetAsideAt(at.folder.get(), at.name, suffix);
  if (aside.empty()) return {};
  return (fs::path(path).parent_path() / aside).string();
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool FolderLock::Acquire(const std::string& folder, std::string* error) {
  if (fd_ >= 0) return true;
  const std::string path = (fs::path(folder) / kFileName).string();
  // A home that cannot take a file can take no save either: said as such, not as a lock.
  auto not_writable = [&](int err) {
    if (error) *error = "the home " + folder + " is not writable (" + std::strerror(err) + "): nothing can be saved";
    errno = err;
    return false;
  };
  Fd home;
  std::string walk_error;
  if (!WalkToFolder(folder, true, home, &walk_error)) {
    const int err = errno;
    if (err == EROFS || err == EACCES || err == EPERM) return not_writable(err);
    if (error) *error = "cannot lock " + folder + " (" + walk_error + ")";
    errno = err;
    return false;
  }
  const int fd = ::openat(home.get(), kFileName.data(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    const int err = errno;
    // Refused by the folder, not by the lock file alone: the whole home takes no file.
    const bool home_refuses = err == EROFS || ((err == EACCES || err == EPERM) &&
                                               ::faccessat(home.get(), ".", W_OK, AT_EACCESS) != 0);
    if (home_refuses) return not_writable(err);
    if (error) {
      *error = err == ELOOP ? "cannot lock " + folder + " (" + WalkRefusal(path, err) + ")"
                            : "cannot lock " + folder + " with " + path + " (" + std::strerror(err) + ")";
    }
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

namespace {

// NAME.tmpPID_N as TempNameFor makes it, for a process other than this one.
bool IsStaleTemporary(std::string_view name) {
  const std::size_t at = name.rfind(".tmp");
  if (at == std::string_view::npos || at == 0) return false;
  const std::string_view rest = name.substr(at + 4);
  const std::size_t bar = rest.find('_');
  if (bar == 0 || bar == std::string_view::npos || bar + 1 == rest.size()) return false;
  auto digits = [](std::string_view text) {
    return !text.empty() && text.size() <= 10 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digits(rest.substr(0, bar)) || !digits(rest.substr(bar + 1))) return false;
  return rest.substr(0, bar) != std::to_string(::getpid());
}

int RemoveStaleIn(int dir, int depth) {
  // The home's folders are a few levels deep; a deeper tree is not the game's.
  if (depth > 6) return 0;
  const int listed = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listed < 0) return 0;
  DIR* entries = ::fdopendir(listed);
  if (!entries) {
    ::close(listed);
    return 0;
  }
  std::vector<std::string> folders;
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(entries)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat st{};
    if (!LstatAt(dir, name, st)) continue;
    if (S_ISDIR(st.st_mode)) folders.push_back(name);
    if (S_ISREG(st.st_mode) && IsStaleTemporary(name)) stale.push_back(name);
  }
  ::closedir(entries);
  int removed = 0;
  for (const std::string& name : stale) {
    if (::unlinkat(dir, name.c_str(), 0) == 0) {
      ++removed;
      Debug::Log("A temporary of an earlier run was removed: " + name);
    }
  }
  for (const std::string& name : folders) {
    Fd sub(::openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (sub) removed += RemoveStaleIn(sub.get(), depth + 1);
  }
  return removed;
}

}  // namespace

int RemoveStaleTemporaries(const std::string& home) {
  Fd root;
  if (!WalkToFolder(home, false, root)) return 0;
  const int removed = RemoveStaleIn(root.get(), 0);
  if (removed > 0) ResourceProbeScope::Forget();
  return removed;
}

void SetFileCallHook(FileCallHook hook) {
  Hook() = std::move(hook);
}

}  // namespace engine
