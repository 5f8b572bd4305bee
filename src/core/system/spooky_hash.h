#pragma once
// The game's non-cryptographic hash: SpookyHash V2 as published (128 bits from two 64-bit
// seeds; messages below 192 bytes take the short path). A content check of downloads, no
// authenticity check. The static configuration (seeds, output width) is process-wide and not
// guarded: main thread.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace riposte {

class SpookyHash {
 public:
  // 0: 32 bits, 1: 64 bits, 2: 128 bits.
  static void Configure(std::uint64_t a, std::uint64_t b, int mode);
  static std::string HashBytes(std::span<const std::uint8_t> bytes);
  static std::string HashText(std::string_view text);
  static std::string HashAsset(std::span<const std::uint8_t> bytes, std::uint64_t a, std::uint64_t b,
                               int mode);
  // The low 32 bits of the first half with seeds 0, cached per text.
  static std::uint32_t Hash32(const std::string& text);

  // The published 128-bit hash: seeds in, both halves out.
  static void Hash128(const void* message, std::size_t length, std::uint64_t* hash1,
                      std::uint64_t* hash2);

  static int Mode();
  static void ResetForTests();
};

}  // namespace riposte
