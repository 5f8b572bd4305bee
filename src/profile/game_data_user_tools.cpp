// The developer's tools on the saved user files: read, delete, import.
#include <filesystem>
#include <string>

#include "core/startup/app_root.h"
#include "data/bundle_index.h"
#include "data/xml_utils.h"
#include "device/build_config.h"
#include "device/file_utils.h"
#include "foundation/log.h"
#include "profile/data_folder.h"
#include "profile/game_data.h"
#include "profile/profile_names.h"
#include "storage/local_storage.h"

namespace riposte {
namespace {

// The start-up load's bound on a user file.
constexpr std::uintmax_t kMaxUserFileBytes = 32u * 1024u * 1024u;

bool Allowed(const char* what) {
  if (BuildConfig::IsDebugMode()) return true;
  Log::Warning(std::string("GameData: ") + what + " runs only in debug mode");
  return false;
}

void DeleteIfPresent(const std::string& path) {
  if (!FileUtils::Exists(path)) return;
  FileUtils::Delete(path);
  LocalStorage::DeleteSignature(path);
}

}  // namespace

std::string GameData::ReadUserDataText() {
  if (!Allowed("reading the user data")) return {};
  const std::string path = GetUserFilePath();
  if (!FileUtils::Exists(path)) return {};
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxUserFileBytes) {
    Log::Error("GameData: the user data file cannot be read: " + path);
    return {};
  }
  return FileUtils::ReadAllText(path);
}

bool GameData::DeleteUserData() {
  if (!Allowed("deleting the user data")) return false;
  DeleteIfPresent(GetUserFilePath());
  DeleteIfPresent(GetBackupFilePath());
  DeleteIfPresent(GetUserStorageFilePath());
  // The downloaded content goes with the player's data: the index and the cache folder.
  CachedDataStore::Instance().Reset();
  AppRoot::Quit("the user data was deleted");
  return true;
}

bool GameData::ImportUserData(std::string text, bool asDocument) {
  if (!Allowed("importing user data")) return false;
  const std::string path = GetUserFilePath();
  if (text.size() > kMaxUserFileBytes) {
    Log::Error("GameData: the imported text is larger than a user file; kept " + path);
    return false;
  }
  XmlDocumentPtr document;
  if (asDocument) {
    // Checked before anything is deleted: a text that is not the user document keeps the files.
    DataFolder::ConvertXmlText(text);
    document = XmlUtils::LoadText(text, false, false);
    if (!document || !document->child(profile_names::kRoot)) {
      Log::Error("GameData: the imported text is not a user data document; kept " + path);
      return false;
    }
  }
  // The new file replaces the old one whole before the others go: a failed write (it throws)
  // leaves every file as it was.
  if (document) {
    XmlUtils::SaveWithSignature(*document, path, true);
  } else {
    FileUtils::WriteAllText(path, text);
    LocalStorage::DeleteSignature(path);
  }
  DeleteIfPresent(GetBackupFilePath());
  DeleteIfPresent(GetThirdFilePath());
  Log::Info("GameData: user data imported to " + path);
  AppRoot::Quit("user data was imported");
  return true;
}

}  // namespace riposte
