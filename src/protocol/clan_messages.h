/*
 * Declares the chat and clan records as lists of field macros, with a starting value where the
 * macro takes one. Other code reaches a field through a member with a trailing underscore, as the
 * descriptors do, or through a get_ reader, as FindMember does. The field lists must agree with
 * the Descriptor bodies in the source file, so adding, renaming or removing a field means changing
 * both. ClanProfile, ClanMember and ClanRaid stand before Clan because its fields name them.
 */
#pragma once
// Records of the chat and clan messages (game file).
#include "protocol/enums.h"
#include "protocol/message.h"
#include "protocol/player_messages.h"
#include "protocol/session_messages.h"

namespace riposte::protocol {

// message has no starting text, while lang starts as "en", which fits its optional place in the
// descriptor.
class ChatRequest final : public Message {
  RIPOSTE_RECORD(ChatRequest)
  RIPOSTE_ENUM_VALUE(ChatMessageType, type)
  RIPOSTE_TEXT(message, std::nullopt)
  RIPOSTE_TEXT(lang, "en")
};

class ChatEvent final : public Message {
  RIPOSTE_RECORD(ChatEvent)
  RIPOSTE_VALUE(std::int64_t, sender_id, 0)
  RIPOSTE_TEXT(sender_display_name, std::nullopt)
  RIPOSTE_ENUM_VALUE(ChatMessageType, type)
  RIPOSTE_TEXT(message, std::nullopt)
  RIPOSTE_RECORD_FIELD(Timestamp, timestamp)
};

class ClanMember final : public Message {
  RIPOSTE_RECORD(ClanMember)
  RIPOSTE_VALUE(std::int64_t, player_id, 0)
  RIPOSTE_TEXT(display_name, std::nullopt)
  RIPOSTE_ENUM_VALUE(ClanRole, role)
  RIPOSTE_VALUE(std::int32_t, rating, 0)
};

class ClanProfile final : public Message {
  RIPOSTE_RECORD(ClanProfile)
  RIPOSTE_TEXT(description, std::nullopt)
  RIPOSTE_TEXT(icon, std::nullopt)
  RIPOSTE_ENUM_VALUE(ClanJoinType, join_type)
  RIPOSTE_VALUE(std::int32_t, rating_to_join, 0)
};

// A raid lists its members as bare integers, so their names and ratings have to come from
// elsewhere.
class ClanRaid final : public Message {
  RIPOSTE_RECORD(ClanRaid)
  RIPOSTE_VALUE(std::int64_t, id, 0)
  RIPOSTE_VALUE(std::int32_t, boss_id, 0)
  RIPOSTE_LIST(std::int64_t, members)
  RIPOSTE_VALUE(bool, in_battle, false)
};

// The full form of a clan, with its profile, members and raids nested in it; ShortClan is the
// lighter form.
class Clan final : public Message {
  RIPOSTE_RECORD(Clan)
  RIPOSTE_VALUE(std::int64_t, clan_id, 0)
  RIPOSTE_TEXT(name, std::nullopt)
  RIPOSTE_VALUE(std::int64_t, leader_id, 0)
  RIPOSTE_VALUE(std::int32_t, clan_level, 0)
  RIPOSTE_VALUE(std::int32_t, clan_rating, 0)
  RIPOSTE_RECORD_FIELD(ClanProfile, profile)
  RIPOSTE_RECORD_LIST(ClanMember, members)
  RIPOSTE_RECORD_LIST(ClanRaid, raids)
 public:
  // The first member with the player id, or none.
  std::shared_ptr<ClanMember> FindMember(std::int64_t player_id) const;
  // Runs the same scan as FindMember, so null entries count as absent. When the record is needed
  // too, call FindMember once and test its result.
  bool HasMember(std::int64_t player_id) const { return FindMember(player_id) != nullptr; }
};

class ClanJoinInfo final : public Message {
  RIPOSTE_RECORD(ClanJoinInfo)
  RIPOSTE_RECORD_FIELD(Clan, clan)
  RIPOSTE_RECORD_FIELD(Player, player)
};

class ClanCreateRequest final : public Message {
  RIPOSTE_RECORD(ClanCreateRequest)
  RIPOSTE_TEXT(name, std::nullopt)
  RIPOSTE_RECORD_FIELD(ClanProfile, profile)
};

class ClanInvitePlayerEvent final : public Message {
  RIPOSTE_RECORD(ClanInvitePlayerEvent)
  RIPOSTE_VALUE(std::int64_t, clan_id, 0)
  RIPOSTE_VALUE(std::int64_t, inviter_id, 0)
  RIPOSTE_RECORD_FIELD(Timestamp, timestamp)
};

class ClanJoinRequestEvent final : public Message {
  RIPOSTE_RECORD(ClanJoinRequestEvent)
  RIPOSTE_VALUE(std::int64_t, recruit_id, 0)
  RIPOSTE_RECORD_FIELD(Timestamp, timestamp)
};

class ClanFindRequest final : public Message {
  RIPOSTE_RECORD(ClanFindRequest)
  RIPOSTE_TEXT(name, std::nullopt)
  RIPOSTE_VALUE(bool, required, false)
};

class ClanChangeLeaderEvent final : public Message {
  RIPOSTE_RECORD(ClanChangeLeaderEvent)
  RIPOSTE_VALUE(std::int64_t, new_leader, 0)
  RIPOSTE_VALUE(std::int64_t, prev_leader, 0)
};

class ClanChangeRoleRequest final : public Message {
  RIPOSTE_RECORD(ClanChangeRoleRequest)
  RIPOSTE_VALUE(std::int64_t, target, 0)
  RIPOSTE_ENUM_VALUE(ClanRole, target_role)
};

class ClanChangeRoleEvent final : public Message {
  RIPOSTE_RECORD(ClanChangeRoleEvent)
  RIPOSTE_VALUE(std::int64_t, initiator, 0)
  RIPOSTE_VALUE(std::int64_t, target, 0)
  RIPOSTE_ENUM_VALUE(ClanRole, target_role)
};

// Holds two integers and no ClanMember, so a receiver that wants the member's name must look it up
// before dropping the member from its own list.
class ClanMemberKickEvent final : public Message {
  RIPOSTE_RECORD(ClanMemberKickEvent)
  RIPOSTE_VALUE(std::int64_t, initiator, 0)
  RIPOSTE_VALUE(std::int64_t, target, 0)
};

class ClanMemberRatingEvent final : public Message {
  RIPOSTE_RECORD(ClanMemberRatingEvent)
  RIPOSTE_VALUE(std::int64_t, member_id, 0)
  RIPOSTE_VALUE(std::int32_t, new_rating, 0)
};

// Keeps the icon as its own text instead of nesting a ClanProfile, and a member count in place of
// the member list.
class ShortClan final : public Message {
  RIPOSTE_RECORD(ShortClan)
  RIPOSTE_VALUE(std::int64_t, clan_id, 0)
  RIPOSTE_TEXT(name, std::nullopt)
  RIPOSTE_TEXT(icon, std::nullopt)
  RIPOSTE_VALUE(std::int32_t, level, 0)
  RIPOSTE_VALUE(std::int32_t, member_count, 0)
  RIPOSTE_VALUE(std::int32_t, rating, 0)
};

// Wraps the list in a record because the command table names one message descriptor for an answer.
class ShortClans final : public Message {
  RIPOSTE_RECORD(ShortClans)
  RIPOSTE_RECORD_LIST(ShortClan, values)
};

// The field is a list despite its singular name.
class ClanIdList final : public Message {
  RIPOSTE_RECORD(ClanIdList)
  RIPOSTE_LIST(std::int64_t, id)
};

}  // namespace riposte::protocol
