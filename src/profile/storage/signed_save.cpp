#include "profile/storage/signed_save.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "foundation/log.h"
#include "platform/engine/atomic_file.h"
#include "profile/storage/data_digest.h"
#include "profile/storage/local_storage.h"

namespace riposte {
namespace {

namespace fs = std::filesystem;

SignedSave::StepHook& Hook() {
  static SignedSave::StepHook hook;
  return hook;
}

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
  std::error_code ec;
  fs::remove(path, ec);
}

std::optional<std::string> ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::string SignedSave::TempPath(std::string_view path) {
  return std::string(path) + std::string(kTempSuffix);
}

void SignedSave::SetStepHook(StepHook hook) {
  Hook() = std::move(hook);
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
  engine::PreparedFileWrite data;
  engine::PreparedFileWrite sig;
  // Saved on every change: the temporaries are kept and overwritten rather than made and freed
  // each time. A kept signature temporary holds the previous signature, which the next start's
  // check finds not matching the data and removes.
  engine::AtomicWriteOptions options;
  options.reuse_temporary = temporaries == Temporaries::Kept;
  // The old pair stays and no temporary is left, kept ones included.
  auto discard = [&] {
    data.Discard();
    sig.Discard();
    RemoveQuietly(TempPath(path));
    RemoveQuietly(TempPath(sig_path));
  };
  auto fail = [&](const char* step) {
    const int err = errno;
    discard();
    if (error) *error = "could not save " + path + " (" + step + ": " + std::strerror(err) + ")";
    errno = err;
    return false;
  };
  auto steps = [&] {
    if (!Allowed(path, SaveStep::WriteData) ||
        !data.Prepare(path, bytes, nullptr, options, TempPath(path))) {
      return fail("write");
    }
    // A failing signature source leaves no temporary behind (the prepared write removes it).
    const std::string signature = make_signature();
    const bool signed_pair = !signature.empty();
    if (signed_pair && (!Allowed(path, SaveStep::WriteSignature) ||
                        !sig.Prepare(sig_path, signature, nullptr, options, TempPath(sig_path)))) {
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

void SignedSave::FinishInterrupted(const std::string& path, std::uintmax_t max_bytes) {
  const std::string sig_path = LocalStorage::SignaturePath(path);
  const std::string data_temp = TempPath(path);
  const std::string sig_temp = TempPath(sig_path);
  std::error_code ec;
  if (fs::exists(sig_temp, ec)) {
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
    if (matches && ::rename(sig_temp.c_str(), sig_path.c_str()) == 0) {
      Log::Warning("An interrupted save was completed: " + fs::path(path).filename().string());
      engine::SyncFolderOf(path);
    } else {
      RemoveQuietly(sig_temp);
    }
  }
  if (fs::exists(data_temp, ec)) RemoveQuietly(data_temp);
}

}  // namespace riposte
