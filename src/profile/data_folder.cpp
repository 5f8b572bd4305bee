#include "profile/data_folder.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/base/file_paths.h"
#include "data/xml_utils.h"
#include "foundation/log.h"
#include "platform/engine/atomic_file.h"
#include "profile/profile_names.h"
#include "profile/storage/local_storage.h"
#include "profile/storage/signed_save.h"

namespace riposte {
namespace {

namespace fs = std::filesystem;
namespace names = profile_names;

struct FolderState {
  bool ready = false;
  bool migrate = true;
};

FolderState& State() {
  static FolderState state;
  return state;
}

// The largest user file moved from an older layout.
constexpr std::uintmax_t kMaxMovedBytes = 64u * 1024u * 1024u;

const std::array<std::string_view, 3>& UserFileNames() {
  static const std::array<std::string_view, 3> files{names::kUserFile, names::kBackupFile,
                                                     names::kUserStorageFile};
  return files;
}

std::string Join(const std::string& folder, std::string_view name) {
  return (fs::path(folder) / name).string();
}

bool EndsWithIgnoreCase(std::string_view text, std::string_view end) {
  if (text.size() < end.size()) return false;
  return std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                                std::tolower(static_cast<unsigned char>(b)); });
}

bool IsXml(std::string_view path) {
  return EndsWithIgnoreCase(path, ".xml");
}
bool IsStorage(std::string_view path) {
  return EndsWithIgnoreCase(path, fs::path(names::kUserStorageFile).extension().string());
}

bool RegularFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(fs::symlink_status(path, ec));
}

}  // namespace

void DataFolder::Reset(bool migrate) {
  State().migrate = migrate;
  if (!FilePaths::IsInitialized()) FilePaths::Init();
  FilePaths::EnsureFolders();
  Log::Warning("Data folder: preparing");
  Migrate();
  State().ready = true;
  Log::Warning("Data folder: ready");
}

bool DataFolder::IsReady() {
  return State().ready;
}

std::string DataFolder::GetPath() {
  return FilePaths::GetUserFolder();
}
std::string DataFolder::GetPersistentPath() {
  return FilePaths::PersistentRoot();
}
std::string DataFolder::GetCachePath() {
  return FilePaths::CacheRoot();
}
std::string DataFolder::GetOldLayoutPath() {
  return Join(GetPersistentPath(), names::kOldFolder);
}

bool DataFolder::Migrate() {
  for (std::string_view name : UserFileNames()) {
    if (ExistsOrSigned(Join(GetPath(), name))) return false;
  }
  if (!State().migrate) return false;
  const bool moved = MoveUserFiles(GetOldLayoutPath());
  if (moved) DeleteLegacyUserFiles(GetOldLayoutPath());
  return moved;
}

bool DataFolder::MoveUserFiles(const std::string& source_folder) {
  std::error_code ec;
  if (!fs::is_directory(source_folder, ec)) return false;
  fs::create_directories(GetPath(), ec);
  bool moved = false;
  for (std::string_view name : UserFileNames()) {
    moved = CopyUserFile(Join(source_folder, name), Join(GetPath(), name)) || moved;
  }
  return moved;
}

bool DataFolder::CopyUserFile(const std::string& source, const std::string& target) {
  if (!CanMove(source)) return false;
  std::ifstream in(source, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  if (!engine::WriteFileAtomic(target, bytes, &error)) {
    Log::Error(error);
    return false;
  }
  VerifyMovedFile(target);
  return true;
}

bool DataFolder::CanMove(const std::string& path) {
  if (IsXml(path) == IsStorage(path)) return false;
  if (!RegularFile(path) || !HasSignature(path)) return false;
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec || size > kMaxMovedBytes) return false;
  if (IsXml(path)) {
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!XmlUtils::LoadText(text, false, false)) {
      Log::Error("An old user file does not parse: " + fs::path(path).filename().string());
      return false;
    }
  }
  return true;
}

void DataFolder::VerifyMovedFile(const std::string& path) {
  if (!RegularFile(path)) {
    LocalStorage::DeleteSignature(path);
    return;
  }
  if (IsXml(path) || IsStorage(path)) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    if (!SignedSave::Write(path, bytes, true, &error)) Log::Error(error);
    LocalStorage::VerifyFile(path);
  } else {
    Log::Error("Not a user file: " + fs::path(path).filename().string());
  }
}

void DataFolder::DeleteLegacyUserFiles(const std::string& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  for (std::string_view name : UserFileNames()) DeleteWithSignature(Join(folder, name));
}

void DataFolder::DeleteWithSignature(const std::string& path) {
  std::error_code a, b;
  const bool file = fs::remove(path, a);
  const bool signature = fs::remove(LocalStorage::SignaturePath(path), b);
  Log::Info(std::string(file && signature ? "Deleted with signature: " : "Deleted in part: ") + path);
}

bool DataFolder::HasSignature(const std::string& path) {
  return RegularFile(LocalStorage::SignaturePath(path));
}
bool DataFolder::ExistsWithSignature(const std::string& path) {
  return RegularFile(path) && HasSignature(path);
}
bool DataFolder::ExistsOrSigned(const std::string& path) {
  return RegularFile(path) || HasSignature(path);
}

std::string DataFolder::PlaceholderSignature() {
  std::string text;
  for (char c = 65; c <= 96; ++c) text += c;
  return text;
}

void DataFolder::WritePlaceholderSignature(const std::string& path) {
  std::string error;
  if (!engine::WriteFileAtomic(LocalStorage::SignaturePath(path), PlaceholderSignature(), &error)) {
    Log::Error(error);
  }
}

void DataFolder::ResetForTests() {
  State() = FolderState{};
}

}  // namespace riposte
