// The stored LZMA layout reader on any bytes: damage is an LzmaError, never a crash or an
// allocation of what a damaged header claims.
#include <cstddef>
#include <cstdint>
#include <span>

#include "device/lzma_helper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    riposte::LzmaHelper::Decompress(std::span<const uint8_t>(data, size));
  } catch (const riposte::LzmaError&) {
  }
  return 0;
}
