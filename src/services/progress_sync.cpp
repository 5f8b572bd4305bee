#include "services/progress_sync.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

#include "base/file_paths.h"
#include "core/features/platform_identity.h"
#include "data/xml_utils.h"
#include "foundation/log.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/folder_walk.h"
#include "profile/backup_archive.h"
#include "profile/data_folder.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "device/native_dialog.h"
#include "rules/game_rules.h"
#include "ui/text/localization.h"

namespace riposte {
namespace {

struct State {
  bool pending = false;
  std::optional<std::vector<std::string>> files;
  std::function<void()> continuation;
  std::function<void()> callback;
  std::optional<std::string> restore_folder;
};

State& S() {
  static State state;
  return state;
}

// Runs a kept action once: it is cleared before it runs, so a reply during it cannot run it again.
void RunOnce(std::function<void()>& slot) {
  if (!slot) return;
  auto action = std::move(slot);
  slot = nullptr;
  action();
}

}  // namespace

void ProgressSync::MarkPending() { S().pending = true; }
bool ProgressSync::IsPending() { return S().pending; }

std::string ProgressSync::get_FilePath() { return FilePaths::GetCachePath() + kFileName; }

std::vector<std::string> ProgressSync::Files() {
  if (S().files) return *S().files;
  return {GameData::GetUserFilePath()};
}

void ProgressSync::SetFiles(std::vector<std::string> paths) { S().files = std::move(paths); }

bool ProgressSync::WriteProfileFile() {
  if (const auto& profile = GameData::Profile()) {
    profile->SetProgressSyncDone(true);
    profile->RequestSave(true);
  }
  try {
    BackupArchive::Pack(Files(), get_FilePath());
  } catch (const BackupError& error) {
    Log::Error(std::string("Progress backup: the progress file could not be written: ") + error.what());
    return false;
  }
  return true;
}

bool ProgressSync::UploadFile(int flag) {
  std::ifstream in(get_FilePath(), std::ios::binary);
  if (!in) {
    Log::Error("Progress backup: the progress file could not be read");
    return false;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() > BackupArchive::kMaxInflated) {
    Log::Error("Progress backup: the progress file is too large");
    return false;
  }
  PlatformIdentity::Instance().StoreProgress(bytes, flag);
  return true;
}

void ProgressSync::DeleteFile() {
  engine::RemoveFileWalked(get_FilePath());
}

std::string ProgressSync::RestoreFolder() {
  std::string folder = S().restore_folder ? *S().restore_folder : DataFolder::GetPath();
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

void ProgressSync::SetRestoreFolder(std::string folder) { S().restore_folder = std::move(folder); }

bool ProgressSync::Restore() {
  const std::string folder = RestoreFolder();
  std::vector<std::string> names;
  try {
    names = BackupArchive::Restore(get_FilePath(), folder);
  } catch (const BackupError& error) {
    Log::Error(std::string("Progress backup: the progress was not restored: ") + error.what());
    return false;
  }
  // The restored texts carry another device's signatures, or none: each restored file, and only
  // those, is signed anew here, so that the next load does not take the restored save for a
  // damaged one.
  bool signed_all = true;
  for (const std::string& name : names) {
    const std::string restored = folder + name;
    try {
      XmlUtils::ResaveFile(restored, restored);
    } catch (const std::exception& error) {
      Log::Error("Progress backup: a restored file was not signed: " + std::string(error.what()));
      signed_all = false;
    }
  }
  if (!signed_all) return false;
  DeleteFile();
  Log::Info("Progress backup: the progress was restored");
  return true;
}

bool ProgressSync::Save(int flag) {
  Subscribe();
  const bool handed = WriteProfileFile() && UploadFile(flag);
  DeleteFile();
  return handed;
}

void ProgressSync::SyncThen(std::function<void()> continuation) {
  if (S().pending) {
    S().pending = false;
    S().continuation = std::move(continuation);
    // Nothing reached the platform: no reply will come, so the continuation runs now.
    if (!Save(1)) RunOnce(S().continuation);
    return;
  }
  if (continuation) continuation();
}

void ProgressSync::QueryPlatform(std::function<void()> callback) {
  Subscribe();
  S().callback = std::move(callback);
  PlatformIdentity::Instance().RequestProgress();
}

void ProgressSync::Subscribe() {
  // Removed first: the events may have been cleared, and a handler is never added twice.
  PlatformGameService::ProgressSaved().Remove(&ProgressSync::OnPlatformSaved);
  PlatformGameService::ProgressSaved().Add(&ProgressSync::OnPlatformSaved);
  PlatformGameService::ProgressLoaded().Remove(&ProgressSync::OnPlatformProgress);
  PlatformGameService::ProgressLoaded().Add(&ProgressSync::OnPlatformProgress);
}

void ProgressSync::OnPlatformSaved(const std::string&) {
  Log::Info("Progress backup: the platform stored the progress");
  RunOnce(S().continuation);
}

void ProgressSync::OnPlatformProgress(const std::vector<std::uint8_t>& bytes) {
  bool kept = false;
  if (!bytes.empty() && bytes.size() <= BackupArchive::kMaxInflated) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    kept = engine::WriteFileAtomic(get_FilePath(), text);
    if (!kept) Log::Error("Progress backup: the stored progress could not be kept");
  }
  RunOnce(S().callback);
  if (kept) ShowConfirm();
}

void ProgressSync::ShowConfirm() {
  auto dialog = std::make_shared<NativeDialog>(Localization::Get(kConfirmTitle), Localization::Get(kConfirmText));
  dialog->AddButton(Localization::Get(kConfirmYes), [] { OnRestoreConfirmed(); });
  // Kept as it is: the platform asked, so there is nothing to show again.
  dialog->AddButton(Localization::Get(kConfirmNo), [] { Log::Info("Progress backup: the stored progress was not restored"); });
  dialog->Show();
}

bool ProgressSync::OnRestoreConfirmed() {
  const std::string archive = get_FilePath();
  const std::string user = GameData::GetUserFilePath();
  const std::string folder = std::filesystem::path(user).parent_path().string() + "/";
  try {
    BackupArchive::Restore(archive, folder);
  } catch (const std::exception& e) {
    // The saved files are as they were; the kept progress stays for another try.
    Log::Error(std::string("Progress backup: the stored progress was not restored: ") + e.what());
    return false;
  }
  DeleteFile();
  GameRules::RestartGame(kRestartReason);
  return true;
}

void ProgressSync::ResetForTests() {
  S() = State{};
  PlatformGameService::ProgressSaved().Remove(&ProgressSync::OnPlatformSaved);
  PlatformGameService::ProgressLoaded().Remove(&ProgressSync::OnPlatformProgress);
}

}  // namespace riposte
