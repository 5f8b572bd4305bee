/*
 * Describes the chat and clan records field by field, tying each listed member to a number, a name
 * and a required, optional or repeated kind. Each Descriptor call returns a reference to one
 * function-local static, built on the first call and kept for the process, so callers may hold its
 * address, as the command table does. Clan::FindMember is the one piece of logic beside the
 * descriptions, a search of the clan's own member list.
 */
#include "protocol/clan_messages.h"

#include "protocol/internal/record_reader.h"

namespace riposte::protocol {

using detail::MakeDescriptor;

// lang is the one optional field among these records, and the class starts it as "en"; type and
// message are required.
const MessageDescriptor& ChatRequest::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<ChatRequest>(
      "ChatRequest", 2,
      RequiredEnum<&ChatRequest::type_, ChatMessageType, 1>("type"),
      Required<&ChatRequest::message_, 2>("message"),
      Optional<&ChatRequest::lang_, 3>("lang"));
  return d;
}

// The sender's two fields come first, so type moves from 1 in ChatRequest to 3 here and message
// from 2 to 4. Field numbers belong to a record, not to a field name.
const MessageDescriptor& ChatEvent::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<ChatEvent>(
      "ChatEvent", 2,
      Required<&ChatEvent::sender_id_, 1>("sender_id"),
      Required<&ChatEvent::sender_display_name_, 2>("sender_display_name"),
      RequiredEnum<&ChatEvent::type_, ChatMessageType, 3>("type"),
      Required<&ChatEvent::message_, 4>("message"),
      Required<&ChatEvent::timestamp_, 5>("timestamp"));
  return d;
}

// Used inside Clan and also alone, as the body of the member joined and member left pushes, so a
// change here reaches all three.
const MessageDescriptor& ClanMember::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<ClanMember>(
      "ClanMember", 2,
      Required<&ClanMember::player_id_, 1>("player_id"),
      Required<&ClanMember::display_name_, 2>("display_name"),
      RequiredEnum<&ClanMember::role_, ClanRole, 3>("role"),
      Required<&ClanMember::rating_, 4>("rating"));
  return d;
}

// Shared by Clan, ClanCreateRequest, the profile update request and the profile changed push, so a
// new required field here affects all four.
const MessageDescriptor& ClanProfile::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<ClanProfile>(
      "ClanProfile", 2,
      Required<&ClanProfile::description_, 1>("description"),
      Required<&ClanProfile::icon_, 2>("icon"),
      RequiredEnum<&ClanProfile::join_type_, ClanJoinType, 3>("join_type"),
      Required<&ClanProfile::rating_to_join_, 4>("rating_to_join"));
  return d;
}

// Repeated is used here on a list of plain 64-bit integers; in Clan the field also called members
// is a list of ClanMember records.
const MessageDescriptor& ClanRaid::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<ClanRaid>(
      "ClanRaid", 2,
      Required<&ClanRaid::id_, 1>("id"),
      Required<&ClanRaid::boss_id_, 2>("boss_id"),
      Repeated<&ClanRaid::members_, 3>("members"),
      Required<&ClanRaid::in_battle_, 4>("in_battle"));
  return d;
}

// profile is a single nested record and takes the same Required form as the plain values, while
// members and raids are lists of nested records.
const MessageDescriptor& Clan::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<Clan>(
      "Clan", 2,
      Required<&Clan::clan_id_, 1>("clan_id"),
      Required<&Clan::name_, 2>("name"),
      Required<&Clan::leader_id_, 3>("leader_id"),
      Required<&Clan::clan_level_, 4>("clan_level"),
      Required<&Clan::clan_rating_, 5>("clan_rating"),
      Required<&Clan::profile_, 6>("profile"),
      Repeated<&Clan::members_, 7>("members"),
      Repeated<&Clan::raids_, 8>("raids"));
  return d;
}

const MessageDescriptor& ClanJoinInfo::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<ClanJoinInfo>(
      "ClanJoinInfo", 2,
      Required<&ClanJoinInfo::clan_, 1>("clan"),
      Required<&ClanJoinInfo::player_, 2>("player"));
  return d;
}

const MessageDescriptor& ClanCreateRequest::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<ClanCreateRequest>(
      "ClanCreateRequest", 2,
      Required<&ClanCreateRequest::name_, 1>("name"),
      Required<&ClanCreateRequest::profile_, 2>("profile"));
  return d;
}

