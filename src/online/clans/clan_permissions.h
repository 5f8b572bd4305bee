#pragma once
// Whether a clan member may do something, and the texts of the four clan roles. Each action has
// a key; the clan settings give every key a required level and every role a level, and a member
// may act when its role's level reaches the key's. The key texts are those of clan.xml.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace riposte {

namespace protocol {
class Clan;
}

class ClanPermissions {
 public:
  static constexpr std::string_view kKick = "kick";
  static constexpr std::string_view kPromote = "promote";
  static constexpr std::string_view kDemote = "demote";
  static constexpr std::string_view kLeave = "leave";
  static constexpr std::string_view kDisband = "disband";
  // Starting and managing clan raids.
  static constexpr std::string_view kRaids = "raids";
  // The four editable parts of the profile.
  static constexpr std::string_view kEditDescription = "edit_description";
  static constexpr std::string_view kEditIcon = "edit_icon";
  static constexpr std::string_view kEditJoinType = "edit_join_type";
  static constexpr std::string_view kEditRating = "edit_rating";
  // Any of these shows the profile editor's button.
  static constexpr std::array<std::string_view, 5> kEditorKeys = {kEditDescription, kEditIcon, kEditJoinType,
                                                                  kEditRating, kDisband};
  // Every key the game asks for; clan.xml gives each a level.
  static constexpr std::array<std::string_view, 10> kAllKeys = {kKick,     kPromote,         kDemote,    kLeave,
                                                                kDisband,  kRaids,           kEditDescription,
                                                                kEditIcon, kEditJoinType,    kEditRating};

  // 1 when the member of that id may act on the key, else 0 (no member, no settings, an unknown
  // key or role).
  static std::int32_t Check(const protocol::Clan& clan, std::string_view key, std::int64_t playerId);
  // False for a null clan.
  static bool Has(const protocol::Clan* clan, std::string_view key, std::int64_t playerId);
  // The player is among the clan's members.
  static bool IsOwnClan(const protocol::Clan* clan);
};

class ClanRoles {
 public:
  // Roles 1 to 4: leader, officer, veteran, member, as text templates show the player's role.
  static constexpr std::array<std::string_view, 4> kWords = {"leader", "officer", "veteran", "member"};
  static constexpr std::array<std::string_view, 4> kAliases = {"clan.role.1", "clan.role.2", "clan.role.3",
                                                               "clan.role.4"};
  // Empty for any other number.
  static std::string GetRoleWord(int role);
  static std::string GetRoleAlias(int role);
  // The alias in the current language (the empty alias's text for another number).
  static std::string GetRoleText(int role);
};

}  // namespace riposte
