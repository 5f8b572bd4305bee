// The ad settings document of the data folder (a downloaded copy may stand in its place).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "services/ad_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const riposte::AdSettings settings = riposte::AdSettings::Parse(text);
  // Every text is bounded, and only keys 1 to 6 name a placement.
  for (const auto& name : settings.placementNames) {
    if (name.size() > riposte::AdSettings::kMaxTextBytes) __builtin_trap();
  }
  if (!settings.PlacementName(0).empty() || !settings.PlacementName(7).empty()) __builtin_trap();
  if (settings.offerwallKey.size() > riposte::AdSettings::kMaxTextBytes ||
      settings.mediationToken.size() > riposte::AdSettings::kMaxTextBytes) {
    __builtin_trap();
  }
  return 0;
}
