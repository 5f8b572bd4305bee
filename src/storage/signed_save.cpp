#include "storage/signed_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include "foundation/log.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/folder_walk.h"
#include "storage/data_digest.h"
#include "storage/local_storage.h"

namespace riposte {
namespace {

namespace fs = std::filesystem;

const SignedSave::StepHook& Hook() { return SignedSave::stepHook; }

// False when the hook fails the step; throws when it stops the process there.
bool Allowed(const std::string& path, SaveStep step) {
  if (!Hook()) return true;
  switch (Hook()(path, step)) {
    case StepAction::Continue:
      return true;
    case StepAction::Fail:
      errno = EIO;
      return false;
    case StepAction::Stop:
      throw SaveStopped("save stopped at a step: " + path);
  }
  return true;
}

void RemoveQuietly(const std::string& path) {
  const int err = errno;
  engine::RemoveFileWalked(path);
  errno = err;
}

// The data file as a save left it, never through a link.
std::optional<std::string> ReadWhole(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return std::nullopt;
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return text;
}

bool Present(const std::string& path) {
  struct stat st{};
  return ::lstat(path.c_str(), &st) == 0;
}

// What the last committed save of a path left on disk, so that a save of the same bytes onto
// the untouched pair writes (and syncs) nothing.
struct FileMark {
  bool present = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  long long modified = 0;
  friend bool operator==(const FileMark&, const FileMark&) = default;
};

FileMark MarkOf(const std::string& path) {
  struct stat st{};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  return {true, st.st_dev, st.st_ino, st.st_size,
          static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

struct CommittedPair {
  std::size_t hash = 0;
  std::size_t length = 0;
  FileMark data;
  FileMark signature;
};

std::map<std::string, CommittedPair>& Committed() {
  static std::map<std::string, CommittedPair> committed;
  return committed;
}

}  // namespace

std::string SignedSave::TempPath(std::string_view path) {
  return std::string(path) + std::string(kTempSuffix);
}

std::string SignedSave::WriteProblem(const std::string& path) {
  engine::WalkedPath at;
  std::string error;
  if (!engine::WalkToFolderOf(path, true, at, &error)) return error;
  // Root may write anywhere but on a read-only mount: the answer for the effective user.
  if (::faccessat(at.folder.get(), ".", W_OK, AT_EACCESS) != 0) {
    return "the folder " + at.folder_path + " is not writable (" + std::strerror(errno) + ")";
  }
  const std::string sig = fs::path(LocalStorage::SignaturePath(path)).filename().string();
  for (const std::string& name : {at.name, sig, at.name + std::string(kTempSuffix), sig + std::string(kTempSuffix)}) {
    struct stat st{};
    if (::fstatat(at.folder.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)) {
      return "a folder stands at " + (fs::path(at.folder_path) / name).string() + " (" + std::strerror(EISDIR) + ")";
    }
  }
  return {};
}

bool SignedSave::Write(const std::string& path, std::string_view bytes, bool force,
                       std::string* error, Temporaries temporaries) {
  if (!force && !LocalStorage::IntegrityChecksEnabled()) {
    return WritePair(path, bytes, std::string_view(), error, temporaries);
  }
  const std::string signature = DataDigest::OfText(bytes, LocalStorage::SignatureKey());
  return WritePair(path, bytes, signature, error, temporaries);
}

bool SignedSave::WritePair(const std::string& path, std::string_view bytes,
                           std::string_view signature, std::string* error,
                           Temporaries temporaries) {
  return WritePair(
      path, bytes, [signature] { return std::string(signature); }, error, temporaries);
}

bool SignedSave::WritePair(const std::string& path, std::string_view bytes,
                           const std::function<std::string()>& make_signature, std::string* error,
                           Temporaries temporaries) {
  const std::string sig_path = LocalStorage::SignaturePath(path);
  // Both temporaries are synced before either rename, so a crash leaves a pair that the next
  // start can finish (the signature's temporary has a fixed name for that).
  (void)temporaries;
  // The same bytes onto the pair this process committed, untouched since: nothing to write.
  const std::size_t hash = std::hash<std::string_view>{}(bytes);
  if (auto it = Committed().find(path); it != Committed().end()) {
    const CommittedPair& last = it->second;
    if (last.hash == hash && last.length == bytes.size() && last.data == MarkOf(path) &&
        last.signature == MarkOf(sig_path)) {
      return true;
    }
    Committed().erase(it);
  }
  // A signature left in its temporary by a failed rename matches the data in place: it is put
  // in first, and while it cannot be, no save overwrites it (the pair would part for good).
  const std::string sig_temp = TempPath(sig_path);
  if (Present(sig_temp)) {
    const int finished = FinishInterrupted(path);
    if (Present(sig_temp)) {
      // The reason is the rename's own, never an errno left by a later call.
      const int err = finished ? finished : EIO;
      if (error) *error = "could not save the signature of " + path + " (" + std::strerror(err) + ")";
      errno = err;
      return false;
    }
  }
  engine::PreparedFileWrite data;
  engine::PreparedFileWrite sig;
  // Fresh temporaries each time, removed once the pair is in place: the crash design needs
  // them only while a save is under way.
  engine::AtomicWriteOptions options;
  // The old pair stays and no temporary is left.
  auto discard = [&] {
    data.Discard();
    sig.Discard();
    RemoveQuietly(TempPath(path));
    RemoveQuietly(TempPath(sig_path));
  };
  // A link or a file met on the way is named by the write's own message.
  std::string step_error;
  auto fail = [&](const char* step) {
    const int err = errno;
    discard();
    if (error) {
      *error = (err == ELOOP || err == ENOTDIR) && !step_error.empty()
                   ? step_error
                   : "could not save " + path + " (" + step + ": " + std::strerror(err) + ")";
    }
    errno = err;
    return false;
  };
  auto steps = [&] {
    if (!Allowed(path, SaveStep::WriteData) ||
        !data.Prepare(path, bytes, &step_error, options, TempPath(path))) {
      return fail("write");
    }
    // A failing signature source leaves no temporary behind (the prepared write removes it).
    const std::string signature = make_signature();
    const bool signed_pair = !signature.empty();
    if (signed_pair && (!Allowed(path, SaveStep::WriteSignature) ||
                        !sig.Prepare(sig_path, signature, &step_error, options, TempPath(sig_path)))) {
      return fail("write signature");
    }
    if (!Allowed(path, SaveStep::RenameData) || !data.Commit()) return fail("rename");
    // From here the new data is in place: a failing signature rename leaves the matching
    // signature in its temporary, which the next start renames in.
    if (signed_pair && (!Allowed(path, SaveStep::RenameSignature) || !sig.Commit())) {
      const int err = errno;
      sig.Keep();
      if (error) *error = "could not save the signature of " + path + " (" + std::strerror(err) + ")";
      errno = err;
      return false;
    }
    if (!Allowed(path, SaveStep::SyncFolder) || !engine::SyncFolderOf(path)) {
      const int err = errno;
      if (error) *error = "could not sync the folder of " + path + " (" + std::strerror(err) + ")";
      errno = err;
      return false;
    }
    Committed()[path] = {hash, bytes.size(), MarkOf(path), signed_pair ? MarkOf(sig_path) : FileMark{}};
    return true;
  };
  try {
    return steps();
  } catch (const SaveStopped&) {
    // A stop stands for a crash at that step: what is on disk stays for the next start.
    data.Keep();
    sig.Keep();
    throw;
  } catch (...) {
    discard();
    throw;
  }
}

int SignedSave::FinishInterrupted(const std::string& path, std::uintmax_t max_bytes) {
  int failed = 0;
  const std::string sig_path = LocalStorage::SignaturePath(path);
  const std::string data_temp = TempPath(path);
  const std::string sig_temp = TempPath(sig_path);
  std::error_code ec;
  struct stat left{};
  if (::lstat(sig_temp.c_str(), &left) == 0 && !S_ISREG(left.st_mode)) {
    // A link (or anything but a file) at a temporary's name is never read or renamed in.
    RemoveQuietly(sig_temp);
  }
  if (Present(sig_temp)) {
    // Signatures are read only as far as a signature can be long.
    auto read_signature = [](const std::string& file) -> std::optional<std::string> {
      try {
        return LocalStorage::ReadSignature(file);
      } catch (const std::exception&) {
        return std::nullopt;
      }
    };
    const auto signature = read_signature(sig_temp);
    // A save of unchanged data keeps the same signature in its temporary: nothing to finish.
    const bool same = signature && read_signature(sig_path) == signature;
    const auto size = fs::file_size(path, ec);
    const bool readable = !ec && size <= max_bytes;
    const auto data = same || !readable ? std::nullopt : ReadWhole(path);
    const bool matches = signature && data &&
                         DataDigest::VerifyText(*data, *signature, LocalStorage::SignatureKey(),
                                                StringComparison::OrdinalIgnoreCase);
    if (matches) {
      // A rename that fails keeps the matching signature for the next try.
      if (engine::RenameWalked(sig_temp, sig_path)) {
        Log::Warning("An interrupted save was completed: " + fs::path(path).filename().string());
        engine::SyncFolderOf(path);
      } else {
        failed = errno ? errno : EIO;
      }
    } else {
      RemoveQuietly(sig_temp);
    }
  }
  if (Present(data_temp)) RemoveQuietly(data_temp);
  return failed;
}

}  // namespace riposte
