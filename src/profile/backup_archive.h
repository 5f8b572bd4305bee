#pragma once
// The progress backup's archive: the player's text files packed into one file and restored
// from it. The current form is one raw DEFLATE stream of line pairs (file name, then the
// file's text on one line); the older form is a gzip stream stored without its first 8 bytes,
// holding a header line and the user data file's text.
//
// A restore never loses the only save: the whole archive is checked in memory first (capped
// inflate, complete pairs, bare known file names, no empty content, user texts that parse),
// every file goes through the atomic write, and the replaced user data file is kept as
// <file>.before-restore until the restored one reads back. Main thread.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace riposte {

class BackupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct BackupFile {
  std::string name;
  std::string text;
  friend bool operator==(const BackupFile&, const BackupFile&) = default;
};

class BackupArchive {
 public:
  static constexpr std::string_view kKeptSuffix = ".before-restore";
  // No archive inflates to more than this.
  static constexpr std::size_t kMaxInflated = 8u * 1024u * 1024u;
  // What the older form's file leaves out: the gzip magic, method, flags and a zero time.
  static constexpr std::uint8_t kLegacyPrefix[8] = {0x1f, 0x8b, 0x08, 0x00, 0, 0, 0, 0};

  // Writes the archive of the files (atomically); an empty list writes nothing. A missing or
  // empty file, or a failed write, throws BackupError and leaves the old archive.
  static void Pack(const std::vector<std::string>& paths, const std::string& archive);
  // Restores either form into the folder (given with its trailing separator). A refused
  // archive or a failed write throws BackupError; the folder then holds the old files, or the
  // restored ones, never neither.
  // The names of the files written, in the archive's order.
  static std::vector<std::string> Restore(const std::string& archive, const std::string& folder);
  // Each form alone.
  static std::vector<std::string> Unpack(const std::string& archive, const std::string& folder);
  static std::vector<std::string> UnpackLegacy(const std::string& archive, const std::string& folder);

  // The in-memory halves: the checked files of an archive's bytes (BackupError when refused;
  // InflateFailed when the bytes are not the form at all), and an archive's bytes of files.
  class InflateFailed : public BackupError {
   public:
    using BackupError::BackupError;
  };
  static std::vector<BackupFile> ReadCurrent(std::span<const std::uint8_t> bytes);
  static std::vector<BackupFile> ReadLegacy(std::span<const std::uint8_t> bytes);
  // Either form, as Restore reads it: what a downloaded or handed-back archive is checked with
  // before anyone is offered it. BackupError when refused.
  static std::vector<BackupFile> Read(std::span<const std::uint8_t> bytes);
  static std::vector<std::uint8_t> Write(const std::vector<BackupFile>& files);
  // The names an archive may hold: the user data file, its backup copy and the third file.
  static bool IsKnownName(std::string_view name);
};

}  // namespace riposte
