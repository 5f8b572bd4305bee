#pragma once
// The one atomic whole-file write of the engine layer: every save goes through it.
// The bytes go to a temporary file beside the target, are flushed and synced, the temporary
// file is renamed over the target, and the folder is synced, so the target holds either the
// old content or the new, never a part of either.
//
// No save follows a link: the folder is reached by the one path walk (folder_walk.h), which
// refuses a link at any folder below the home; temporaries are opened with O_NOFOLLOW (new
// ones with O_EXCL), a link at a temporary's name is removed, and a link at the target's name
// is set aside (logged) and replaced by the file, never written through.

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/fd.h"

namespace engine {

struct AtomicWriteOptions {
  // Create missing parent folders first.
  bool create_folders = true;
  // File mode of a newly created target (the temporary file's mode before the rename).
  unsigned mode = 0644;
  // Only with a named temporary (PreparedFileWrite): Commit swaps the target's previous bytes
  // into the temporary instead of freeing them, and the next Prepare overwrites that file in
  // place. A save repeated often then creates and frees no file each time; the named temporary
  // stays beside the target between saves, holding the previous bytes.
  bool reuse_temporary = false;
};

// Writes `bytes` to `path` atomically. On failure returns false, leaves the old file (if any)
// as it was, removes the temporary file and, when `error` is given, says why.
bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr,
                     const AtomicWriteOptions& options = {});

// The same write in two halves, for a save that places several files together: Prepare writes
// and syncs the temporary file, Commit renames it over the target. A temporary that is never
// committed is removed when the object goes. The folder is synced apart (SyncFolderOf), once
// every file of the save is in place.
class PreparedFileWrite {
 public:
  PreparedFileWrite() = default;
  ~PreparedFileWrite() { Discard(); }
  PreparedFileWrite(const PreparedFileWrite&) = delete;
  PreparedFileWrite& operator=(const PreparedFileWrite&) = delete;

  // `temp` names the temporary file when a reader must find it after a crash; empty picks a
  // fresh name beside the target.
  bool Prepare(const std::string& path, std::string_view bytes, std::string* error = nullptr,
               const AtomicWriteOptions& options = {}, const std::string& temp = {});
  // A failed rename leaves the temporary file to the object (removed when it goes, unless kept).
  bool Commit(std::string* error = nullptr);
  bool Prepared() const { return !temp_.empty(); }
  // Removes the temporary file unless it was committed.
  void Discard();
  // Leaves the temporary file where it is, uncommitted (a reader finishes it later).
  void Keep() { temp_.clear(); }

 private:
  std::string path_;
  std::string temp_;
  // The target's folder as the walk opened it, and the two names in it.
  Fd folder_;
  std::string name_;
  std::string temp_name_;
  bool swap_ = false;
};

// Syncs the folder holding `path`, so the renames into it last.
bool SyncFolderOf(const std::string& path, std::string* error = nullptr);

// Moves `path` (the link itself when it is one) to the first free name of `path` + suffix,
// `path` + suffix + ".1", ".2", ..., so that no set-aside ever replaces an earlier one.
// Returns the new name, or empty (errno set) when nothing was moved.
std::string SetAsideFile(const std::string& path, std::string_view suffix = ".corrupt");

// An exclusive lock on a folder for the life of the object (flock on a lock file in it, made
// when missing): two processes never save into the same folder at once. The lock goes with the
// process, however it ends.
class FolderLock {
 public:
  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  static constexpr std::string_view kFileName = ".riposte.lock";
  // False when another process holds it (errno EWOULDBLOCK) or the lock file cannot be made
  // (a home that is not writable says so); error says which.
  bool Acquire(const std::string& folder, std::string* error = nullptr);
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// Removes the temporaries that saves of an earlier run left under `home` (NAME.tmpPID_N of a
// process other than this one), never following a link. Only while this process holds the
// home's FolderLock: then no other game can be writing them. Returns how many went.
int RemoveStaleTemporaries(const std::string& home);

// The file-system calls of a save, in the order a save makes them.
enum class FileCall { Open, Write, Sync, Rename, SyncFolder };
// Tests: called before each of those calls of every save; a non-zero answer fails the call
// with that errno (ENOSPC, EIO, EACCES, ...) as the system would. Null removes it.
using FileCallHook = std::function<int(const std::string& path, FileCall call)>;
void SetFileCallHook(FileCallHook hook);

}  // namespace engine
