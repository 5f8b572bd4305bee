// The game server's problem-report page on any posted body: the form, its Base64 archive and
// the archive's entries, each bounded.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "server/report_page.h"

using namespace riposte::game_server;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  ReceivedReport report;
  const std::string answer = ReportPage::Answer(body, report);
  if (report.ok != (answer == "{\"status\":\"ok\"}")) __builtin_trap();
  if (report.entries.size() > ReportPage::kMaxEntries) __builtin_trap();
  for (const auto& entry : report.entries) {
    if (entry.second.size() > ReportPage::kMaxEntryBytes) __builtin_trap();
  }
  std::string decoded;
  (void)ReportPage::DecodeBase64(body, decoded);
  return 0;
}
