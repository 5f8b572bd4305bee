/*
 * Prepares the folder of the player's files at start and, when it holds none, moves them in from
 * an older layout. Reset records whether to migrate, makes the folders and runs Migrate, which
 * converts, copies and signs the user files and only then clears the old places. A failed move
 * skips that clearing, so it can be tried again. The methods share one FolderState, and the legacy
 * base path has to be set before Reset for that layout to be searched.
 */
#include "profile/data_folder.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/file_paths.h"
#include "core/startup/loader_screen.h"
#include "data/xml_utils.h"
#include "device/build_config.h"
#include "foundation/log.h"
#include "foundation/text/string_utils.h"
#include "platform/engine/ascii.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/folder_walk.h"
#include "profile/game_services.h"
#include "profile/profile_names.h"
#include "profile/user_data.h"
#include "storage/local_storage.h"
#include "storage/signed_save.h"

namespace riposte {
namespace {

namespace fs = std::filesystem;
namespace profile_n = profile_names;

struct FolderState {
  bool ready = false;
  bool migrate = true;
  std::string legacyBase;
};

// Old layouts are cleared of what was written this much before the start, to keep what the
// start itself wrote.
constexpr int64_t kCleanUpMarginMs = 200;
// Nesting deeper than this is not walked.
constexpr int kMaxCleanUpDepth = 32;

FolderState& State() {
  static FolderState state;
  return state;
}

// The largest user file moved from an older layout.
constexpr std::uintmax_t kMaxMovedBytes = 64u * 1024u * 1024u;

const std::array<std::string_view, 3>& UserFileNames() {
  static const std::array<std::string_view, 3> files{profile_n::kUserFile, profile_n::kBackupFile,
                                                     profile_n::kUserStorageFile};
  return files;
}

std::string Join(const std::string& folder, std::string_view name) {
  return (fs::path(folder) / name).string();
}

bool IsXml(std::string_view path) {
  return engine::EndsWithIgnoreCaseAscii(path, ".xml");
}
bool IsStorage(std::string_view path) {
  return engine::EndsWithIgnoreCaseAscii(
      path, fs::path(profile_n::kUserStorageFile).extension().string());
}

// Gives milliseconds since 1970. The 0 of a failure would look older than a real limit, so the
// caller has to test ec before comparing.
int64_t LastWriteMs(const fs::path& path, std::error_code& ec) {
  const auto written = fs::last_write_time(path, ec);
  if (ec) return 0;
  // The file clock's epoch is not 1970: shift by the two clocks' distance now.
  const auto offset = std::chrono::system_clock::now().time_since_epoch() -
                      std::chrono::duration_cast<std::chrono::system_clock::duration>(
                          fs::file_time_type::clock::now().time_since_epoch());
  // With the file clock at 1000 s and the system clock at 5000 s the offset is 4000 s, so a file
  // written at 990 s comes out as 4990000 ms.
  const auto since = std::chrono::duration_cast<std::chrono::system_clock::duration>(written.time_since_epoch()) + offset;
  return std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
}

// Deletes the regular files below the folder that were last written before limitMs. Entries are
// judged by symlink_status, so links are neither followed nor deleted, and the folders themselves
// stay.
void DeleteOlder(const fs::path& folder, int64_t limitMs, int depth) {
  if (depth > kMaxCleanUpDepth) return;
  std::error_code ec;
  if (!fs::is_directory(fs::symlink_status(folder, ec))) return;
  // For /data/save/ parent_path strips only the trailing separator and the name is save; without
  // that separator the same steps would give data.
  const std::string dataFolder =
      fs::path(FilePaths::GetUserFolder()).parent_path().filename().string();
  std::vector<fs::path> folders, files;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::file_status status = it->symlink_status(ec);
    if (ec) break;
    if (fs::is_directory(status)) {
      folders.push_back(it->path());
    } else if (fs::is_regular_file(status)) {
      files.push_back(it->path());
    }
  }
  if (ec) Log::Warning("Clean-up could not list " + folder.string() + ": " + ec.message());
  for (const fs::path& sub : folders) {
    // The data folder can lie below the folder being cleared; its files stay whatever their age.
    if (engine::EndsWithIgnoreCaseAscii(sub.string(), dataFolder)) continue;
    DeleteOlder(sub, limitMs, depth + 1);
  }
  for (const fs::path& file : files) {
    std::error_code fileError;
    const int64_t written = LastWriteMs(file, fileError);
    std::string removeError;
    if (!fileError && written < limitMs && !engine::RemoveFileWalked(file.string(), &removeError)) {
      Log::Warning("Clean-up could not delete " + file.string() + ": " + removeError);
    }
    if (fileError) Log::Warning("Clean-up could not delete " + file.string() + ": " + fileError.message());
  }
}

bool RegularFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(fs::symlink_status(path, ec));
}

