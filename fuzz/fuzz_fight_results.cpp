// The fight results log's summary over any results text (the file sits in the player's cache
// and may hold anything): a line per fighter named, and nothing without a whole fight.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/fight_results_log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string summary = riposte::FightResultsLog::Summarise(text);
  const auto brackets = static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return c == '[' || c == ']';
  }));
  // Each fight is four pieces: a summary exactly when one fight is complete.
  if (((brackets + 1) / 4 == 0) != summary.empty()) __builtin_trap();
  return 0;
}
