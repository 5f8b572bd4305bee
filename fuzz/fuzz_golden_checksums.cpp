// The golden checksum list the fight checker is handed: any file is read into values that
// write back to the same text, or refused with the line that is wrong.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fight/fight_checksum.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::uint64_t> checksums;
  std::string error;
  if (!riposte::ParseChecksums(text, checksums, &error)) {
    if (error.empty() || !checksums.empty()) __builtin_trap();
    return 0;
  }
  // The list format has one spelling per list: what was read writes back the same.
  std::string again;
  static const char* digits = "0123456789abcdef";
  for (std::uint64_t v : checksums) {
    for (int shift = 60; shift >= 0; shift -= 4) again.push_back(digits[(v >> shift) & 0xF]);
    again.push_back('\n');
  }
  if (again != text) __builtin_trap();
  return 0;
}
