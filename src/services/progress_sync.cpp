/*
 * Moves the saved progress between the device, the back office's backup service and the platform's
 * storage, using one file in the cache folder for each direction. A check asks the service for a
 * backup, downloads it into that file, verifies it there and lets native dialogs choose between
 * restoring it and uploading the current progress. An upload packs the saved files into the same
 * file and sends it to both places. The steps are static callbacks that find each other's results
 * in the single state object behind S(), so the backup details, the waiting callback and the
 * availability flag must be set before the step that reads them.
 */
#include "services/progress_sync.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "base/file_paths.h"
#include "core/features/platform_identity.h"
#include "data/xml_utils.h"
#include "device/native_dialog.h"
#include "foundation/crypto/digest.h"
#include "foundation/job_runner.h"
#include "foundation/json/json_message.h"
#include "foundation/log.h"
#include "foundation/text/app_version.h"
#include "net/network.h"
#include "platform/engine/application.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/folder_walk.h"
#include "platform/engine/number_format.h"
#include "profile/backup_archive.h"
#include "profile/data_folder.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "rules/game_rules.h"
#include "services/analytics.h"
#include "ui/text/localization.h"
#include "ui/widgets/toast_panel.h"
#include "ui/windows/window_helpers.h"

namespace riposte {
namespace {

constexpr float kContinuationDelay = 0.1f;

// Everything that has to survive between two asynchronous steps. Nothing here is locked, so it
// relies on the calls staying on the main thread.
struct ProgressSyncState {
  // True while Check waits for its reply and while a downloaded backup waits for the player.
  // FinishCheck and CheckAfter do nothing as long as it is set, so each path that ends a check
  // clears it first.
  bool available = false;
  bool pending = false;
  bool check_finished = false;
  // Unset means the user data file. A list that was set counts even when it is empty.
  std::optional<std::vector<std::string>> files;
  engine::Routine periodic;
  ProgressSync::Backup backup;
  std::function<void()> continuation;
  // One slot shared by Check, ForceCheck, Request and QueryPlatform: a later call replaces a
  // callback that has not run yet.
  std::function<void()> callback;
  std::optional<std::string> restore_folder;
  std::optional<std::string> game_version;
};

// Built on the first call, so no other static object's construction order matters.
ProgressSyncState& S() {
  static ProgressSyncState state;
  return state;
}

// Runs a kept action once: it is cleared before it runs, so a reply during it cannot run it again.
void RunOnce(std::function<void()>& slot) {
  if (!slot) return;
  auto action = std::move(slot);
  // A moved-from function is left in an unspecified state, so the slot is emptied explicitly
  // before the action can look at it or fill it again.
  slot = nullptr;
  action();
}

// The size is tested before anything is read, so an oversized file never gets into memory. An
// existing empty file gives an empty vector, while nullopt means missing, too large or not
// openable.
std::optional<std::vector<std::uint8_t>> ReadProgressFile() {
  const std::string path = ProgressSync::get_FilePath();
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > BackupArchive::kMaxInflated) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool KeepBytes(const std::vector<std::uint8_t>& bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return engine::WriteFileAtomic(ProgressSync::get_FilePath(), text);
}

// The kept progress file read whole as the restore would read it.
bool ArchiveReads() {
  // The unpacked content is dropped; what counts is whether reading throws a BackupError.
  const auto bytes = ReadProgressFile();
  if (!bytes) return false;
  try {
    BackupArchive::Read(*bytes);
  } catch (const BackupError& error) {
    Log::Error(std::string("Progress backup: the kept progress is refused: ") + error.what());
    return false;
  }
  return true;
}

std::string CurrentLevel() {
  const auto& profile = GameData::Profile();
  return profile ? engine::FormatInt(profile->GetLevel()) : std::string(ProgressSync::kNoProfileLevel);
}

}  // namespace

void ProgressSync::MarkPending() { S().pending = true; }
bool ProgressSync::IsPending() { return S().pending; }
bool ProgressSync::get_IsAvailable() { return S().available; }
void ProgressSync::SetAvailable(bool available) { S().available = available; }
bool ProgressSync::IsCheckFinished() { return S().check_finished; }
void ProgressSync::NewCheck() { S().check_finished = false; }
const ProgressSync::Backup& ProgressSync::LastBackup() { return S().backup; }

std::string ProgressSync::get_FilePath() { return FilePaths::GetCachePath() + kFileName; }

std::vector<std::string> ProgressSync::Files() {
  if (S().files) return *S().files;
  return {GameData::GetUserFilePath()};
}

void ProgressSync::SetFiles(std::vector<std::string> paths) { S().files = std::move(paths); }

std::string ProgressSync::GameVersion() {
  return S().game_version ? *S().game_version : engine::Application::version();
}

// Passing nullopt brings back the application's own version.
void ProgressSync::SetGameVersion(std::optional<std::string> version) { S().game_version = std::move(version); }

// The callback is stored before the connection test because Fail is what runs it when the device
// is offline. Three ways lead on from here: offline fails at once, the shortcut only uploads, and
// the rest asks the service.
void ProgressSync::Check(std::function<void()> callback) {
  Subscribe();
  NewCheck();
  S().callback = std::move(callback);
  if (!Network::CheckOnline()) {
    Fail(kNoConnection);
    return;
  }
  const auto& profile = GameData::Profile();
  if (profile && profile->ProgressBackedUp() && Analytics::IdentityText().empty()) {
    // Backed up before and no platform player to find another backup by: upload only.
    S().available = false;
    SendRequest();
    return;
  }
  // Set before the request goes out, so that until the reply no repeating upload can be started
  // and FinishCheck stays silent.
  S().available = true;
  SendCheck();
}

void ProgressSync::ForceCheck(std::function<void()> callback) {
  Subscribe();
  S().callback = std::move(callback);
  SendCheck();
}

// Without a profile the player counts as not backed up.
void ProgressSync::SendCheck() {
  const auto& profile = GameData::Profile();
  const bool not_backed_up = !(profile && profile->ProgressBackedUp());
  Analytics::SendSyncCheck(not_backed_up, &ProgressSync::OnResponse, 0, 0);
}

// The success flag is ignored and the reply text alone decides. The finished mark is cleared again
// because ForceCheck does not do it, so the end of that check is told to the rules too.
void ProgressSync::OnResponse(bool, const std::string& text) {
  S().check_finished = false;
  const BackupCheckReply reply = BackupCheckReply::Read(text);
  switch (reply.outcome) {
    case BackupCheckReply::Outcome::Unreadable:
      Fail(kCheckFailed);
      return;
    case BackupCheckReply::Outcome::BadStatus:
      S().available = false;
      Fail(kBadStatus);
      return;
    case BackupCheckReply::Outcome::NoBackup:
      Log::Info("Progress backup: the service holds no backup; the progress is uploaded");
      if (const auto& profile = GameData::Profile()) profile->SetProgressBackedUp(true);
      S().available = false;
      SendRequest();
      return;
    case BackupCheckReply::Outcome::Backup:
      break;
  }
  // Kept before the download starts: the digest test, the version test and the dialogs read it
  // from the state later on.
  S().backup = Backup{reply.version, reply.level, reply.time, reply.digest, reply.url};
  Log::Info("Progress backup: the service holds a backup of version " + reply.version + "; downloading it");
  Analytics::Submit(reply.url,
                    [](std::vector<std::uint8_t> bytes, std::string error, std::string) { OnDownloaded(bytes, error); },
                    nullptr, 0);
}

// Empty bytes count as a failure even without an error text; the log then ends in "the download
// failed: no reason given".
void ProgressSync::OnDownloaded(const std::vector<std::uint8_t>& bytes, const std::string& error) {
  if (bytes.empty() || !error.empty()) {
    Fail(std::string(kDownloadFailed) + (error.empty() ? std::string(kNoErrorText) : error));
    return;
  }
  // A damaged download is refused before anyone is offered it: the local progress stays.
  if (bytes.size() > BackupArchive::kMaxInflated || !KeepBytes(bytes)) {
    Fail(kBadFile);
    return;
  }
  // A backup is now on hand, so FinishCheck holds back until the player decides. If a test below
  // refuses the file, Fail clears the flag again. Both tests read the file back from disk, which
  // is the same file Restore will unpack.
  S().available = true;
  if (!VerifyDigest() || !ArchiveReads()) {
    DeleteFile();
    Fail(kBadFile);
    return;
  }
  // The running version must be at least the backup's: a game at 1.4 offered a backup from 1.5
  // gets the update dialog, while a game at 1.5 or 1.6 gets the restore offer.
  if (AppVersion::IsAtLeastText(AppVersion::FromText(GameVersion()), S().backup.version)) {
    ShowResult();
  } else {
    ShowUpdateNeeded();
  }
  // The check's own part ends here: the rest waits on the player.
  RunOnce(S().callback);
}

// Without a digest from the service this passes, and reading the archive is then the only test
// left. A file that cannot be read fails.
bool ProgressSync::VerifyDigest() {
  if (S().backup.digest.empty()) return true;
  const auto bytes = ReadProgressFile();
  if (!bytes) return false;
  return Digest::Md5Matches(*bytes, S().backup.digest);
}

void ProgressSync::ShowResult() {
  const Backup& backup = S().backup;
  auto dialog = std::make_shared<NativeDialog>(
      Localization::Get(kResultTitle),
      Localization::Get(kResultText, {engine::FormatInt(backup.level), Localization::FormatUnixDate(backup.time),
                                      CurrentLevel()}));
  dialog->AddButton(Localization::Get(kResultRestore), [] { ShowConfirm(0); });
  dialog->AddButton(Localization::Get(kResultKeep), [] {
    Log::Info("Progress backup: the player keeps the current progress");
    KeepCurrent();
  });
  dialog->Show();
}

// With fromPlatform set the kept backup details are not used, since they describe the service's
// backup and not the platform's.
void ProgressSync::ShowUpdateNeeded(bool fromPlatform) {
  const Backup& backup = S().backup;
  auto dialog = std::make_shared<NativeDialog>(
      Localization::Get(kUpdateTitle),
      fromPlatform
          ? Localization::Get(kUpdatePlatformText)
          : Localization::Get(kUpdateText, {engine::FormatInt(backup.level), Localization::FormatUnixDate(backup.time)}));
  dialog->AddButton(Localization::Get(kUpdateStore), [] { WindowHelpers::OpenConfiguredUrl(); });
  dialog->AddButton(Localization::Get(kUpdateKeep), [] { KeepCurrent(); });
  // Closing the dialog counts as keeping the current progress, so the check still comes to an end.
  dialog->SetCloseHandler([] { KeepCurrent(); });
  dialog->Show();
}

// The flag is captured by value because the button is pressed after this call has returned. With
// 0, declining leads back to ShowResult, so the player goes round until he restores or keeps; with
// 1, declining ends the matter.
void ProgressSync::ShowConfirm(int flag) {
  auto dialog = std::make_shared<NativeDialog>(Localization::Get(kConfirmTitle), Localization::Get(kConfirmText));
  dialog->AddButton(Localization::Get(kConfirmYes), [] { OnRestoreConfirmed(); });
  dialog->AddButton(Localization::Get(kConfirmNo), [flag] {
    if (flag == 0) {
      Log::Info("Progress backup: not restored; the offer again");
      ShowResult();
    } else {
      Log::Info("Progress backup: the stored progress was not restored");
    }
  });
  dialog->Show();
}

bool ProgressSync::OnRestoreConfirmed() {
  if (!Restore()) {
    // The saved files are as they were; the check ends without a restore.
    DeleteFile();
    Fail(kBadFile);
    return false;
  }
  GameRules::RestartGame(kRestartReason);
  S().available = false;
  // Used here for running a callback that still waits. After a download or a platform answer the
  // slot has usually been emptied already, and then this runs nothing.
  OnUploaded();
  return true;
}

// The order matters: the downloaded file goes before SendRequest packs a new one under the same
// path, and the flag is cleared before FinishCheck, which would otherwise return without telling
// the rules. The later upload reply asks FinishCheck again and finds the check already finished.
void ProgressSync::KeepCurrent() {
  DeleteFile();
  if (const auto& profile = GameData::Profile()) profile->SetProgressBackedUp(true);
  S().available = false;
  FinishCheck();
  SendRequest();
}

void ProgressSync::Request(std::function<void()> callback) {
  S().callback = std::move(callback);
  if (!Network::CheckOnline()) {
    Fail(kNoConnection);
    return;
  }
  SendRequest();
}

// Packs first, because the platform copy, the digest and the form all read the packed file. The
// callback runs as soon as the request is handed over, while the file's removal and the end of the
// check wait for the service's reply.
void ProgressSync::SendRequest() {
  Subscribe();
  if (!WriteProfileFile()) {
    Fail(kBadFile);
    return;
  }
  // The result is not looked at, so a platform that gets nothing does not hold up the upload to
  // the service.
  UploadFile(1);
  const auto bytes = ReadProgressFile();
  // Taken from the packed file itself, so it describes the bytes the form attaches; it is empty
  // when the file could not be read.
  const std::string digest = bytes ? Digest::ToHexLower(Digest::Md5(*bytes)) : std::string();
  std::map<std::string, JsonAttachment> files;
  files.emplace(kUploadField, JsonAttachment(get_FilePath(), kUploadFileName, kUploadType));
  // The form reads the file as it is built, so the file may go once the answer is in.
  Analytics::SendSyncRequest(digest, files, [](bool, const std::string&) { OnUploadReply(); });
  OnUploaded();
}

void ProgressSync::OnUploaded() {
  Log::Info("Progress backup: the progress is uploaded");
  S().available = false;
  RunOnce(S().callback);
}

// The lambda passes on neither argument of the reply, so the check ends here whatever the service
// answered.
void ProgressSync::OnUploadReply() {
  DeleteFile();
  S().available = false;
  FinishCheck();
}

void ProgressSync::Fail(std::string_view text) {
  // A device without a connection is no fault: it is told, not reported as an error.
  if (text == kNoConnection) {
    Log::Warning(std::string(kFailurePrefix) + std::string(text));
  } else {
    Log::Error(std::string(kFailurePrefix) + std::string(text));
  }
  // Cleared first, since FinishCheck does nothing while it is set. The callback runs before the
  // rules hear of the end.
  S().available = false;
  RunOnce(S().callback);
  FinishCheck();
}

void ProgressSync::FinishCheck() {
  if (S().check_finished || S().available) return;
  // Marked before the trigger fires, so a script that asks again during it returns at the test
  // above.
  S().check_finished = true;
  GameRules::FireBackupTrigger();
}

void ProgressSync::CheckAfter(float seconds) {
  // Written as a negated comparison so that a NaN interval is refused along with zero and negative
  // ones.
  if (!(seconds > 0.0f) || S().available) return;
  auto runner = JobRunner::Instance();
  if (!runner) return;
  // The old job is taken out before its handle is overwritten; otherwise both would keep uploading
  // and the first could no longer be removed.
  if (S().periodic) runner->Remove(S().periodic);
  S().periodic = runner->Repeat([] { Request(); }, 0, seconds);
}

bool ProgressSync::HasPeriodicJob() { return static_cast<bool>(S().periodic); }

// The mark is set before the save and the save is requested before the packing, so that the packed
// profile can carry the mark. Without a profile the files are packed as they lie on disk.
bool ProgressSync::WriteProfileFile() {
  if (const auto& profile = GameData::Profile()) {
    profile->SetProgressBackedUp(true);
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

// True means the bytes were handed over, not that they were stored: the platform reports that
// later through its saved event.
bool ProgressSync::UploadFile(int flag) {
  const auto bytes = ReadProgressFile();
  if (!bytes) {
    Log::Error("Progress backup: the progress file could not be read");
    return false;
  }
  PlatformIdentity::Instance().StoreProgress(*bytes, flag);
  return true;
}

void ProgressSync::DeleteFile() { engine::RemoveFileWalked(get_FilePath()); }

// Restore appends bare file names, so a missing slash is added: "/data/user" and "a.xml" would
// otherwise become "/data/usera.xml". An empty folder stays empty, because a lone slash would
// point at the root.
std::string ProgressSync::RestoreFolder() {
  std::string folder = S().restore_folder ? *S().restore_folder : DataFolder::GetPath();
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

void ProgressSync::SetRestoreFolder(std::string folder) { S().restore_folder = std::move(folder); }

// Works in two steps: the archive unpacks into the folder and returns the names it wrote, then
// each of those files is signed in place. The progress file is deleted only when both steps
// succeeded.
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
      // Remembered instead of returning at once, so the remaining files still get their
      // signatures.
      signed_all = false;
    }
  }
  if (!signed_all) return false;
  DeleteFile();
  Log::Info("Progress backup: the progress was restored");
  return true;
}

// A failed packing skips the hand-over. The file is deleted either way, since the platform is
// given the bytes and not the path.
bool ProgressSync::Save(int flag) {
  Subscribe();
  const bool handed = WriteProfileFile() && UploadFile(flag);
  DeleteFile();
  return handed;
}

void ProgressSync::SyncThen(std::function<void()> continuation) {
  if (S().pending) {
    S().pending = false;
    // Stored before Save, so a reply that arrives while Save is still running finds it.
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

// Can be called any number of times, so the entry points call it without keeping track of who
// subscribed first.
void ProgressSync::Subscribe() {
  // Removed first: the events may have been cleared, and a handler is never added twice.
  PlatformGameService::ProgressSaved().Remove(&ProgressSync::OnPlatformSaved);
  PlatformGameService::ProgressSaved().Add(&ProgressSync::OnPlatformSaved);
  PlatformGameService::ProgressLoaded().Remove(&ProgressSync::OnPlatformProgress);
  PlatformGameService::ProgressLoaded().Add(&ProgressSync::OnPlatformProgress);
}

// Also answers the platform copy made by SendRequest; when no continuation waits, RunOnce finds an
// empty slot and does nothing.
void ProgressSync::OnPlatformSaved(const std::string&) {
  Log::Info("Progress backup: the platform stored the progress");
  if (auto toast = ToastPanel::Existing(); toast && toast->IsShowing()) ToastPanel::CloseNow();
  auto runner = JobRunner::Instance();
  if (!runner) {
    RunOnce(S().continuation);
    return;
  }
  // The slot is read when the delay is over, not captured now, so two replies within 0.1 s still
  // run the continuation once. Without a runner there is nothing to delay it with, and it runs
  // directly.
  runner->CallLater([] { RunOnce(S().continuation); }, kContinuationDelay);
}

// The bytes go into the same progress file a download uses, so ShowConfirm and Restore work alike
// for both sources. No digest comes with them, which leaves the archive reading as the content
// test.
void ProgressSync::OnPlatformProgress(const std::string& version, const std::vector<std::uint8_t>& bytes) {
  // Handed-back bytes are outside input too: kept only when the archive reads whole. Without
  // the version that stored them there is no telling whether this game can read them.
  bool kept = false;
  if (!version.empty() && !bytes.empty() && bytes.size() <= BackupArchive::kMaxInflated) {
    kept = KeepBytes(bytes);
    if (!kept) Log::Error("Progress backup: the stored progress could not be kept");
    if (kept && !ArchiveReads()) {
      DeleteFile();
      kept = false;
    }
  }
  // Runs before the early return, so whoever asked goes on even when the platform had nothing
  // usable; no dialog opens then.
  RunOnce(S().callback);
  if (!kept) return;
  // Progress a newer game stored is never restored here: the player may update or keep his own.
  if (AppVersion::IsAtLeastText(AppVersion::FromText(GameVersion()), version)) {
    ShowConfirm(1);
  } else {
    ShowUpdateNeeded(true);
  }
}

// The job is removed while its handle is still known, because replacing the state drops it.
// Waiting callbacks are discarded without being run.
void ProgressSync::ResetForTests() {
  if (S().periodic) {
    if (auto runner = JobRunner::Instance()) runner->Remove(S().periodic);
  }
  S() = ProgressSyncState{};
  PlatformGameService::ProgressSaved().Remove(&ProgressSync::OnPlatformSaved);
  PlatformGameService::ProgressLoaded().Remove(&ProgressSync::OnPlatformProgress);
}

}  // namespace riposte
