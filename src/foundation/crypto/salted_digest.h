#pragma once
// The digest downloaded content is listed with: d1 = the MD5 of the bytes as upper-case
// hexadecimal; with a salt, the same form of the MD5 of d1's text followed by the salt. A file
// that was listed before the salt came in (its plain MD5) therefore no longer matches.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace riposte {

class SaltedDigest {
 public:
  static std::string OfBytes(std::span<const std::uint8_t> bytes, std::string_view salt);
  // Reads the file in pieces (bundles are large); the empty text, logged, when it cannot be
  // read.
  static std::string OfFile(const std::string& path, std::string_view salt);
  // The salt step alone: d1 (upper-case hexadecimal) and the salt.
  static std::string Salt(const std::string& d1, std::string_view salt);
};

}  // namespace riposte
