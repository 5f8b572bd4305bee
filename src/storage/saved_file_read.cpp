/*
 * Reads saved files with plain POSIX calls, so that an absent file, one over the limit and one
 * that fails to read stay distinct: the first two are statuses, the last a SavedFileError carrying
 * errno. The checks use the same rules but only try the read, and SetAsideSavedFile moves a
 * damaged file out of the way. Names are first examined with lstat, which sees a link itself and
 * not its target.
 */
#include "storage/saved_file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "foundation/log.h"
#include "platform/engine/atomic_file.h"
#include "storage/damaged_files.h"
#include "storage/local_storage.h"

namespace riposte {
namespace {

std::string NameOf(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

// A link found among the saved files: kept aside, never followed.
void SetAsideLink(const std::string& path) {
  const std::string aside = engine::SetAsideFile(path);
  // With the link still in place, reporting no file would be untrue, so the failed move is thrown.
  if (aside.empty()) throw SavedFileError(path, errno);
  Log::Warning("A link in the save folder was set aside: " + NameOf(path) + " -> " + NameOf(aside));
}

}  // namespace

SavedFileError::SavedFileError(const std::string& path, int error)
    : StartupException("could not read " + path + " (" + std::strerror(error) + ")"), error_(error) {}

SavedFileRead ReadSavedFile(const std::string& path, std::uintmax_t max_bytes) {
  struct stat st{};
  if (::lstat(path.c_str(), &st) != 0) {
    // ENOTDIR means a parent in the path is not a folder, so nothing can exist at this name and it
    // counts as missing.
    if (errno == ENOENT || errno == ENOTDIR) return {};
    throw SavedFileError(path, errno);
  }
  if (S_ISLNK(st.st_mode)) {
    SetAsideLink(path);
    return {};
  }
  if (S_ISDIR(st.st_mode)) throw SavedFileError(path, EISDIR);
  // Opening a FIFO for reading can block until a writer appears, so special files are refused
  // before the open.
  if (!S_ISREG(st.st_mode)) throw SavedFileError(path, EINVAL);
  // Should a link replace the file after lstat, O_NOFOLLOW makes the open fail instead of
  // following it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) throw SavedFileError(path, errno);
  if (::fstat(fd, &st) != 0 || static_cast<std::uintmax_t>(st.st_size) > max_bytes) {
    ::close(fd);
    return {SavedFileRead::Status::TooLarge, {}};
  }
  SavedFileRead read{SavedFileRead::Status::Read, {}};
  read.bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // close may change errno, so the read's error is kept first.
      const int err = errno;
      ::close(fd);
      throw SavedFileError(path, err);
    }
    if (n == 0) break;
    read.bytes.append(buffer, static_cast<std::size_t>(n));
    // The file can grow after its size was taken, so the limit is applied again to what was really
    // read. Exactly max_bytes still passes.
    if (read.bytes.size() > max_bytes) {
      ::close(fd);
      return {SavedFileRead::Status::TooLarge, {}};
    }
  }
  ::close(fd);
  return read;
}

void CheckSavedFileReadable(const std::string& path) {
  struct stat st{};
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return;
    throw SavedFileError(path, errno);
  }
  if (S_ISLNK(st.st_mode)) {
    SetAsideLink(path);
    return;
  }
  if (S_ISDIR(st.st_mode)) throw SavedFileError(path, EISDIR);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) throw SavedFileError(path, errno);
  char byte = 0;
  // Opening can succeed where reading fails, hence the one-byte trial. An empty file gives 0 and
  // counts as readable.
  const ssize_t n = ::read(fd, &byte, 1);
  const int err = errno;
  ::close(fd);
  if (n < 0) throw SavedFileError(path, err);
}

void CheckSignatureReadable(const std::string& path) {
  CheckSavedFileReadable(LocalStorage::SignaturePath(path));
}

std::string SetAsideSavedFile(const std::string& path) {
  struct stat st{};
  if (::lstat(path.c_str(), &st) != 0) return path;
  const std::string aside = engine::SetAsideFile(path);
  // A failed move returns before the signature is touched, so the pair stays together under its
  // old names.
  if (aside.empty()) {
    Log::Error("A damaged saved file could not be set aside: " + NameOf(path) + " (" +
               std::strerror(errno) + ")");
    return {};
  }
  // The new name is registered, since the damaged bytes now lie there.
  DamagedFiles::Add(aside);
  Log::Error("A damaged saved file was set aside: " + NameOf(aside));
  // The signature belongs to the damaged bytes: it goes aside with them (numbered on its own,
  // so it never replaces an earlier one either).
  const std::string signature = LocalStorage::SignaturePath(path);
  if (::lstat(signature.c_str(), &st) == 0) engine::SetAsideFile(signature);
  return aside;
}

}  // namespace riposte
