// Fuzz entry of the progress bytes a platform hands back: they are read as a restore reads
// them (either form, checked whole), refused with BackupError or given as bare known names
// with content, and what they give packs and reads back the same.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "profile/backup_archive.h"

namespace riposte::testing {

int FuzzPlatformProgress(const std::uint8_t* data, std::size_t size) {
  if (size > BackupArchive::kMaxInflated) return 0;
  const std::vector<std::uint8_t> bytes(data, data + size);
  std::vector<BackupFile> files;
  try {
    files = BackupArchive::Read(bytes);
  } catch (const BackupError&) {
    return 0;
  }
  if (files.empty()) __builtin_trap();
  for (const BackupFile& file : files) {
    if (!BackupArchive::IsKnownName(file.name) || file.text.empty()) __builtin_trap();
  }
  if (BackupArchive::Read(BackupArchive::Write(files)) != files) __builtin_trap();
  return 0;
}

}  // namespace riposte::testing
