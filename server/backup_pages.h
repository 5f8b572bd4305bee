#pragma once
// The back office's progress backup on the HTTP front: the check page answers whether a backup
// is held (its version, level, time, digest and download address), the upload page takes a
// signed multipart form with the packed progress and holds it as the backup, and the held file
// is served at kFilePath. Forms are checked as ServicePages checks them; multipart bodies are
// read with bounds (parts, names, sizes) and a bad one is refused, nothing held.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace riposte::game_server {

struct HeldBackup {
  bool exists = false;
  std::string version;
  std::int32_t level = 0;
  std::int64_t time = 0;
  std::string digest;  // as the check answers it (may be empty or upper-case)
};

struct MultipartPart {
  std::string name;
  std::string file_name;  // empty for a text field
  std::string value;
};

struct BackupPages {
  static constexpr std::string_view kCheckPath = "/service/backup/check";
  static constexpr std::string_view kUploadPath = "/service/backup/upload";
  static constexpr std::string_view kFilePath = "/service/backup/file";
  static constexpr std::string_view kNewsPrefix = "/service/news/";
  static constexpr std::size_t kMaxParts = 64;
  static constexpr std::size_t kMaxBackupBytes = 8u * 1024u * 1024u;
  // The upload's fields, as the game sends them.
  static constexpr std::string_view kDigestField = "text";
  static constexpr std::string_view kLevelField = "level";
  static constexpr std::string_view kVersionField = "appVersion";
  static constexpr std::string_view kFileField = "progress";
  // The check's flag: "restore" for a profile not yet backed up, else "check".
  static constexpr std::string_view kModeField = "mode";

  // The check's JSON answer; the address is the front's file page.
  static std::string CheckAnswer(const HeldBackup& held, std::string_view file_url);
  // The boundary of a "multipart/form-data; boundary=..." request head; empty when none.
  static std::string Boundary(std::string_view head);
  // False for a body that is not whole parts of that boundary within the bounds.
  static bool ParseMultipart(std::string_view body, std::string_view boundary, std::vector<MultipartPart>& parts);
};

}  // namespace riposte::game_server
