// The start-up load of the game object: the user data document, the current user and the
// device settings store.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "content/items/shop_catalog.h"
#include "content/saved/settings_element.h"
#include "content/saved/settings_store.h"
#include "base/startup_exception.h"
#include "core/startup/startup_state.h"
#include "data/bundle_index.h"
#include "data/config_error.h"
#include "data/xml_ext.h"
#include "data/xml_utils.h"
#include "device/device_info.h"
#include "fight/loadout/fighter_loadout.h"
#include "fight/loadout/loadout_sources.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "profile/definition_names.h"
#include "profile/game_data.h"
#include "profile/game_services.h"
#include "profile/player_profile.h"
#include "profile/profile_names.h"
#include "profile/profile_service.h"
#include "storage/damaged_files.h"
#include "storage/file_util.h"
#include "storage/local_storage.h"
#include "storage/saved_file_read.h"
#include "storage/signed_save.h"

namespace riposte {
namespace {

namespace fs = std::filesystem;
namespace profile_n = profile_names;

// The largest user data file read; a real one is a few hundred kilobytes.
constexpr std::uintmax_t kStartupLoadMaxUserFileBytes = 32u * 1024u * 1024u;

// One copy of the user document as start-up finds it.
struct UserCopy {
  bool present = false;
  XmlDocumentPtr document;  // null when missing or damaged
  bool verified = false;    // its signature holds
};

// A copy that parses and has its user list; a copy that cannot be read stops the start-up
// (SavedFileError), one that is damaged is logged and has no document.
UserCopy ReadUserCopy(const std::string& path) {
  UserCopy copy;
  const SavedFileRead read = ReadSavedFile(path, kStartupLoadMaxUserFileBytes);
  copy.present = read.present();
  if (!copy.present) return copy;
  const std::string name = fs::path(path).filename().string();
  if (read.status == SavedFileRead::Status::TooLarge || read.bytes.empty()) {
    Log::Error("The user file is empty or too large: " + name);
    return copy;
  }
  auto document = XmlUtils::LoadText(read.bytes, true, false, false, path);
  if (!document || !document->child(profile_n::kRoot).child(profile_n::kUserList)) {
    Log::Error("The user file is damaged: " + name);
    return copy;
  }
  CheckSignatureReadable(path);
  // A wrong signature is registered as damage.
  copy.verified = LocalStorage::VerifyDocument(*document, path);
  copy.document = std::move(document);
  return copy;
}

// Saved progress that no copy gives back. Without the player's word the start-up stops here,
// nothing moved, and says where the files are; with it, they are set aside beside the new
// profile and the notice names them.
void UnreadableProgress(const std::string& main, const std::string& backup) {
  const std::string folder = fs::path(main.empty() ? backup : main).parent_path().string();
  std::string names;
  for (const std::string* path : {&main, &backup}) {
    if (path->empty()) continue;
    names += (names.empty() ? "" : " and ") + fs::path(*path).filename().string();
  }
  if (!StartupState::NewProfileOnDamage()) {
    const std::string notice = "the saved progress could not be read: " + names + " in " + folder +
                               " are kept as they are; start with --new-profile-on-damage to keep them aside and "
                               "begin a new profile";
    StartupState::SetProgressUnreadable(notice);
    throw StartupException(notice);
  }
  std::string kept;
  for (const std::string* path : {&main, &backup}) {
    if (path->empty()) continue;
    const std::string aside = SetAsideSavedFile(*path);
    kept += (kept.empty() ? "" : " and ") + fs::path(aside.empty() ? *path : aside).filename().string();
  }
  const std::string notice = "the saved progress could not be read: it is kept in " + folder + " as " + kept +
                             "; a new profile is started";
  Log::Error(notice);
  StartupState::SetProgressUnreadable(notice);
}

XmlDocumentPtr BuiltInDocument(std::string_view name) {
  const std::string text = FileUtil::ReadTextWithCacheOverride(name);
  if (text.empty()) throw std::runtime_error("built-in document missing: " + std::string(name));
  auto document = XmlUtils::LoadText(text, true, false, false, name);
  if (!document) throw std::runtime_error("built-in document damaged: " + std::string(name));
  return document;
}

}  // namespace

void GameData::FillTypeNames() {
  item_type_names_.clear();
  for (const auto& [name, code] : definition_names::kItemTypes) {
    item_type_names_.emplace_back(std::string(name), code);
  }
}

std::int32_t GameData::GetItemTypeCode(std::string_view name) const {
  for (const auto& [text, code] : item_type_names_) {
    if (text == name) return code;
  }
  return 0;
}

void GameData::LoadAll() {
  try {
    FillTypeNames();
    ResetStatisticTrees();
    LoadShopCatalog();
    BuildListScreenLayout();
    LoadUserData();
    InstallNodeHost();
    // A load again on the same object starts from no definitions, not on top of the old ones.
    ClearDefinitions();
    SetRecordsReady(false);
    LoadDefinitionsA();
    LoadLinkedRecords();
    LoadDefinitionsB();
    data_loaded_ = true;
    LoadStageFile(definition_names::kMainStageFile, definition_names::kMainStageFrom);
    BindTimedEntries();
    BundleIndex::Instance().Load();
    // The profile exists now: its clock, energy and timers advance once a second.
    SubscribeClockTick();
  } catch (const StartupException&) {
    // A saved file that cannot be read stops the start-up with its reason.
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("The game data load failed: ") + e.what());
  }
}

