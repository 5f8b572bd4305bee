#include "net/social_user.h"

#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "foundation/log.h"
#include "foundation/text/string_utils.h"

namespace riposte {

SocialUser SocialUser::Parse(std::string_view text) {
  const auto pieces = StringUtils::SplitAt(text, '|');
  if (pieces.size() < 3) {
    throw std::invalid_argument("Social user record needs id|picture|name: " + std::string(text));
  }
  const std::string_view name = pieces[2];
  std::string first(name);
  std::string last;
  if (name.find(' ') != std::string_view::npos) {
    const auto words = StringUtils::SplitAt(name, ' ');
    first = std::string(words[0]);
    last = std::string(words[1]);
  }
  return SocialUser(std::string(pieces[0]), std::string(pieces[1]), std::move(last),
                    std::move(first));
}

std::map<std::string, SocialUser> SocialUser::ParseList(std::string_view text) {
  std::map<std::string, SocialUser> users;
  std::size_t index = 0;
  for (std::string_view piece : StringUtils::SplitAt(text, '^')) {
    ++index;
    if (piece.empty()) continue;
    // A record the page got wrong costs that record, not the list.
    try {
      SocialUser user = Parse(piece);
      users.insert_or_assign(*user.id(), std::move(user));
    } catch (const std::invalid_argument& e) {
      Log::Warning(fmt::format("Social user list: record {} skipped: {}", index, e.what()));
    }
  }
  return users;
}

}  // namespace riposte
