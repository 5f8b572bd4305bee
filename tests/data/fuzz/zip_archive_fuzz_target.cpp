// Fuzz entry of the zip reader the content archive goes through: any bytes open as an archive
// or fail with ZipError, and every entry reads or fails with ZipError, never more than the cap.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "data/content_source.h"

namespace riposte::testing {

int FuzzZipArchive(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kCap = std::size_t{1} << 20;
  try {
    ZipArchive archive(std::span<const std::uint8_t>(data, size));
    for (const std::string& name : archive.Names()) {
      if (!archive.Has(name)) __builtin_trap();
      try {
        if (archive.ReadString(name, kCap).size() > kCap) __builtin_trap();
      } catch (const ZipError&) {
      }
    }
  } catch (const ZipError&) {
  }
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_ZIP_ARCHIVE
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return riposte::testing::FuzzZipArchive(data, size);
}
#endif
