// Fuzz entry of the reward grant reader: any profile data text is parsed into a grant (or
// none), then answered as a confirmation without a profile, never crashing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "profile/reward_grant.h"

namespace riposte::testing {

int FuzzRewardGrant(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  RewardGrant grant;
  grant.ParseText(text);
  if (grant.items.size() > RewardGrant::kMaxItems) __builtin_trap();
  for (const ProfileListEntry& item : grant.items) {
    if (item.name.empty() || item.count <= 0) __builtin_trap();
  }
  grant.OnResponse(true, std::string(text));
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_REWARD_GRANT
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return riposte::testing::FuzzRewardGrant(data, size);
}
#endif
