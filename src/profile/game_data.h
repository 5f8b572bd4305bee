#pragma once
// The one long-lived object of the game state: created on first use, dropped by Reset when the
// start screen restarts the game. Its static slots reach the current profile, the device
// settings store, the preference store and the current user index; the instance holds the
// user data document, the user storage and the launch counter. Main thread.
#include <cstdint>
#include <memory>
#include <set>
#include <string_view>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "profile/user_storage.h"

namespace riposte {

class PlayerProfile;
class PreferenceStore;
class SettingsStore;

class GameData {
 public:
  static GameData& Instance();
  static bool Exists();
  // Unregisters the preference store, the profile and the settings store from the save
  // scheduler, empties their slots, stops the scheduler and drops the instance.
  static void Reset();

  static const std::shared_ptr<PlayerProfile>& Profile();
  static void SetProfile(std::shared_ptr<PlayerProfile> profile);
  static const std::shared_ptr<SettingsStore>& Settings();
  static void SetSettings(std::shared_ptr<SettingsStore> settings);
  // Created from the preference file on first use.
  static PreferenceStore& Prefs();
  static bool HasPrefs();

  static bool IntroVideoEnabled();
  static void SetIntroVideoEnabled(bool enabled);
  static bool MusicMuted();
  static void SetMusicMuted(bool muted);
  static std::int32_t GetUserIndex();
  static void SetUserIndex(std::int32_t index);
  // The user slot number: 0, 1 or 2.
  static std::int32_t MenuChoice();
  static void SetMenuChoice(std::int32_t choice);
  static bool ReloadPending();
  static void SetReloadPending(bool pending);
  static bool RecordsReady();
  static void SetRecordsReady(bool ready);
  // Whole seconds since 1970, stored by the once-a-second tick.
  static std::int64_t GetClock();
  static void SetClock(std::int64_t seconds);

  // The user files, in the user folder.
  static std::string GetUserFilePath();
  static std::string GetBackupFilePath();
  static std::string GetUserStorageFilePath();
  static std::string GetPrefsFilePath();
  static std::string GetThirdFilePath();

  std::int32_t GetLaunchCount() const { return launch_count_; }
  void SetLaunchCount(std::int32_t count) { launch_count_ = count; }
  UserStorage& GetUserStorage() { return user_storage_; }
  bool DataLoaded() const { return data_loaded_; }
  void SetDataLoaded(bool loaded) { data_loaded_ = loaded; }

  // The item-type names and their codes.
  std::vector<std::pair<std::string, std::int32_t>>& ItemTypeNames() { return item_type_names_; }
  pugi::xml_document& UserDocument() { return user_document_; }
  pugi::xml_node CurrentUser() const { return current_user_; }
  void SetCurrentUserElement(pugi::xml_node user) { current_user_ = user; }
  std::set<std::string>& LoadedStageFiles() { return loaded_stage_files_; }

  // The start-up load: never throws; a failure is logged and the steps after it are skipped.
  void LoadAll();
  // Loads the user data document (the backup when the file is damaged, the built-in initial
  // document when neither loads) and chooses or creates the current user. Throws on a
  // document without user list or a missing template.
  void LoadUserData();
  // Writes the index, keeps the element, creates and publishes the profile.
  void SetCurrentUser(pugi::xml_node user);
  // The 22 item-type names and their codes; a name not there is 0.
  void FillTypeNames();
  std::int32_t GetItemTypeCode(std::string_view name) const;

  // The script runtime, through the game services.
  static bool FireTrigger(int kind);
  static void RunPendingScripts();

  GameData(const GameData&) = delete;
  GameData& operator=(const GameData&) = delete;
  ~GameData();

 private:
  GameData();

  std::int32_t launch_count_ = -1;
  std::set<std::string> loaded_stage_files_;
  UserStorage user_storage_;
  bool data_loaded_ = false;
  std::vector<std::pair<std::string, std::int32_t>> item_type_names_;
  pugi::xml_document user_document_;
  pugi::xml_node current_user_;
  // The chosen user's device options, handed to the settings store.
  pugi::xml_document options_document_;
};

}  // namespace riposte
