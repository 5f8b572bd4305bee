#pragma once
// The progress backup towards the platform's progress storage: the saved files packed into the
// progress file (the backup archive), handed to the platform identity service and the local
// copy deleted; a sync that is pending is saved before a continuation runs; the platform is
// asked for its stored progress. The platform answers through its two events: the saved reply
// (a text) runs the continuation, the loaded progress is kept in the progress file and runs the
// query's callback. Each continuation and callback runs once. Static; main thread.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace riposte {

class ProgressSync {
 public:
  static constexpr const char* kFileName = "progress.backup";

  // The progress changed since the last platform save.
  static void MarkPending();
  static bool IsPending();
  // Writes the progress file, hands it to the platform with the flag, deletes it; false (logged)
  // when nothing reached the platform.
  static bool Save(int flag);
  // Pending: keeps the continuation until the platform's reply and saves with flag 1; else runs
  // it at once. No longer pending either way.
  static void SyncThen(std::function<void()> continuation);
  // Keeps the callback until the platform's stored progress arrives, and asks for it. The
  // progress that arrives is kept, the callback runs, and the player is asked whether to
  // restore it: confirmed, it replaces the saved files and the game restarts.
  static void QueryPlatform(std::function<void()> callback);

  static constexpr const char* kConfirmTitle = "progress_restore_title";
  static constexpr const char* kConfirmText = "progress_restore_text";
  static constexpr const char* kConfirmYes = "progress_restore_yes";
  static constexpr const char* kConfirmNo = "progress_restore_no";
  static constexpr const char* kRestartReason = "restored progress";
  // The question (a native dialog) with its two answers.
  static void ShowConfirm();
  // The kept progress unpacked into the saved-data folder, then the file deleted and the game
  // restarted; a refused or unreadable archive changes no saved file and restarts nothing.
  static bool OnRestoreConfirmed();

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
  // Brings the progress file back into the player's folder (either archive form, checked whole
  // before anything is written; the archive converts an older user text), signs the restored
  // files anew for this device and deletes the progress file. False (logged) when the progress
  // file is refused or a write failed: the folder then holds the old files or the restored ones,
  // and the progress file stays for another try.
  static bool Restore();
  // The folder Restore writes into (the player's folder unless a caller set another).
  static std::string RestoreFolder();
  static void SetRestoreFolder(std::string folder);

  static void ResetForTests();

 private:
  static void Subscribe();
  static void OnPlatformSaved(const std::string& text);
  static void OnPlatformProgress(const std::vector<std::uint8_t>& bytes);
};

}  // namespace riposte
