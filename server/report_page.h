#pragma once
// The back office's problem-report page: a two-field form, the info text and a zip archive in
// Base64. The archive is opened and its entries read (each bounded) so a test sees the report
// text, the log and the saved data the game sent; anything else is refused.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace riposte::game_server {

struct ReceivedReport {
  bool ok = false;
  std::string error;  // why it was refused
  std::string info;
  std::vector<std::pair<std::string, std::string>> entries;  // name and text, in archive order
  const std::string* Entry(std::string_view name) const;
};

struct ReportPage {
  static constexpr std::string_view kInfoField = "info";
  static constexpr std::string_view kArchiveField = "archive";
  static constexpr std::size_t kMaxEntries = 16;
  static constexpr std::size_t kMaxEntryBytes = std::size_t{8} << 20;

  // The answer to a posted body; `report` tells what it held.
  static std::string Answer(std::string_view body, ReceivedReport& report);
  // Standard Base64 with padding; false for anything else.
  static bool DecodeBase64(std::string_view text, std::string& out);
};

}  // namespace riposte::game_server
