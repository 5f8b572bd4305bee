#pragma once
// Message digests over libcrypto, and their hexadecimal text.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace riposte {

class Digest {
 public:
  using Md5Value = std::array<uint8_t, 16>;
  using Sha1Value = std::array<uint8_t, 20>;

  static Md5Value Md5(std::span<const uint8_t> bytes);
  static Md5Value Md5(std::string_view text);  // of the UTF-8 bytes
  static Sha1Value Sha1(std::span<const uint8_t> bytes);

  // Two digits per byte, no separators.
  static std::string ToHexLower(std::span<const uint8_t> bytes);
  static std::string ToHexUpper(std::span<const uint8_t> bytes);
  // Lower-case hexadecimal MD5 of the text's UTF-8 bytes.
  static std::string Md5HexLower(std::string_view text);
  // The hexadecimal text, in either case, is the bytes' MD5 (false for an empty text).
  static bool Md5Matches(std::span<const uint8_t> bytes, std::string_view hex);
};

}  // namespace riposte
