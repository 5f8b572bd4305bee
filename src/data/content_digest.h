#pragma once
// The hash check of a downloaded content package: the hexadecimal digest given with the
// package (MD5, SHA-1 or SHA-256, told apart by its length, either case) against the file.
#include <string>
#include <string_view>

namespace riposte {

class ContentDigest {
 public:
  // False for a missing file, an empty or unknown hash, or a mismatch.
  static bool Matches(const std::string& path, std::string_view hex);
  // Lower-case hexadecimal digest of the file for the hash length (32, 40 or 64); empty when
  // the file cannot be read or the length is none of these.
  static std::string HexOfFile(const std::string& path, size_t hex_length);
};

}  // namespace riposte
