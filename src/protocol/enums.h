#pragma once
// The thirteen protocol enums. Every enum is a closed set: the codec refuses a number that its
// enum does not declare, on writing and on reading. Fields keep the plain number, so a record can
// hold any value until it is encoded.
#include <cstdint>

#include "protocol/message.h"

namespace riposte::protocol {

// Session file.
namespace session {
// Session-level result codes of server answers (0 to 9999).
enum class RequestErrorCode : std::int32_t {
  OK = 0,
  ERROR = 1,
  INVALID_SESSION_STATUS = 100,
  SESSION_ALREADY_START_LOGIN = 200,
  PLAYER_ALREADY_START_LOGIN = 201,
  INVALID_CLIENT_SERVER_PROTOCOL_VERSION = 202,
  INVALID_LOGIN_OR_PASSWORD = 203,
  INVALID_SECURITY_INFO = 204,
  MAX_VALUE = 9999,
};
}  // namespace session

enum class Version : std::int32_t { CURRENT = 1 };
enum class AuthType : std::int32_t {
  NONE = 0,
  DEVICE = 1,
  GAME_CENTER = 2,
  GOOGLE_PLAY = 3,
  VK = 4
};
enum class KickReason : std::int32_t { ANOTHER_SESSION_LOGIN = 0, BAN = 1 };
enum class SortOrder : std::int32_t { ASC = 1, DESC = 2 };

// Game file.
namespace game {
// Game-level result codes (10000 and up).
enum class RequestErrorCode : std::int32_t {
  PLAYER_NOT_FOUND = 10000,
  RAID_BATTLE_NOT_FOUND = 10001,
  RAID_BATTLE_IS_OVER = 10002,
  NOT_ENOUGH_ITEMS = 10003,
  NOT_ENOUGH_GEMS = 10004,
  BAD_NICKNAME = 10005,
  REBOOT = 10006,
  DAN_TOO_LOW = 10007,
  INVALID_CURRENCY = 10008,
  CLAN_NAME_ENGAGED = 10101,
  CLAN_NOT_FOUND = 10102,
  CLAN_UNKNOWN_MEMBER = 10103,
  CLAN_IS_FULL = 10104,
  CLAN_NOT_ENOUGH_RATING = 10105,
  CLAN_MEMBER_NOT_IN_RAID = 10106,
  CLAN_IS_NOT_EMPTY = 10107,
  CLAN_NOT_ENOUGH_PERMISSIONS = 10108,
  CLAN_IS_CLOSED = 10109,
  YOU_WERE_RECENTLY_KICKED_FROM_THIS_RAID = 10110,
  YOU_WERE_RECENTLY_KICKED_FROM_THIS_CLAN = 10111,
  CLAN_RAID_IS_FULL = 10112,
  NOT_ALLOWED_IN_CLAN_RAID = 10113,
  SIMILAR_CLAN_RAID_ALREADY_EXISTS = 10114,
};
}  // namespace game

enum class ChatMessageType : std::int32_t { COMMON = 1, RAID_BATTLE = 2, CLAN = 3 };
// Bits of Player.permissions; no field has this type.
enum class Permission : std::int32_t {
  NONE = 0,
  HELPER = 1,
  CHAT_MODERATOR = 2,
  CHEATER = 1073741824,
};
// No value 0: a status 0 on the wire fails the decode.
enum class PlayerStatus : std::int32_t { OFFLINE = 1, ONLINE = 2, IN_RAID_BATTLE = 3 };
enum class RaidPlayerStatus : std::int32_t { IN_RAID = 1, IN_RAID_ROUND = 2, OUT_OF_RAID = 3 };
enum class SeasonLeaderboardType : std::int32_t { PlayersLeaderboard = 1, ClansLeaderboard = 2 };
enum class ClanJoinType : std::int32_t { FREE = 1, BY_REQUEST = 2 };
enum class ClanRole : std::int32_t { LEADER = 1, OFFICER = 2, ADEPT = 3, NOVICE = 4 };

#define RIPOSTE_ENUM_TRAITS(E)                 \
  template <>                                  \
  struct EnumTraits<E> {                       \
    static const EnumDescriptor& Descriptor(); \
  };
RIPOSTE_ENUM_TRAITS(session::RequestErrorCode)
RIPOSTE_ENUM_TRAITS(Version)
RIPOSTE_ENUM_TRAITS(AuthType)
RIPOSTE_ENUM_TRAITS(KickReason)
RIPOSTE_ENUM_TRAITS(SortOrder)
RIPOSTE_ENUM_TRAITS(game::RequestErrorCode)
RIPOSTE_ENUM_TRAITS(ChatMessageType)
RIPOSTE_ENUM_TRAITS(Permission)
RIPOSTE_ENUM_TRAITS(PlayerStatus)
RIPOSTE_ENUM_TRAITS(RaidPlayerStatus)
RIPOSTE_ENUM_TRAITS(SeasonLeaderboardType)
RIPOSTE_ENUM_TRAITS(ClanJoinType)
RIPOSTE_ENUM_TRAITS(ClanRole)
#undef RIPOSTE_ENUM_TRAITS

}  // namespace riposte::protocol
