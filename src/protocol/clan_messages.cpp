#include "protocol/clan_messages.h"

namespace riposte::protocol {

using detail::Create;

const MessageDescriptor& ChatRequest::Descriptor() {
  static const MessageDescriptor d(
      "ChatRequest", 2, Create<ChatRequest>,
      {
          RequiredEnum<&ChatRequest::type_, ChatMessageType>(1, "type"),
          Required<&ChatRequest::message_>(2, "message"),
          Optional<&ChatRequest::lang_>(3, "lang"),
      });
  return d;
}

const MessageDescriptor& ChatEvent::Descriptor() {
  static const MessageDescriptor d(
      "ChatEvent", 2, Create<ChatEvent>,
      {
          Required<&ChatEvent::sender_id_>(1, "sender_id"),
          Required<&ChatEvent::sender_display_name_>(2, "sender_display_name"),
          RequiredEnum<&ChatEvent::type_, ChatMessageType>(3, "type"),
          Required<&ChatEvent::message_>(4, "message"),
          Required<&ChatEvent::timestamp_>(5, "timestamp"),
      });
  return d;
}

const MessageDescriptor& ClanMember::Descriptor() {
  static const MessageDescriptor d("ClanMember", 2, Create<ClanMember>,
                                   {
                                       Required<&ClanMember::player_id_>(1, "player_id"),
                                       Required<&ClanMember::display_name_>(2, "display_name"),
                                       RequiredEnum<&ClanMember::role_, ClanRole>(3, "role"),
                                       Required<&ClanMember::rating_>(4, "rating"),
                                   });
  return d;
}

const MessageDescriptor& ClanProfile::Descriptor() {
  static const MessageDescriptor d(
      "ClanProfile", 2, Create<ClanProfile>,
      {
          Required<&ClanProfile::description_>(1, "description"),
          Required<&ClanProfile::icon_>(2, "icon"),
          RequiredEnum<&ClanProfile::join_type_, ClanJoinType>(3, "join_type"),
          Required<&ClanProfile::rating_to_join_>(4, "rating_to_join"),
      });
  return d;
}

const MessageDescriptor& ClanRaid::Descriptor() {
  static const MessageDescriptor d("ClanRaid", 2, Create<ClanRaid>,
                                   {
                                       Required<&ClanRaid::id_>(1, "id"),
                                       Required<&ClanRaid::boss_id_>(2, "boss_id"),
                                       Repeated<&ClanRaid::members_>(3, "members"),
                                       Required<&ClanRaid::in_battle_>(4, "in_battle"),
                                   });
  return d;
}

const MessageDescriptor& Clan::Descriptor() {
  static const MessageDescriptor d("Clan", 2, Create<Clan>,
                                   {
                                       Required<&Clan::clan_id_>(1, "clan_id"),
                                       Required<&Clan::name_>(2, "name"),
                                       Required<&Clan::leader_id_>(3, "leader_id"),
                                       Required<&Clan::clan_level_>(4, "clan_level"),
                                       Required<&Clan::clan_rating_>(5, "clan_rating"),
                                       Required<&Clan::profile_>(6, "profile"),
                                       Repeated<&Clan::members_>(7, "members"),
                                       Repeated<&Clan::raids_>(8, "raids"),
                                   });
  return d;
}

const MessageDescriptor& ClanJoinInfo::Descriptor() {
  static const MessageDescriptor d("ClanJoinInfo", 2, Create<ClanJoinInfo>,
                                   {
                                       Required<&ClanJoinInfo::clan_>(1, "clan"),
                                       Required<&ClanJoinInfo::player_>(2, "player"),
                                   });
  return d;
}

const MessageDescriptor& ClanCreateRequest::Descriptor() {
  static const MessageDescriptor d("ClanCreateRequest", 2, Create<ClanCreateRequest>,
                                   {
                                       Required<&ClanCreateRequest::name_>(1, "name"),
                                       Required<&ClanCreateRequest::profile_>(2, "profile"),
                                   });
  return d;
}

const MessageDescriptor& ClanInvitePlayerEvent::Descriptor() {
  static const MessageDescriptor d(
      "ClanInvitePlayerEvent", 2, Create<ClanInvitePlayerEvent>,
      {
          Required<&ClanInvitePlayerEvent::clan_id_>(1, "clan_id"),
          Required<&ClanInvitePlayerEvent::inviter_id_>(2, "inviter_id"),
          Required<&ClanInvitePlayerEvent::timestamp_>(3, "timestamp"),
      });
  return d;
}

const MessageDescriptor& ClanJoinRequestEvent::Descriptor() {
  static const MessageDescriptor d(
      "ClanJoinRequestEvent", 2, Create<ClanJoinRequestEvent>,
      {
          Required<&ClanJoinRequestEvent::recruit_id_>(1, "recruit_id"),
          Required<&ClanJoinRequestEvent::timestamp_>(2, "timestamp"),
      });
  return d;
}

const MessageDescriptor& ClanFindRequest::Descriptor() {
  static const MessageDescriptor d("ClanFindRequest", 2, Create<ClanFindRequest>,
                                   {
                                       Required<&ClanFindRequest::name_>(1, "name"),
                                       Required<&ClanFindRequest::required_>(2, "required"),
                                   });
  return d;
}

const MessageDescriptor& ClanChangeLeaderEvent::Descriptor() {
  static const MessageDescriptor d(
      "ClanChangeLeaderEvent", 2, Create<ClanChangeLeaderEvent>,
      {
          Required<&ClanChangeLeaderEvent::new_leader_>(1, "new_leader"),
          Required<&ClanChangeLeaderEvent::prev_leader_>(2, "prev_leader"),
      });
  return d;
}

const MessageDescriptor& ClanChangeRoleRequest::Descriptor() {
  static const MessageDescriptor d(
      "ClanChangeRoleRequest", 2, Create<ClanChangeRoleRequest>,
      {
          Required<&ClanChangeRoleRequest::target_>(1, "target"),
          RequiredEnum<&ClanChangeRoleRequest::target_role_, ClanRole>(2, "target_role"),
      });
  return d;
}

const MessageDescriptor& ClanChangeRoleEvent::Descriptor() {
  static const MessageDescriptor d(
      "ClanChangeRoleEvent", 2, Create<ClanChangeRoleEvent>,
      {
          Required<&ClanChangeRoleEvent::initiator_>(1, "initiator"),
          Required<&ClanChangeRoleEvent::target_>(2, "target"),
          RequiredEnum<&ClanChangeRoleEvent::target_role_, ClanRole>(3, "target_role"),
      });
  return d;
}

const MessageDescriptor& ClanMemberKickEvent::Descriptor() {
  static const MessageDescriptor d("ClanMemberKickEvent", 2, Create<ClanMemberKickEvent>,
                                   {
                                       Required<&ClanMemberKickEvent::initiator_>(1, "initiator"),
                                       Required<&ClanMemberKickEvent::target_>(2, "target"),
                                   });
  return d;
}

const MessageDescriptor& ClanMemberRatingEvent::Descriptor() {
  static const MessageDescriptor d(
      "ClanMemberRatingEvent", 2, Create<ClanMemberRatingEvent>,
      {
          Required<&ClanMemberRatingEvent::member_id_>(1, "member_id"),
          Required<&ClanMemberRatingEvent::new_rating_>(2, "new_rating"),
      });
  return d;
}

const MessageDescriptor& ShortClan::Descriptor() {
  static const MessageDescriptor d("ShortClan", 2, Create<ShortClan>,
                                   {
                                       Required<&ShortClan::clan_id_>(1, "clan_id"),
                                       Required<&ShortClan::name_>(2, "name"),
                                       Required<&ShortClan::icon_>(3, "icon"),
                                       Required<&ShortClan::level_>(4, "level"),
                                       Required<&ShortClan::member_count_>(5, "member_count"),
                                       Required<&ShortClan::rating_>(6, "rating"),
                                   });
  return d;
}

const MessageDescriptor& ShortClans::Descriptor() {
  static const MessageDescriptor d("ShortClans", 2, Create<ShortClans>,
                                   {
                                       Repeated<&ShortClans::values_>(1, "values"),
                                   });
  return d;
}

const MessageDescriptor& ClanIdList::Descriptor() {
  static const MessageDescriptor d("ClanIdList", 2, Create<ClanIdList>,
                                   {
                                       Repeated<&ClanIdList::id_>(1, "id"),
                                   });
  return d;
}

std::shared_ptr<ClanMember> Clan::FindMember(std::int64_t player_id) const {
  for (const auto& member : members_) {
    if (member && member->get_player_id() == player_id) return member;
  }
  return nullptr;
}

}  // namespace riposte::protocol
