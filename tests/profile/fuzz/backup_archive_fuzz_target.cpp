// Fuzz entry of the backup archive's two forms. The first byte: bit 0 reads the older form,
// bit 1 compresses the rest first (so that seeds and mutations can be plain text). Whatever
// the input, the read is refused with BackupError or gives bare known names with content that
// parses, and a current archive written of those files reads back the same.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "profile/backup_archive.h"

namespace riposte::testing {
namespace {

std::vector<std::uint8_t> Compress(const std::uint8_t* data, std::size_t size, bool gzip) {
  z_stream z{};
  deflateInit2(&z, 6, Z_DEFLATED, gzip ? 31 : -15, 8, Z_DEFAULT_STRATEGY);
  std::vector<std::uint8_t> out(deflateBound(&z, static_cast<uLong>(size)) + 32);
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = static_cast<uInt>(size);
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(out.size() - z.avail_out);
  deflateEnd(&z);
  // The older form's file leaves the first 8 bytes out.
  if (gzip) out.erase(out.begin(), out.begin() + std::min<std::size_t>(8, out.size()));
  return out;
}

}  // namespace

int FuzzBackupArchive(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool legacy = data[0] & 1;
  std::vector<std::uint8_t> bytes(data + 1, data + size);
  if (data[0] & 2) bytes = Compress(data + 1, size - 1, legacy);
  std::vector<BackupFile> files;
  try {
    files = legacy ? BackupArchive::ReadLegacy(bytes) : BackupArchive::ReadCurrent(bytes);
  } catch (const BackupError&) {
    return 0;
  }
  if (files.empty()) __builtin_trap();
  for (const BackupFile& file : files) {
    if (!BackupArchive::IsKnownName(file.name) || file.text.empty()) __builtin_trap();
  }
  if (legacy) return 0;
  if (BackupArchive::ReadCurrent(BackupArchive::Write(files)) != files) __builtin_trap();
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_BACKUP_ARCHIVE
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return riposte::testing::FuzzBackupArchive(data, size);
}
#endif