void GameData::LoadUserData() {
  const std::string user_path = GetUserFilePath();
  const std::string backup_path = GetBackupFilePath();
  SignedSave::FinishInterrupted(user_path, kStartupLoadMaxUserFileBytes);
  SignedSave::FinishInterrupted(backup_path, kStartupLoadMaxUserFileBytes);

  // A copy whose signature holds wins. A main pair that cannot be read is not damage and is
  // never replaced by the backup: the start-up stops with the main file's error. A copy that
  // parses but does not verify (an old or unsigned save, a lost keychain's key, an edit) is
  // used, registered as damaged by its check, and signed with this home's key at the next save;
  // the main copy first, as a save writes it before the backup. Copies present of which none
  // parses (damaged, cut) are progress that cannot be read: the player is told where it is
  // kept before any new profile starts.
  UserCopy main = ReadUserCopy(user_path);
  XmlDocumentPtr document;
  if (main.verified) {
    document = std::move(main.document);
  } else {
    UserCopy backup = ReadUserCopy(backup_path);
    if (backup.verified) {
      document = std::move(backup.document);
      if (main.present) {
        Log::Error("The user file is damaged; the backup copy is used");
        SetAsideSavedFile(user_path);
      }
    } else if (main.document || backup.document) {
      const bool fromMain = main.document != nullptr;
      document = std::move(fromMain ? main.document : backup.document);
      const std::string loss = DeviceInfo::SigningKeyLoss();
      Log::Error(std::string("The saved progress is used though its signature does not hold: ") +
                 (loss.empty() ? "the file was changed or signed elsewhere" : loss) + "; " +
                 fs::path(fromMain ? user_path : backup_path).filename().string() +
                 " is signed with this home's key at the next save");
      if (!fromMain && main.present) SetAsideSavedFile(user_path);
    } else if (main.present || backup.present) {
      UnreadableProgress(main.present ? user_path : std::string(), backup.present ? backup_path : std::string());
      document = BuiltInDocument(profile_n::kInitialUserDocument);
    } else {
      document = BuiltInDocument(profile_n::kInitialUserDocument);
    }
  }
  user_document_.reset(*document);
  pugi::xml_node root = user_document_.child(profile_n::kRoot);
  if (!root) throw std::runtime_error("user document without root");
  pugi::xml_node settings = root.child(SettingsNames::kElement);
  if (!settings) settings = root.prepend_child(SettingsNames::kElement);

  const std::int32_t group = XmlUtils::GetInt(settings.attribute(profile_n::kGroupAttribute), 0);
  std::int32_t index = XmlUtils::GetInt(settings.attribute(SettingsNames::kUserIndex), 0);
  if (index < 0) index = 0;
  SetUserIndex(index);

  pugi::xml_node counter = root.child(profile_n::kLaunchCounter);
  if (!counter) counter = root.append_child(profile_n::kLaunchCounter);
  pugi::xml_attribute value = counter.attribute(profile_n::kValueAttribute);
  if (!value) value = counter.append_attribute(profile_n::kValueAttribute);
  launch_count_ = XmlUtils::GetInt(value, 0) + 1;
  value.set_value(engine::FormatInt(launch_count_).c_str());

  pugi::xml_node list = root.child(profile_n::kUserList);
  if (!list) throw std::runtime_error("user document without user list");
  DropRemovedUsers();
  pugi::xml_node options;
  current_user_ = {};
  for (pugi::xml_node user : list.children()) {
    if (user.type() != pugi::node_element) continue;
    if (std::string_view(user.attribute(profile_n::kActiveAttribute).value()) ==
        profile_n::kFalseText)
      continue;
    if (XmlUtils::GetInt(user.attribute(profile_n::kSlotAttribute), 0) != index) continue;
    if (XmlUtils::GetInt(user.attribute(profile_n::kGroupAttribute), 0) != group) continue;
    SetCurrentUser(user);
    if (pugi::xml_node kept = user.child(profile_n::kUserOptions)) {
      options_document_.reset();
      options = options_document_.append_copy(kept);
      user.remove_child(kept);
    }
    break;
  }
  if (!current_user_) {
    auto templ = BuiltInDocument(profile_n::kUserTemplate);
    pugi::xml_node model = templ->child(profile_n::kUser);
    if (!model || !model.attribute(profile_n::kSlotAttribute)) {
      throw std::runtime_error("user template without index");
    }
    model.attribute(profile_n::kSlotAttribute).set_value(engine::FormatInt(index).c_str());
    SetCurrentUser(list.append_copy(model));
  }
  SetSettings(std::make_shared<SettingsStore>(settings, options));
  // The language the player picked comes back with the other saved settings (the one already
  // shown is not applied again, which would ask for a save).
  if (const auto code = SettingsElement::ReadLanguage(settings); code && *code != Settings()->GetLanguageCode()) {
    Settings()->ApplyStoredLanguage();
  }
  // The fighter's derived item names follow the slots the chosen user filled.
  const auto& profile = Profile();
  if (!profile) throw std::runtime_error("no profile after the user choice");
  if (const auto& loadout = profile->GetLoadout()) loadout->RefreshItems();
  ApplyProductOverrides(root.child(kOverridesElement));
  user_storage_.Load();
}

