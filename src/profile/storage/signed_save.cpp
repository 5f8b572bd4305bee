#include "profile/storage/signed_save.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "foundation/log.h"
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

bool WriteSynced(const std::string& path, std::string_view bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      errno = err;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) {
    int err = errno;
    ::close(fd);
    errno = err;
    return false;
  }
  return ::close(fd) == 0;
}

bool SyncFolder(const std::string& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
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
                       std::string* error) {
  if (!force && !LocalStorage::IntegrityChecksEnabled()) return WritePair(path, bytes, std::string_view(), error);
  const std::string signature = DataDigest::OfText(bytes, LocalStorage::SignatureKey());
  return WritePair(path, bytes, signature, error);
}

bool SignedSave::WritePair(const std::string& path, std::string_view bytes,
                           std::string_view signature, std::string* error) {
  return WritePair(
      path, bytes, [signature] { return std::string(signature); }, error);
}

bool SignedSave::WritePair(const std::string& path, std::string_view bytes,
                           const std::function<std::string()>& make_signature, std::string* error) {
  const std::string sig_path = LocalStorage::SignaturePath(path);
  const std::string data_temp = TempPath(path);
  const std::string sig_temp = TempPath(sig_path);
  const std::string folder = fs::path(path).parent_path().string();
  auto fail = [&](const char* step) {
    const int err = errno;
    RemoveQuietly(data_temp);
    RemoveQuietly(sig_temp);
    if (error) *error = "could not save " + path + " (" + step + ": " + std::strerror(err) + ")";
    return false;
  };
  std::error_code ec;
  if (!folder.empty()) fs::create_directories(folder, ec);
  if (ec) {
    errno = ec.value();
    return fail("create folder");
  }
  if (!Allowed(path, SaveStep::WriteData) || !WriteSynced(data_temp, bytes)) return fail("write");
  std::string signature;
  try {
    signature = make_signature();
  } catch (...) {
    RemoveQuietly(data_temp);
    throw;
  }
  const bool signed_pair = !signature.empty();
  if (signed_pair &&
      (!Allowed(path, SaveStep::WriteSignature) || !WriteSynced(sig_temp, signature))) {
    return fail("write signature");
  }
  if (!Allowed(path, SaveStep::RenameData) || ::rename(data_temp.c_str(), path.c_str()) != 0) {
    return fail("rename");
  }
  // From here the new data is in place: a failing signature rename leaves the matching
  // signature in its temporary, which the next start renames in.
  if (signed_pair && (!Allowed(path, SaveStep::RenameSignature) ||
                      ::rename(sig_temp.c_str(), sig_path.c_str()) != 0)) {
    const int err = errno;
    if (error) *error = "could not save the signature of " + path + " (" + std::strerror(err) + ")";
    return false;
  }
  if (!Allowed(path, SaveStep::SyncFolder) || !SyncFolder(folder)) {
    const int err = errno;
    if (error) *error = "could not sync the folder of " + path + " (" + std::strerror(err) + ")";
    return false;
  }
  return true;
}

void SignedSave::FinishInterrupted(const std::string& path) {
  const std::string sig_path = LocalStorage::SignaturePath(path);
  const std::string data_temp = TempPath(path);
  const std::string sig_temp = TempPath(sig_path);
  std::error_code ec;
  if (fs::exists(sig_temp, ec)) {
    const auto signature = ReadWhole(sig_temp);
    const auto data = ReadWhole(path);
    const bool matches = signature && data &&
                         DataDigest::VerifyText(*data, *signature, LocalStorage::SignatureKey(),
                                                StringComparison::OrdinalIgnoreCase);
    if (matches && ::rename(sig_temp.c_str(), sig_path.c_str()) == 0) {
      Log::Warning("An interrupted save was completed: " + fs::path(path).filename().string());
      SyncFolder(fs::path(path).parent_path().string());
    } else {
      RemoveQuietly(sig_temp);
    }
  }
  if (fs::exists(data_temp, ec)) RemoveQuietly(data_temp);
}

}  // namespace riposte
