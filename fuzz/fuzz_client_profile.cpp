// Another player's client profile, as packed bytes from the server: any bytes decode to nothing
// or to an object, the same twice, and the shared unpacking bound is left as it was.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/system/compression.h"
#include "online/profile_sync.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using riposte::ProfileSync;
  const std::span<const uint8_t> bytes(data, size);
  const std::size_t bound = riposte::Compression::MaxOutput();
  const auto profile = ProfileSync::ParseClientProfile(bytes);
  if (riposte::Compression::MaxOutput() != bound) __builtin_trap();
  if (profile && !profile->IsObject()) __builtin_trap();
  if (size > ProfileSync::kMaxPackedBytes && profile) __builtin_trap();
  const auto again = ProfileSync::ParseClientProfile(bytes);
  if (static_cast<bool>(again) != static_cast<bool>(profile)) __builtin_trap();
  if (ProfileSync::GetLastActivity(profile) != ProfileSync::GetLastActivity(again)) __builtin_trap();
  if (ProfileSync::GetLastActivity(profile) < 0) __builtin_trap();
  return 0;
}
