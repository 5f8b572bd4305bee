#pragma once
// The progress backup: the saved files packed into the progress file (the backup archive) and
// kept by the back office's backup service and by the platform's progress storage.
//
// Once per start-up the service is asked whether it holds a backup of this player. A backup it
// names is downloaded, checked whole in memory (digest when given, then the archive itself)
// and offered in native dialogs; restoring it goes only through the archive's checked restore
// and restarts the game. No backup, or keeping the current progress: the progress is uploaded.
// While the game runs the progress is uploaded again on a repeating job. The platform answers
// through its two events: the saved reply runs a pending continuation 0.1 s later, handed-back
// progress is checked the same way and offered, unless a newer game stored it (the update
// dialog then). Every callback and continuation runs once; a
// refused download or restore keeps the local progress and fails the check. Static; main thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/backup_check_reply.h"

namespace riposte {

class ProgressSync {
 public:
  static constexpr const char* kFileName = "progress.backup";
  static constexpr const char* kUploadField = "progress";
  static constexpr const char* kUploadFileName = "progress.backup";
  static constexpr const char* kUploadType = "application/octet-stream";
  static constexpr const char* kRestartReason = "restored progress";

  // Dialog aliases (both language files).
  static constexpr const char* kResultTitle = "backup_found_title";
  static constexpr const char* kResultText = "backup_found_text";    // {0} level, {1} date, {2} current level
  static constexpr const char* kResultRestore = "backup_found_restore";
  static constexpr const char* kResultKeep = "backup_found_keep";
  static constexpr const char* kUpdateTitle = "backup_update_title";
  static constexpr const char* kUpdateText = "backup_update_text";    // {0} level, {1} date
  static constexpr const char* kUpdatePlatformText = "backup_update_platform_text";
  static constexpr const char* kUpdateStore = "backup_update_store";
  static constexpr const char* kUpdateKeep = "backup_update_keep";
  static constexpr const char* kConfirmTitle = "progress_restore_title";
  static constexpr const char* kConfirmText = "progress_restore_text";
  static constexpr const char* kConfirmYes = "progress_restore_yes";
  static constexpr const char* kConfirmNo = "progress_restore_no";
  static constexpr const char* kNoProfileLevel = "-";

  // Failure texts (logged after kFailurePrefix).
  static constexpr std::string_view kFailurePrefix = "Progress backup failed: ";
  static constexpr std::string_view kNoConnection = "no connection";
  static constexpr std::string_view kCheckFailed = "the check did not answer";
  static constexpr std::string_view kBadStatus = "the check answered with a bad status";
  static constexpr std::string_view kBadFile = "the backup file is damaged";
  static constexpr std::string_view kDownloadFailed = "the download failed: ";
  static constexpr std::string_view kNoErrorText = "no reason given";

  // The start-up check (once per start-up); the callback runs once when the check's own part
  // ends (upload sent, failure, or a backup waiting for the player).
  static void Check(std::function<void()> callback);
  // The check request without the shortcut and without marking a check as running.
  static void ForceCheck(std::function<void()> callback);
  // Online: the upload; offline: fails with the no-connection text.
  static void Request(std::function<void()> callback = nullptr);
  static void SendRequest();
  // A repeating upload every `seconds` (the first one interval after the call), replacing the
  // running one; nothing for seconds <= 0 or while a check runs.
  static void CheckAfter(float seconds);
  static bool HasPeriodicJob();

  // The progress changed since the last platform save.
  static void MarkPending();
  static bool IsPending();
  // Writes the progress file, hands it to the platform with the flag, deletes it; false (logged)
  // when nothing reached the platform.
  static bool Save(int flag);
  // Pending: keeps the continuation until the platform's reply and saves with flag 1; else runs
  // it at once. No longer pending either way.
  static void SyncThen(std::function<void()> continuation);
  // Keeps the callback until the platform's stored progress arrives, and asks for it.
  static void QueryPlatform(std::function<void()> callback);

  static bool get_IsAvailable();
  static void SetAvailable(bool available);
  static bool IsCheckFinished();
  // A start-up's check begins (Check does it; a start-up that checks nothing calls it): its end
  // is told to the rules once more.
  static void NewCheck();
  // The check's end told to the rules, once per check: they fire the backup scripts' trigger.
  // The check's own paths and the start-up's end both ask; the first asking while no backup
  // waits for the player tells them, the rest do nothing. While a backup waits nothing is told:
  // the player's decision tells them.
  static void FinishCheck();

  // The three dialogs. ShowConfirm's flag: 0 from the restore offer (its second button shows
  // the offer again), 1 from the platform (nothing more).
  static void ShowResult();
  // From the platform the dialog names no level or date: the platform tells neither.
  static void ShowUpdateNeeded(bool fromPlatform = false);
  static void ShowConfirm(int flag = 1);
  // Restore, then the restart; a refused archive restarts nothing and fails the check.
  static bool OnRestoreConfirmed();
  // The progress file goes, the current progress is uploaded and replaces the service's.
  static void KeepCurrent();

  static std::string get_FilePath();
  // The files packed (the user data file unless a caller set others).
  static std::vector<std::string> Files();
  static void SetFiles(std::vector<std::string> paths);
  // The profile marked backed up and saved at once, then the files packed; false when the pack
  // failed (logged; the old progress file stays).
  static bool WriteProfileFile();
  // The progress file's bytes to the platform; false when it cannot be read.
  static bool UploadFile(int flag);
  static void DeleteFile();
  // True when the digest is empty, else when the progress file's MD5 (hex) equals it ignoring case.
  static bool VerifyDigest();
  // Brings the progress file back into the player's folder through the archive's checked
  // restore, signs the restored files anew for this device and deletes the progress file.
  // False (logged) when refused or a write failed: the folder holds the old files or the
  // restored ones, and the progress file stays for another try.
  static bool Restore();
  // The folder Restore writes into (the player's folder unless a caller set another).
  static std::string RestoreFolder();
  static void SetRestoreFolder(std::string folder);
  // The running game's version (the application's, unless a test set one).
  static std::string GameVersion();
  static void SetGameVersion(std::optional<std::string> version);

  // What the check reply named.
  struct Backup {
    std::string version;
    std::int32_t level = 0;
    std::int64_t time = 0;
    std::string digest;
    std::string url;
  };
  static const Backup& LastBackup();

  static void ResetForTests();

 private:
  static void Subscribe();
  static void SendCheck();
  static void OnResponse(bool succeeded, const std::string& reply);
  static void OnDownloaded(const std::vector<std::uint8_t>& bytes, const std::string& error);
  static void OnUploaded();
  static void OnUploadReply();
  static void Fail(std::string_view text);
  static void OnPlatformSaved(const std::string& text);
  static void OnPlatformProgress(const std::string& version, const std::vector<std::uint8_t>& bytes);
};

}  // namespace riposte
