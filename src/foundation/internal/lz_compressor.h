#pragma once
// The first hash of the LZ compressor's window.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

namespace riposte {

class LzCompressor {
 public:
  // The hash of the three window bytes at `position`, 0 to 2047: what the rolling update
  // (shift left by 4, xor the next byte, low 11 bits) reaches from 0 over the same bytes.
  // Bytes outside the window throw std::out_of_range.
  static int32_t InitialHash(std::span<const uint8_t> window, size_t position) {
    if (position >= window.size() || window.size() - position < 3) {
      throw std::out_of_range("the hash needs three bytes inside the window");
    }
    const int32_t b0 = window[position];
    const int32_t b1 = window[position + 1];
    const int32_t b2 = window[position + 2];
    return (((b0 * 256) ^ (b1 * 16)) & 0x7F0) ^ b2;
  }
};

}  // namespace riposte
