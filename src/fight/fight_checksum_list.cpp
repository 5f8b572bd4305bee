// The golden checksum list read back; apart from the checksum itself so that its readers need
// none of the fight.
#include "fight/fight_checksum.h"

namespace riposte {

bool ParseChecksums(std::string_view text, std::vector<uint64_t>& checksums, std::string* error) {
  checksums.clear();
  const auto fail = [&](std::size_t line, const char* why) {
    if (error) *error = "line " + std::to_string(line) + ": " + why;
    checksums.clear();
    return false;
  };
  std::size_t line = 0;
  while (!text.empty()) {
    ++line;
    if (checksums.size() >= kMaxChecksums) return fail(line, "more lines than a fight has ticks");
    if (text.size() < 17 || text[16] != '\n') return fail(line, "not 16 digits and a line feed");
    uint64_t value = 0;
    for (std::size_t i = 0; i < 16; ++i) {
      const char c = text[i];
      int digit = 0;
      if (c >= '0' && c <= '9') {
        digit = c - '0';
      } else if (c >= 'a' && c <= 'f') {
        digit = c - 'a' + 10;
      } else {
        return fail(line, "not a hexadecimal digit");
      }
      value = (value << 4) | static_cast<uint64_t>(digit);
    }
    checksums.push_back(value);
    text.remove_prefix(17);
  }
  return true;
}

}  // namespace riposte
