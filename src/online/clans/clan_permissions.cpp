/*
 * Answers what a clan member may do, by way of the member's role and the clan settings, and turns
 * role numbers into words, aliases and localized text. Has and IsOwnClan accept a null clan, while
 * Check needs a real one.
 */
#include "online/clans/clan_permissions.h"

#include "core/services/game_content.h"
#include "data/content_service.h"
#include "data/content_tables.h"
#include "online/player_state.h"
#include "protocol/clan_messages.h"
#include "ui/text/localization.h"

namespace riposte {

std::int32_t ClanPermissions::Check(const protocol::Clan& clan, std::string_view key, std::int64_t playerId) {
  const auto member = clan.FindMember(playerId);
  if (!member) return 0;
  const auto content = GameContent::Service();
  // May be null before the content is there; it is passed on as it stands.
  const ClanSettings* settings = content ? content->GetClanSettings().get() : nullptr;
  // No settings, an unknown key or a role without a level: not allowed.
  return ClanSettings::HasPermission(settings, static_cast<ClanRole>(static_cast<int>(member->get_role())), key) ? 1 : 0;
}

bool ClanPermissions::Has(const protocol::Clan* clan, std::string_view key, std::int64_t playerId) {
  // The null test must come first, because Check takes the clan by reference.
  return clan != nullptr && Check(*clan, key, playerId) == 1;
}

bool ClanPermissions::IsOwnClan(const protocol::Clan* clan) {
  return clan != nullptr && clan->HasMember(PlayerState::GetPlayerId());
}

std::string ClanRoles::GetRoleWord(int role) {
  // Roles count from 1 and the array from 0: role 2 reads index 1, "officer", while 0 and 5 give
  // an empty word.
  if (role < 1 || role > static_cast<int>(kWords.size())) return {};
  return std::string(kWords[static_cast<std::size_t>(role - 1)]);
}

std::string ClanRoles::GetRoleAlias(int role) {
  if (role < 1 || role > static_cast<int>(kAliases.size())) return {};
  return std::string(kAliases[static_cast<std::size_t>(role - 1)]);
}

std::string ClanRoles::GetRoleText(int role) { return Localization::Get(GetRoleAlias(role)); }

}  // namespace riposte
