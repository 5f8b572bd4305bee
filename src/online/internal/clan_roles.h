#pragma once
// The words of the four clan roles, as the text templates show the local player's role.
#include <array>
#include <string>
#include <string_view>

namespace riposte {

class ClanRoles {
 public:
  // Roles 1 to 4: leader, officer, veteran, member.
  static constexpr std::array<std::string_view, 4> kWords = {"leader", "officer", "veteran", "member"};
  // Empty for any other number.
  static std::string GetRoleWord(int role) {
    if (role < 1 || role > static_cast<int>(kWords.size())) return {};
    return std::string(kWords[static_cast<size_t>(role - 1)]);
  }
};

}  // namespace riposte