// ASCII case folding is enough: every marker is ASCII.
bool ReadWhole(const std::string& path, std::string& text) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec || size > kMaxMovedBytes) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

void DataFolder::Reset(bool migrate) {
  // Stored before Migrate, which reads it back from the state. The result of Migrate is not used:
  // the folder counts as ready whether files were moved or not.
  State().migrate = migrate;
  if (!FilePaths::IsInitialized()) FilePaths::Init();
  FilePaths::EnsureFolders();
  Log::Info("Data folder: preparing");
  Migrate();
  State().ready = true;
  Log::Info("Data folder: ready");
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
  return Join(GetPersistentPath(), profile_n::kOldFolder);
}

std::string DataFolder::GetLegacyBasePath() { return State().legacyBase; }
void DataFolder::SetLegacyBasePath(std::string path) { State().legacyBase = std::move(path); }
// An empty result stands for no legacy layout, and Migrate tests for it; joining the folder name
// to an empty base would give a path relative to the working folder.
std::string DataFolder::GetLegacyLayoutPath() {
  return State().legacyBase.empty() ? std::string()
                                    : Join(State().legacyBase, profile_n::kOldFolder);
}

bool DataFolder::Migrate() {
  for (std::string_view name : UserFileNames()) {
    // One user file, or even a signature alone, marks the folder as in use, and nothing is moved
    // over it.
    if (ExistsOrSigned(Join(GetPath(), name))) return false;
  }
  const bool migrate = State().migrate;
  MoveResult result;
  if (migrate) result = MoveUserFiles(GetOldLayoutPath());
  // Android keeps an older release's files in the legacy layout, so they are looked for at
  // every start there; elsewhere only when migration is asked for.
  if (!result.moved && !result.failed && (migrate || BuildConfig::IsAndroid()) &&
      !GetLegacyLayoutPath().empty()) {
    result = MoveUserFiles(GetLegacyLayoutPath());
  }
  // The clean-up would delete the only copy of what did not move: the next start tries again.
  if (result.failed) return false;
  if (!result.moved && !result.converted) return false;
  CleanUp();
  // The moved profile's notifications were scheduled by the older release.
  GameServices::Current().ClearNotifications();
  return true;
}

void DataFolder::CleanUp() {
  Log::Warning("Data folder clean-up: " + GetPersistentPath() + ", " + GetCachePath() + ", " + GetPath());
  const DateTime start = LoaderScreen::StartTime();
  // The limit is in milliseconds since 1970, like LastWriteMs: a start at 10000 gives 9800, so a
  // file written at 9900 stays and one written at 9700 goes.
  const int64_t limit =
      (start.Ticks() - DateTime::kUnixEpochTicks) / TimeSpan::kTicksPerMillisecond - kCleanUpMarginMs;
  DeleteOldFiles(GetPersistentPath(), limit);
  DeleteOldFiles(GetCachePath(), limit);
  // ConvertFile may have rewritten the old user files since the start, which makes them too new
  // for the age test, so they are deleted by name.
  DeleteLegacyUserFiles(GetOldLayoutPath());
  if (BuildConfig::IsAndroid() && !GetLegacyBasePath().empty()) {
    Log::Warning("Data folder clean-up of the legacy layout: " + GetLegacyBasePath());
    DeleteOldFiles(GetLegacyBasePath(), limit);
    DeleteLegacyUserFiles(GetLegacyLayoutPath());
  }
}

void DataFolder::DeleteOldFiles(const std::string& folder, int64_t limitMs) {
  DeleteOlder(fs::path(folder), limitMs, 0);
}

