// The Game Center plug-in's identity-verification data: any text is taken or refused without
// a crash, and a text taken is within the bound and names the player.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "net/game_center_verification_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using riposte::GameCenterVerificationText;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (GameCenterVerificationText::IsComplete(text)) {
    if (size > GameCenterVerificationText::kMaxBytes) __builtin_trap();
    if (text.find("player_id") == std::string_view::npos) __builtin_trap();
  }
  return 0;
}