const MessageDescriptor& ClanInvitePlayerEvent::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<ClanInvitePlayerEvent>(
      "ClanInvitePlayerEvent", 2,
      Required<&ClanInvitePlayerEvent::clan_id_, 1>("clan_id"),
      Required<&ClanInvitePlayerEvent::inviter_id_, 2>("inviter_id"),
      Required<&ClanInvitePlayerEvent::timestamp_, 3>("timestamp"));
  return d;
}

const MessageDescriptor& ClanJoinRequestEvent::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<ClanJoinRequestEvent>(
      "ClanJoinRequestEvent", 2,
      Required<&ClanJoinRequestEvent::recruit_id_, 1>("recruit_id"),
      Required<&ClanJoinRequestEvent::timestamp_, 2>("timestamp"));
  return d;
}

// The field called required is a bool of the request itself; the Required around it states the
// kind of the field.
const MessageDescriptor& ClanFindRequest::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<ClanFindRequest>(
      "ClanFindRequest", 2,
      Required<&ClanFindRequest::name_, 1>("name"),
      Required<&ClanFindRequest::required_, 2>("required"));
  return d;
}

const MessageDescriptor& ClanChangeLeaderEvent::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<ClanChangeLeaderEvent>(
      "ClanChangeLeaderEvent", 2,
      Required<&ClanChangeLeaderEvent::new_leader_, 1>("new_leader"),
      Required<&ClanChangeLeaderEvent::prev_leader_, 2>("prev_leader"));
  return d;
}

// There is no initiator here, so target is 1 and target_role is 2; in ClanChangeRoleEvent the same
// two are 2 and 3.
const MessageDescriptor& ClanChangeRoleRequest::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<ClanChangeRoleRequest>(
      "ClanChangeRoleRequest", 2,
      Required<&ClanChangeRoleRequest::target_, 1>("target"),
      RequiredEnum<&ClanChangeRoleRequest::target_role_, ClanRole, 2>("target_role"));
  return d;
}

const MessageDescriptor& ClanChangeRoleEvent::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<ClanChangeRoleEvent>(
      "ClanChangeRoleEvent", 2,
      Required<&ClanChangeRoleEvent::initiator_, 1>("initiator"),
      Required<&ClanChangeRoleEvent::target_, 2>("target"),
      RequiredEnum<&ClanChangeRoleEvent::target_role_, ClanRole, 3>("target_role"));
  return d;
}

const MessageDescriptor& ClanMemberKickEvent::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<ClanMemberKickEvent>(
      "ClanMemberKickEvent", 2,
      Required<&ClanMemberKickEvent::initiator_, 1>("initiator"),
      Required<&ClanMemberKickEvent::target_, 2>("target"));
  return d;
}

const MessageDescriptor& ClanMemberRatingEvent::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<ClanMemberRatingEvent>(
      "ClanMemberRatingEvent", 2,
      Required<&ClanMemberRatingEvent::member_id_, 1>("member_id"),
      Required<&ClanMemberRatingEvent::new_rating_, 2>("new_rating"));
  return d;
}

// The numbers do not line up with those of Clan: the rating is 6 here and 5 there, so the two
// descriptors cannot stand in for each other.
const MessageDescriptor& ShortClan::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<ShortClan>(
      "ShortClan", 2,
      Required<&ShortClan::clan_id_, 1>("clan_id"),
      Required<&ShortClan::name_, 2>("name"),
      Required<&ShortClan::icon_, 3>("icon"),
      Required<&ShortClan::level_, 4>("level"),
      Required<&ShortClan::member_count_, 5>("member_count"),
      Required<&ShortClan::rating_, 6>("rating"));
  return d;
}

const MessageDescriptor& ShortClans::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<ShortClans>(
      "ShortClans", 2,
      Repeated<&ShortClans::values_, 1>("values"));
  return d;
}

// The clan search answers with this record and the short clan command takes it as its request, so
// a search result can be passed on as it is.
const MessageDescriptor& ClanIdList::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<ClanIdList>(
      "ClanIdList", 2,
      Repeated<&ClanIdList::id_, 1>("id"));
  return d;
}

// Scans in list order and skips null entries before reading an id: with the ids 7, null, 9, 9 a
// search for 9 returns the third entry. The result shares ownership with the list, so it stays
// alive after the clan is gone, and a change made through it shows in the clan.
std::shared_ptr<ClanMember> Clan::FindMember(std::int64_t player_id) const {
  for (const auto& member : members_) {
    if (member && member->get_player_id() == player_id) return member;
  }
  return nullptr;
}

}  // namespace riposte::protocol
