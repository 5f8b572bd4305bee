// Fuzz entry of the backup service's check reply: whatever the text, the read ends in one of
// its outcomes, and a backup it names has values within their bounds and a web address.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "services/backup_check_reply.h"

namespace riposte::testing {

int FuzzBackupCheckReply(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const BackupCheckReply reply = BackupCheckReply::Read(text);
  if (reply.outcome != BackupCheckReply::Outcome::Backup) {
    if (!reply.url.empty() || !reply.version.empty()) __builtin_trap();
    return 0;
  }
  if (size > BackupCheckReply::kMaxReplyBytes) __builtin_trap();
  if (reply.version.size() > BackupCheckReply::kMaxVersionBytes || reply.digest.size() > BackupCheckReply::kMaxDigestBytes ||
      reply.url.size() > BackupCheckReply::kMaxUrlBytes) {
    __builtin_trap();
  }
  if (!reply.url.starts_with("http://") && !reply.url.starts_with("https://")) __builtin_trap();
  return 0;
}

}  // namespace riposte::testing
