#pragma once
// Hexadecimal digits: the one reading of a digit and of a text of digit pairs.
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/engine/ascii.h"

namespace riposte {

using engine::HexDigitValue;

// The bytes of a text of digit pairs (a last unpaired digit is ignored); a character that is no
// digit throws std::invalid_argument.
inline std::vector<std::uint8_t> FromHex(std::string_view hex) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(hex.size() / 2);
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    const int high = HexDigitValue(hex[i]);
    const int low = HexDigitValue(hex[i + 1]);
    if (high < 0 || low < 0) throw std::invalid_argument("not a hexadecimal text");
    bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
  }
  return bytes;
}

}  // namespace riposte
