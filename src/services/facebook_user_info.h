#pragma once
// The social network's user data as the game keeps it: one text read from the user-data reply
// under the query's key. The reply is outside input: it is read only when it is a JSON object
// of at most kMaxReplyBytes; anything else, or a reply without the key, gives the empty text.
#include <cstddef>
#include <string>
#include <string_view>

namespace riposte {

struct FacebookUserInfo {
  static constexpr const char* kQuery = "me?fields=name";
  static constexpr const char* kKey = "name";
  static constexpr std::size_t kMaxReplyBytes = 64 * 1024;

  std::string text;

  static FacebookUserInfo FromReply(std::string_view raw);
  bool operator==(const FacebookUserInfo&) const = default;
};

}  // namespace riposte
