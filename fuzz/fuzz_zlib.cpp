// The capped zlib decompression on any bytes: a damaged stream or one that would grow past the
// cap is a CompressionError, never a crash or an allocation beyond the cap. The cap is lowered so
// that small inputs can reach it.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/system/compression.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  riposte::Compression::SetMaxOutput(1 << 20);
  try {
    const auto out = riposte::Compression::ZlibDecompressBytes(std::span<const uint8_t>(data, size));
    if (out.size() > riposte::Compression::MaxOutput()) __builtin_trap();
    riposte::Compression::ZlibDecompressText(std::span<const uint8_t>(data, size));
  } catch (const riposte::CompressionError&) {
  }
  return 0;
}
