#pragma once
// The identity-verification data the Game Center plug-in answers with: one JSON object with
// "public_key_url", "timestamp", "signature", "salt", "player_id" and "app_bundle_id", handed
// to the game server as it came. It is outside input and a credential: it is taken only when
// it is an object of at most kMaxBytes with each of the six as a non-empty text (the time
// stamp may be a number), and it is never logged.
#include <cstddef>
#include <string_view>

namespace riposte {

class GameCenterVerificationText {
 public:
  static constexpr std::size_t kMaxBytes = 16 * 1024;
  static bool IsComplete(std::string_view text);
};

}  // namespace riposte
