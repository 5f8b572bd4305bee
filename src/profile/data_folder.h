#pragma once
// The folder of the player's files, prepared once at start-up. When it holds none of the user
// files yet and migration is asked for, the files of the older layouts (the old subfolder of
// the persistent path, then the legacy base path's) are copied over with fresh signatures and
// the old layout is cleared out: the old copies and every file written before this start.
// Main thread.
#include <cstdint>
#include <string>
#include <string_view>

namespace riposte {

class DataFolder {
 public:
  // Sets the migrate flag, makes sure the file paths exist, migrates, sets the ready flag.
  static void Reset(bool migrate);
  static bool IsReady();

  static std::string GetPath();            // the user folder
  static std::string GetPersistentPath();  // the engine's persistent data path
  static std::string GetCachePath();       // the engine's cache path, raw
  static std::string GetOldLayoutPath();   // persistent path + the old subfolder
  // The legacy base path of an older release; empty (no legacy layout) unless a platform sets it.
  static std::string GetLegacyBasePath();
  static void SetLegacyBasePath(std::string path);
  static std::string GetLegacyLayoutPath();  // legacy base path + the old subfolder, or empty

  // True when something was moved or converted.
  static bool Migrate();
  struct MoveResult {
    bool moved = false;
    bool converted = false;
    // A user file that should have moved did not (unread, unwritten or not signed anew): the
    // copies made are taken back and the old layout stays for the next start.
    bool failed = false;
  };
  // Converts both XML user files of the folder in place, then copies the three user files over,
  // all or none.
  static MoveResult MoveUserFiles(const std::string& source_folder);
  // Rewrites a signed user file of the older layout in place and gives it a placeholder
  // signature (the copy is signed anew). False when the file or its signature is missing, the
  // text is not of the older layout or the conversion fails; the file is then left as it was.
  static bool ConvertFile(const std::string& folder, std::string_view name);
  // Rewrites a text of the older user data layout into the current one. False (text untouched)
  // unless the text has the older layout's marker and none of the current layout's, the anchor
  // is found and the result parses.
  static bool ConvertXmlText(std::string& text);
  // False when the file cannot move or its copy failed.
  static bool CopyUserFile(const std::string& source, const std::string& target);
  // One of the two known extensions, the file and its signature exist, an XML file parses.
  static bool CanMove(const std::string& path);
  // Signs the moved file anew under this device's key; true when it then verifies.
  static bool VerifyMovedFile(const std::string& path);
  // After a migration: files written before the loader screen opened go, outside folders named
  // like the data folder; then the old layouts' user files.
  static void CleanUp();
  // Deletes, below the folder, every file last written before the limit (milliseconds since
  // 1970-01-01, UTC), skipping subfolders named like the data folder. Failures are logged.
  static void DeleteOldFiles(const std::string& folder, int64_t limitMs);
  static void DeleteLegacyUserFiles(const std::string& folder);
  static void DeleteWithSignature(const std::string& path);

  static bool HasSignature(const std::string& path);
  static bool ExistsWithSignature(const std::string& path);
  static bool ExistsOrSigned(const std::string& path);
  // 32 bytes 65..96, where only the existence of a signature matters.
  static void WritePlaceholderSignature(const std::string& path);
  static std::string PlaceholderSignature();

  static void ResetForTests();
};

}  // namespace riposte
