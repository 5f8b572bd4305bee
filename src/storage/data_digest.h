#pragma once
// The digests behind the signature files and the other integrity texts: MD5 as upper-case
// hexadecimal text, optionally hashed a second time together with a salt (the signature files
// pass their device-bound key as the salt). Stateless; any thread.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text/nullable_text.h"

namespace riposte {

// The runtime's text comparison modes. Digests are ASCII, so the culture modes compare as the
// ordinal ones.
enum class StringComparison {
  CurrentCulture = 0,
  CurrentCultureIgnoreCase = 1,
  InvariantCulture = 2,
  InvariantCultureIgnoreCase = 3,
  Ordinal = 4,
  OrdinalIgnoreCase = 5,
};

bool TextEquals(std::string_view a, std::string_view b, StringComparison comparison);

class DataDigest {
 public:
  static std::vector<std::uint8_t> ToBytes(std::string_view text);  // UTF-8, no byte-order mark
  static std::string ToHex(std::span<const std::uint8_t> bytes);    // upper case, no separators

  // h = hex(MD5(bytes)); with a salt (the empty one counts), hex(MD5(UTF-8 of h + salt)).
  static std::string OfBytes(std::span<const std::uint8_t> bytes, NullableText salt);
  static std::string OfText(std::string_view text, NullableText salt);
  // A file that cannot be read is logged and gives the empty text.
  static std::string OfFile(const std::string& path, NullableText salt);

  static bool VerifyBytes(std::span<const std::uint8_t> bytes, std::string_view expected,
                          NullableText salt, StringComparison comparison);
  static bool VerifyText(std::string_view text, std::string_view expected, NullableText salt,
                         StringComparison comparison);
  static bool VerifyFile(const std::string& path, std::string_view expected, NullableText salt,
                         StringComparison comparison);
};

// The name the signature files use for it.
using KeyedDigest = DataDigest;

}  // namespace riposte
