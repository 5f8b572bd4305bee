// The social network's user-data reply: any text gives a user (perhaps with the empty text),
// and a reply over the bound is never read.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "services/facebook_user_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using riposte::FacebookUserInfo;
  const std::string_view raw(reinterpret_cast<const char*>(data), size);
  const FacebookUserInfo info = FacebookUserInfo::FromReply(raw);
  if (size > FacebookUserInfo::kMaxReplyBytes && !info.text.empty()) __builtin_trap();
  if (info.text.size() > size) __builtin_trap();
  return 0;
}