DataFolder::MoveResult DataFolder::MoveUserFiles(const std::string& source_folder) {
  MoveResult result;
  std::error_code ec;
  if (!fs::is_directory(source_folder, ec)) return result;
  std::string folderError;
  if (!engine::MakeFoldersWalked(GetPath(), &folderError)) Log::Warning("The data folder cannot be made: " + folderError);
  // The two results are kept apart because joining the calls with || would skip the second once
  // the first succeeds. Conversion comes before copying so that the copies already have the new
  // layout.
  const bool first = ConvertFile(source_folder, profile_n::kUserFile);
  const bool second = ConvertFile(source_folder, profile_n::kBackupFile);
  result.converted = first || second;
  std::vector<std::string> copied;
  for (std::string_view name : UserFileNames()) {
    const std::string source = Join(source_folder, name);
    // A file that is absent, unsigned or otherwise refused by CanMove is passed over and does not
    // count as a failure.
    if (!CanMove(source)) continue;
    const std::string target = Join(GetPath(), name);
    if (!CopyUserFile(source, target)) {
      result.failed = true;
      break;
    }
    copied.push_back(target);
  }
  if (result.failed) {
    // All or nothing: a part of the files would stop the next start from moving the rest.
    Log::Error("Data folder: the files of " + source_folder +
               " could not all be moved; they stay where they are");
    for (const std::string& target : copied) DeleteWithSignature(target);
    return result;
  }
  result.moved = !copied.empty();
  return result;
}

bool DataFolder::ConvertFile(const std::string& folder, std::string_view name) {
  const std::string path = Join(folder, name);
  if (!RegularFile(path) || !HasSignature(path)) return false;
  std::string text;
  if (!ReadWhole(path, text)) return false;
  if (!ConvertXmlText(text)) return false;
  std::string error;
  if (!engine::WriteFileAtomic(path, text, &error)) {
    Log::Error(error);
    return false;
  }
  // The old signature was made for the text before conversion. CanMove asks only that a signature
  // file exists, so the placeholder serves until VerifyMovedFile saves the copy with its own.
  WritePlaceholderSignature(path);
  return true;
}

bool DataFolder::ConvertXmlText(std::string& text) { return UserData::ConvertOlderLayout(text); }

bool DataFolder::CopyUserFile(const std::string& source, const std::string& target) {
  if (!CanMove(source)) return false;
  std::string bytes;
  if (!ReadWhole(source, bytes)) {
    Log::Error("An old user file could not be read: " + fs::path(source).filename().string());
    return false;
  }
  std::string error;
  if (!engine::WriteFileAtomic(target, bytes, &error)) {
    Log::Error(error);
    return false;
  }
  // The plain copy is not the final form: VerifyMovedFile saves it again together with its
  // signature and decides the result.
  return VerifyMovedFile(target);
}

bool DataFolder::CanMove(const std::string& path) {
  // Exactly one of the two kinds must hold: a name that is neither gives false on both sides and
  // is refused here.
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

bool DataFolder::VerifyMovedFile(const std::string& path) {
  if (!RegularFile(path)) {
    // A signature left without its file would make Migrate, through ExistsOrSigned, take the
    // folder for used and stop each later move.
    LocalStorage::DeleteSignature(path);
    return false;
  }
  if (IsXml(path) || IsStorage(path)) {
    // The bytes are read back from disk instead of taken from CopyUserFile, so what gets signed is
    // what was stored.
    std::string bytes;
    std::string error;
    if (!ReadWhole(path, bytes)) {
      Log::Error("A moved user file could not be read back: " + fs::path(path).filename().string());
      return false;
    }
    // Moved once: its save keeps no temporaries beside the pair.
    if (!SignedSave::Write(path, bytes, true, &error, SignedSave::Temporaries::Removed)) {
      Log::Error(error);
      return false;
    }
    return LocalStorage::VerifyFile(path);
  }
  Log::Error("Not a user file: " + fs::path(path).filename().string());
  return false;
}

void DataFolder::DeleteLegacyUserFiles(const std::string& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  for (std::string_view name : UserFileNames()) DeleteWithSignature(Join(folder, name));
}

void DataFolder::DeleteWithSignature(const std::string& path) {
  // Both removals run even when the first fails, so neither half of the pair holds the other back.
  const bool file = engine::RemoveFileWalked(path);
  const bool signature = engine::RemoveFileWalked(LocalStorage::SignaturePath(path));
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
  // Codes 65 to 96, one character each, make 32 characters; the text does not depend on the file
  // it is put beside.
  for (char c = 65; c <= 96; ++c) text += c;
  return text;
}

// A failed write is only logged, and ConvertFile still reports success because the text itself is
// already replaced.
void DataFolder::WritePlaceholderSignature(const std::string& path) {
  std::string error;
  if (!engine::WriteFileAtomic(LocalStorage::SignaturePath(path), PlaceholderSignature(), &error)) {
    Log::Error(error);
  }
}

void DataFolder::ResetForTests() {
  // This also forgets the legacy base path, so a test that needs it has to set it again.
  State() = FolderState{};
}

}  // namespace riposte
