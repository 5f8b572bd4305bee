#include "net/social_user.h"

#include <stdexcept>
#include <vector>

namespace riposte {

namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    pieces.push_back(text.substr(start, at == std::string_view::npos ? at : at - start));
    if (at == std::string_view::npos) return pieces;
    start = at + 1;
  }
}

}  // namespace

SocialUser SocialUser::Parse(std::string_view text) {
  const auto pieces = Split(text, '|');
  if (pieces.size() < 3) {
    throw std::invalid_argument("Social user record needs id|picture|name: " + std::string(text));
  }
  const std::string_view name = pieces[2];
  std::string first(name);
  std::string last;
  if (name.find(' ') != std::string_view::npos) {
    const auto words = Split(name, ' ');
    first = std::string(words[0]);
    last = std::string(words[1]);
  }
  return SocialUser(std::string(pieces[0]), std::string(pieces[1]), std::move(last),
                    std::move(first));
}

std::map<std::string, SocialUser> SocialUser::ParseList(std::string_view text) {
  std::map<std::string, SocialUser> users;
  for (std::string_view piece : Split(text, '^')) {
    if (piece.empty()) continue;
    SocialUser user = Parse(piece);
    users.insert_or_assign(*user.id(), std::move(user));
  }
  return users;
}

}  // namespace riposte
