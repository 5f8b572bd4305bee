#pragma once
// Standard Base64 (RFC 4648 alphabet, '=' padding), read the way the runtime reads it:
// white space anywhere is ignored, the length without it must be a multiple of four and the
// padding may only end the text.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/number_format.h"

namespace riposte {

// The runtime's format error for a text that is not Base64.
class Base64FormatError : public engine::FormatException {
 public:
  using engine::FormatException::FormatException;
};

class Base64 {
 public:
  static std::string Encode(std::span<const uint8_t> bytes);
  // Throws Base64FormatError.
  static std::vector<uint8_t> Decode(std::string_view text);
};

}  // namespace riposte
