/*
 * Builds the run-time tables that pair the numbers of the protocol enums with their names, one
 * table behind each EnumTraits specialization declared in the header. The C++ enums carry no such
 * list themselves, so the pairs are written out a second time here and have to be kept in step
 * with the header by hand. The decoder's ReadEnum asks a field's table whether a number is defined
 * and throws EnumValueError if not, so an enumerator added only to the header would still be
 * refused on reading.
 */
#include "protocol/enums.h"

namespace riposte::protocol {

// The table is a function-local static: it is built on the first call, once even if threads race,
// and later calls return the same object. The pairs come in through the variadic part because
// braces do not shield commas from the preprocessor: {{"ASC", 1}, {"DESC", 2}} arrives as four
// arguments, and __VA_ARGS__ joins them again.
#define RIPOSTE_ENUM_DESCRIPTOR(E, name, file, ...)         \
  const EnumDescriptor& EnumTraits<E>::Descriptor() {       \
    static const EnumDescriptor d(name, file, __VA_ARGS__); \
    return d;                                               \
  }

// The name alone does not identify a table: the game enum further down is also "RequestErrorCode"
// and differs by file number, 2 instead of 1. The entries are single values, not bounds of a
// range, so 204 and 9999 are defined here but 205 is not.
RIPOSTE_ENUM_DESCRIPTOR(session::RequestErrorCode, "RequestErrorCode", 1,
                        {{"OK", 0},
                         {"ERROR", 1},
                         {"INVALID_SESSION_STATUS", 100},
                         {"SESSION_ALREADY_START_LOGIN", 200},
                         {"PLAYER_ALREADY_START_LOGIN", 201},
                         {"INVALID_CLIENT_SERVER_PROTOCOL_VERSION", 202},
                         {"INVALID_LOGIN_OR_PASSWORD", 203},
                         {"INVALID_SECURITY_INFO", 204},
                         {"MAX_VALUE", 9999}})
RIPOSTE_ENUM_DESCRIPTOR(Version, "Version", 1, {{"CURRENT", 1}})
RIPOSTE_ENUM_DESCRIPTOR(
    AuthType, "AuthType", 1,
    {{"NONE", 0}, {"DEVICE", 1}, {"GAME_CENTER", 2}, {"GOOGLE_PLAY", 3}, {"VK", 4}})
RIPOSTE_ENUM_DESCRIPTOR(KickReason, "KickReason", 1, {{"ANOTHER_SESSION_LOGIN", 0}, {"BAN", 1}})
RIPOSTE_ENUM_DESCRIPTOR(SortOrder, "SortOrder", 1, {{"ASC", 1}, {"DESC", 2}})
RIPOSTE_ENUM_DESCRIPTOR(game::RequestErrorCode, "RequestErrorCode", 2,
                        {{"PLAYER_NOT_FOUND", 10000},
                         {"RAID_BATTLE_NOT_FOUND", 10001},
                         {"RAID_BATTLE_IS_OVER", 10002},
                         {"NOT_ENOUGH_ITEMS", 10003},
                         {"NOT_ENOUGH_GEMS", 10004},
                         {"BAD_NICKNAME", 10005},
                         {"REBOOT", 10006},
                         {"DAN_TOO_LOW", 10007},
                         {"INVALID_CURRENCY", 10008},
                         {"CLAN_NAME_ENGAGED", 10101},
                         {"CLAN_NOT_FOUND", 10102},
                         {"CLAN_UNKNOWN_MEMBER", 10103},
                         {"CLAN_IS_FULL", 10104},
                         {"CLAN_NOT_ENOUGH_RATING", 10105},
                         {"CLAN_MEMBER_NOT_IN_RAID", 10106},
                         {"CLAN_IS_NOT_EMPTY", 10107},
                         {"CLAN_NOT_ENOUGH_PERMISSIONS", 10108},
                         {"CLAN_IS_CLOSED", 10109},
                         {"YOU_WERE_RECENTLY_KICKED_FROM_THIS_RAID", 10110},
                         {"YOU_WERE_RECENTLY_KICKED_FROM_THIS_CLAN", 10111},
                         {"CLAN_RAID_IS_FULL", 10112},
                         {"NOT_ALLOWED_IN_CLAN_RAID", 10113},
                         {"SIMILAR_CLAN_RAID_ALREADY_EXISTS", 10114}})
RIPOSTE_ENUM_DESCRIPTOR(ChatMessageType, "ChatMessageType", 2,
                        {{"COMMON", 1}, {"RAID_BATTLE", 2}, {"CLAN", 3}})
RIPOSTE_ENUM_DESCRIPTOR(
    Permission, "Permission", 2,
    {{"NONE", 0}, {"HELPER", 1}, {"CHAT_MODERATOR", 2}, {"CHEATER", 1073741824}})
RIPOSTE_ENUM_DESCRIPTOR(PlayerStatus, "PlayerStatus", 2,
                        {{"OFFLINE", 1}, {"ONLINE", 2}, {"IN_RAID_BATTLE", 3}})
RIPOSTE_ENUM_DESCRIPTOR(RaidPlayerStatus, "RaidPlayerStatus", 2,
                        {{"IN_RAID", 1}, {"IN_RAID_ROUND", 2}, {"OUT_OF_RAID", 3}})
RIPOSTE_ENUM_DESCRIPTOR(SeasonLeaderboardType, "SeasonLeaderboardType", 2,
                        {{"PlayersLeaderboard", 1}, {"ClansLeaderboard", 2}})
RIPOSTE_ENUM_DESCRIPTOR(ClanJoinType, "ClanJoinType", 2, {{"FREE", 1}, {"BY_REQUEST", 2}})
RIPOSTE_ENUM_DESCRIPTOR(ClanRole, "ClanRole", 2,
                        {{"LEADER", 1}, {"OFFICER", 2}, {"ADEPT", 3}, {"NOVICE", 4}})

#undef RIPOSTE_ENUM_DESCRIPTOR

}  // namespace riposte::protocol
