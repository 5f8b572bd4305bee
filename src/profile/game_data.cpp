/*
 * Keeps the process-wide slots of the game state behind static accessors: the GameData instance,
 * the profile, the two stores and a few plain values. The instance and the preference store are
 * made on first use, while the profile and the settings store stay null until they are set. Reset
 * takes what is saved off the scheduler before letting go of it. ProfileSaveProblem reports
 * whether the user files can be written and earlier failed saves have been made good.
 */
#include "profile/game_data.h"

#include <filesystem>

#include "content/saved/settings_store.h"
#include "base/file_paths.h"
#include "data/preference_store.h"
#include "foundation/log.h"
#include "profile/game_services.h"
#include "profile/player_profile.h"
#include "profile/profile_names.h"
#include "profile/save_problem.h"
#include "storage/signed_save.h"
#include "storage/stored_data.h"

namespace riposte {
namespace {

namespace profile_n = profile_names;

// Kept outside GameData, so the values can be reached without an instance and outlive it. Reset
// has to clear them one by one; it leaves the intro, music, menu and clock values as they are.
struct Slots {
  std::unique_ptr<GameData> instance;
  std::shared_ptr<PlayerProfile> profile;
  std::shared_ptr<SettingsStore> settings;
  std::unique_ptr<PreferenceStore> prefs;
  bool intro_video = true;
  bool music_muted = false;
  std::int32_t user_index = 0;
  std::int32_t menu_choice = 1;
  bool reload_pending = false;
  bool records_ready = false;
  std::int64_t clock = 0;
};

// A function-local static is built on the first call, so the slots are ready even for code that
// runs during static initialisation.
Slots& S() {
  static Slots slots;
  return slots;
}

std::string UserFile(std::string_view name) {
  return (std::filesystem::path(FilePaths::GetUserFolder()) / name).string();
}

}  // namespace

GameData::GameData() = default;
GameData::~GameData() { UnlinkSetupRecords(); }

GameData& GameData::Instance() {
  auto& slot = S().instance;
  // The constructor is private, so std::make_unique could not reach it.
  if (!slot) slot.reset(new GameData());
  return *slot;
}

bool GameData::Exists() {
  return S().instance != nullptr;
}

void GameData::Reset() {
  Log::Info("Game data reset");
  UnsubscribeClockTick();
  auto& s = S();
  // The instance goes while the profile is still in its slot, because its destructor makes the
  // profile's records forget the set-ups. The unique_ptr is emptied before that destructor runs,
  // so Exists() is already false there.
  s.instance.reset();
  // The scheduler is handed a bare address, so the entry is taken off while the object is still
  // alive.
  if (s.prefs) SaveScheduler::Unregister(s.prefs.get());
  s.prefs.reset();
  if (s.profile) SaveScheduler::Unregister(s.profile.get());
  s.profile.reset();
  if (s.settings) SaveScheduler::Unregister(s.settings.get());
  s.settings.reset();
  SaveScheduler::Stop();
  DropPendingEntries();
  // A new instance starts from the class's first values again.
  s.user_index = 0;
  s.records_ready = false;
  s.reload_pending = false;
}

const std::shared_ptr<PlayerProfile>& GameData::Profile() {
  return S().profile;
}
void GameData::SetProfile(std::shared_ptr<PlayerProfile> profile) {
  S().profile = std::move(profile);
}
const std::shared_ptr<SettingsStore>& GameData::Settings() {
  return S().settings;
}
void GameData::SetSettings(std::shared_ptr<SettingsStore> settings) {
  S().settings = std::move(settings);
}
PreferenceStore& GameData::Prefs() {
  if (!S().prefs) S().prefs = std::make_unique<PreferenceStore>();
  return *S().prefs;
}
bool GameData::HasPrefs() {
  return S().prefs != nullptr;
}

bool GameData::IntroVideoEnabled() { return S().intro_video; }
void GameData::SetIntroVideoEnabled(bool enabled) { S().intro_video = enabled; }
bool GameData::MusicMuted() { return S().music_muted; }
void GameData::SetMusicMuted(bool muted) { S().music_muted = muted; }
std::int32_t GameData::GetUserIndex() { return S().user_index; }
void GameData::SetUserIndex(std::int32_t index) { S().user_index = index; }
std::int32_t GameData::MenuChoice() { return S().menu_choice; }
void GameData::SetMenuChoice(std::int32_t choice) { S().menu_choice = choice; }
bool GameData::ReloadPending() { return S().reload_pending; }
void GameData::SetReloadPending(bool pending) { S().reload_pending = pending; }
bool GameData::RecordsReady() { return S().records_ready; }
void GameData::SetRecordsReady(bool ready) { S().records_ready = ready; }
std::int64_t GameData::GetClock() { return S().clock; }
void GameData::SetClock(std::int64_t seconds) { S().clock = seconds; }

std::string GameData::GetUserFilePath() {
  return UserFile(profile_n::kUserFile);
}
std::string GameData::GetBackupFilePath() {
  return UserFile(profile_n::kBackupFile);
}
std::string GameData::GetUserStorageFilePath() {
  return UserFile(profile_n::kUserStorageFile);
}

// Stops at the first problem, in the order user file, backup, user storage; a failed save is tried
// again only when all three pass. An empty text means that no problem was found.
std::string ProfileSaveProblem() {
  using G = GameData;
  for (const std::string& path : {G::GetUserFilePath(), G::GetBackupFilePath(), G::GetUserStorageFilePath()}) {
    std::string problem = SignedSave::WriteProblem(path);
    if (!problem.empty()) return kSaveProblemPrefix + problem;
  }
  // A save that failed (a full disk) is tried again first: while it still fails, what the next
  // fight spends and wins could not be kept either.
  if (!SaveScheduler::PendingFailure().empty()) {
    if (std::string reason = SaveScheduler::RetryFailed(); !reason.empty()) {
      return kSaveProblemPrefix + reason;
    }
  }
  return {};
}
std::string GameData::GetPrefsFilePath() { return PreferenceStore::FilePath(); }
std::string GameData::GetThirdFilePath() {
  return UserFile(profile_n::kThirdFile);
}

bool GameData::FireTrigger(int kind) {
  return GameServices::Current().FireTrigger(kind);
}

void GameData::RunPendingScripts() {
  Log::Info("Running pending scripts");
  GameServices::Current().RunPendingScripts();
}

}  // namespace riposte
