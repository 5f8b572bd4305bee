/*
 * Reaches the folder of a file operation one name at a time from an open root, then acts on the
 * last name relative to that folder's descriptor. Paths are first made absolute and normal by text
 * alone, then matched against the roots, and the names left below the chosen root are opened in
 * turn without following links. Opening, removing and renaming share this walk and differ in the
 * final call. Failures return false or -1 with a message when the caller asked for one.
 */
#include "platform/engine/folder_walk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/engine/engine_settings.h"
#include "platform/engine/test_resets.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::vector<std::string>& Trusted() {
  static std::vector<std::string> trusted;
  return trusted;
}

// Works on the text without consulting the disk: "/h/a/../b/" becomes "/h/b" even if "a" is a
// link. When the current folder cannot be read, the path is normalized as given.
fs::path Normal(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(path), ec);
  if (ec) p = fs::path(path);
  p = p.lexically_normal();
  // "a/b/" and "a/b" are the same folder.
  if (!p.empty() && p.filename().empty()) p = p.parent_path();
  return p;
}

// The names of `path` below `root`, or nothing when `path` is not below it (or is it).
bool Below(const fs::path& root, const fs::path& path, std::vector<std::string>& names) {
  names.clear();
  auto r = root.begin();
  auto p = path.begin();
  // Compares whole names, so "/home/ab" is not below "/home/a". For root "/h" and path "/h/x/y"
  // the names left are "x" and "y"; a path equal to its root succeeds with no names.
  for (; r != root.end(); ++r, ++p) {
    if (p == path.end() || *r != *p) return false;
  }
  for (; p != path.end(); ++p) names.push_back(p->string());
  return true;
}

struct Root {
  fs::path path;
  std::vector<std::string> names;  // of the folder asked for, below the root
};

// The root a folder is walked from: the deepest trusted folder holding it, else the home, else
// the persistent or cache folder when set apart from the home. False when under none.
bool RootOf(const fs::path& folder, Root& out) {
  const EngineSettings& settings = EngineSettings::Current();
  std::vector<std::string> names;
  bool found = false;
  for (const std::string& trusted : Trusted()) {
    const fs::path root = Normal(trusted);
    // All matching roots are prefixes of the same folder, so the longer text is the deeper one.
    if (Below(root, folder, names) && (!found || root.string().size() > out.path.string().size())) {
      out = {root, names};
      found = true;
    }
  }
  if (found) return true;
  // With no home set, the persistent and cache folders are not tried either, and only trusted
  // folders act as roots.
  if (settings.home_folder.empty()) return false;
  // The home comes first, so a persistent or cache folder inside it is walked from the home and
  // the names in between are checked for links too.
  for (const std::string& root_text :
       {settings.home_folder, settings.PersistentDataPath(), settings.TemporaryCachePath()}) {
    const fs::path root = Normal(root_text);
    if (Below(root, folder, names)) {
      out = {root, names};
      return true;
    }
  }
  return false;
}

// Sets errno last, since assigning the message may change it. Callers save errno before composing
// their text for the same reason.
bool Fail(std::string* error, const std::string& message, int err) {
  if (error) *error = message;
  errno = err;
  return false;
}