void GameData::LoadShopCatalog() {
  std::vector<std::string> statNames;
  for (const StatDescriptor& d : LoadoutSources::Get().statDescriptors()) statNames.push_back(d.name);
  ShopCatalog::Instance().LoadFile(definition_names::kProductFile, statNames);
}

void GameData::BuildListScreenLayout() {
  list_screen_layout_.reset();
  const pugi::xml_node configuration = ListScreenLayout::KeptConfiguration();
  if (!configuration) return;
  try {
    list_screen_layout_ = std::make_unique<ListScreenLayout>(configuration);
  } catch (const ConfigError& e) {
    throw StartupException(std::string("Configuration failed in the list-screen layout: ") +
                           e.what());
  }
}

const ListScreenLayout* GameData::GetListScreenLayout() { return MutableListScreenLayout(); }

ListScreenLayout* GameData::MutableListScreenLayout() {
  return Exists() ? Instance().list_screen_layout_.get() : nullptr;
}

void GameData::ReloadData() {
  Log::Info("Reloading the game data");
  SetReloadPending(false);
  const auto& profile = Profile();
  if (profile && profile->IsSettingsSwitch() &&
      (profile->GetNotificationsOn() || GameServices::Current().PlatformPending())) {
    Log::Info("The reload waits for the sign-in result");
    reload_waiter_.Start([this](bool signedIn) { OnReloadWaitDone(signedIn); });
    return;
  }
  Log::Info("The reload starts at once");
  RestartLoad();
}

void GameData::OnReloadWaitDone(bool signedIn) {
  (void)signedIn;
  RestartLoad();
}

void GameData::RestartLoad() {
  Log::Info("Restarting the profile service load");
  if (ReloadPending()) return;
  SetReloadPending(true);
  ProfileService::Instance().Start();
}

std::function<void()> GameData::RestartLoadCallback() {
  return [] { RestartLoad(); };
}

void GameData::StopScripts() {
  GameServices::Current().StopScripts();
  SetReloadPending(false);
  reload_waiter_.Stop();
}

}  // namespace riposte
