// Fuzz entry of the progress bytes a platform hands back: they are read as a restore reads
// them (either form, checked whole), refused with BackupError or given as bare known names
// with content, and what they give packs and reads back the same but for line breaks (the
// current form keeps each text on one line).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "profile/backup_archive.h"

namespace riposte::testing {
namespace {

std::vector<BackupFile> Flat(std::vector<BackupFile> files) {
  for (BackupFile& file : files) std::erase_if(file.text, [](char c) { return c == '\n' || c == '\r'; });
  return files;
}

}  // namespace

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
  if (Flat(BackupArchive::Read(BackupArchive::Write(files))) != Flat(files)) __builtin_trap();
  return 0;
}

}  // namespace riposte::testing