// Opens (and with `create` makes) the folder as given, links followed: a root or a folder
// under no root.
bool OpenAsGiven(const fs::path& folder, bool create, Fd& out, std::string* error) {
  const std::string text = folder.empty() ? "." : folder.string();
  int fd = ::open(text.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Only a missing folder is made; any other failure, such as denied permission, goes straight to
  // the report below.
  if (fd < 0 && errno == ENOENT && create) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return Fail(error, "cannot make the folder " + text + " (" + ec.message() + ")", ec.value());
    fd = ::open(text.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  }
  if (fd < 0) {
    const int err = errno;
    return Fail(error, "cannot open the folder " + text + " (" + std::strerror(err) + ")", err);
  }
  out.reset(fd);
  return true;
}

// AT_SYMLINK_NOFOLLOW makes the call describe the link itself. An entry that cannot be examined
// counts as no link.
bool IsLinkAt(int dir, const std::string& name) {
  struct stat st{};
  return ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace

std::string WalkRefusal(const std::string& entry, int err) {
  if (err == ELOOP) return "a link stands at " + entry + ": nothing is written through it";
  if (err == ENOTDIR) return "a file stands at " + entry + " where a folder belongs";
  return "cannot open " + entry + " (" + std::strerror(err) + ")";
}

bool WalkToFolder(const std::string& folder_text, bool create, Fd& out, std::string* error) {
  const fs::path folder = Normal(folder_text.empty() ? "." : folder_text);
  Root root;
  if (!RootOf(folder, root)) return OpenAsGiven(folder, create, out, error);
  Fd dir;
  // The root is the one step of the walk where links are followed.
  if (!OpenAsGiven(root.path, create, dir, error)) return false;
  fs::path reached = root.path;
  for (const std::string& name : root.names) {
    reached /= name;
    int fd = ::openat(dir.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT && create) {
      // EEXIST is accepted because another process may have made the entry since the failed open.
      // The open that follows still decides whether it is a real folder.
      if (::mkdirat(dir.get(), name.c_str(), 0755) != 0 && errno != EEXIST) {
        const int err = errno;
        return Fail(error, "cannot make the folder " + reached.string() + " (" + std::strerror(err) + ")", err);
      }
      fd = ::openat(dir.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    }
    if (fd < 0) {
      int err = errno;
      // O_NOFOLLOW with O_DIRECTORY may answer either for a link: the entry itself tells.
      if ((err == ELOOP || err == ENOTDIR) && IsLinkAt(dir.get(), name)) err = ELOOP;
      return Fail(error, WalkRefusal(reached.string(), err), err);
    }
    // The parent must stay open until its child has been opened relative to it; this closes the
    // parent and steps down.
    dir.reset(fd);
  }
  // Handed over only once the whole walk has succeeded, so a failed walk leaves the caller's
  // descriptor as it was.
  out = std::move(dir);
  return true;
}

bool WalkToFolderOf(const std::string& path, bool create, WalkedPath& out, std::string* error) {
  const fs::path p(path);
  std::string name = p.filename().string();
  // A path such as "a/b/" ends in an empty name, and "." or ".." names a folder rather than an
  // entry in one.
  if (name.empty() || name == "." || name == "..") {
    return Fail(error, "no file name in " + path, EINVAL);
  }
  const std::string folder = p.parent_path().string();
  out.name = std::move(name);
  // A bare "save.txt" has no parent part, so its folder becomes the current one.
  out.folder_path = folder.empty() ? "." : folder;
  return WalkToFolder(out.folder_path, create, out.folder, error);
}

// The descriptor is needed only for the walk and closes on return.
bool MakeFoldersWalked(const std::string& folder, std::string* error) {
  Fd fd;
  return WalkToFolder(folder, true, fd, error);
}

// Missing folders are not made here, even when the flags hold O_CREAT. The caller owns the
// returned descriptor and must close it.
int OpenForWriteWalked(const std::string& path, int flags, mode_t mode, std::string* error) {
  WalkedPath at;
  if (!WalkToFolderOf(path, false, at, error)) return -1;
  int fd;
  do {
    fd = ::openat(at.folder.get(), at.name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    int err = errno;
    // ENOTDIR can stand for a link when the caller's flags include O_DIRECTORY, so the entry is
    // checked and reported as ELOOP.
    if (err == ELOOP || (err == ENOTDIR && IsLinkAt(at.folder.get(), at.name))) err = ELOOP;
    if (error) *error = err == ELOOP ? WalkRefusal(path, err) : "cannot open " + path + " (" + std::strerror(err) + ")";
    errno = err;
    return -1;
  }
  return fd;
}

bool RemoveFileWalked(const std::string& path, std::string* error) {
  WalkedPath at;
  if (!WalkToFolderOf(path, false, at, error)) return false;
  // Flags of 0 mean that a folder at this name is refused rather than removed.
  if (::unlinkat(at.folder.get(), at.name.c_str(), 0) != 0) {
    const int err = errno;
    return Fail(error, "cannot remove " + path + " (" + std::strerror(err) + ")", err);
  }
  return true;
}

bool RenameWalked(const std::string& source, const std::string& target, std::string* error) {
  WalkedPath from;
  WalkedPath to;
  // Both folders stay open until the rename, which then depends on the two descriptors and not on
  // the full paths. The source is walked first, so its failure is the one reported.
  if (!WalkToFolderOf(source, false, from, error) || !WalkToFolderOf(target, false, to, error)) return false;
  if (::renameat(from.folder.get(), from.name.c_str(), to.folder.get(), to.name.c_str()) != 0) {
    const int err = errno;
    return Fail(error, "cannot move " + source + " to " + target + " (" + std::strerror(err) + ")", err);
  }
  return true;
}

void TrustWriteFolder(const std::string& folder) {
  auto& trusted = Trusted();
  if (trusted.empty()) TestResets::Add("folder_walk", [] { Trusted().clear(); });
  // Compared as given, before normalizing, so "a" and "a/" are both kept; RootOf reduces them to
  // the same root.
  for (const std::string& t : trusted) {
    if (t == folder) return;
  }
  trusted.push_back(folder);
}

}  // namespace engine
