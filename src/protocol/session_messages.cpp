/*
 * Builds the descriptors that tie each session record's members to a number, a name and a presence
 * rule. Each Descriptor function holds its result in a function-local static, so it is built on
 * the first call, even with several threads calling, and the returned reference stays valid
 * afterwards. The members named here are those the header's macros declare, with an underscore
 * appended, so a renamed field must change in both places.
 */
#include "protocol/session_messages.h"

#include "protocol/internal/record_reader.h"

namespace riposte::protocol {

using detail::MakeDescriptor;

// In these records a text field with a default in the header, here "_", is Optional, and one
// declared with std::nullopt is Required. Keep the two in step.
const MessageDescriptor& Constants::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<Constants>(
      "Constants", 1,
      Optional<&Constants::login_error_delimiter_, 1>("login_error_delimiter"));
  return d;
}

// No field entries follow the number, which makes this the empty record.
const MessageDescriptor& NullDTO::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<NullDTO>("NullDTO", 1);
  return d;
}

const MessageDescriptor& Int32::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<Int32>(
      "Int32", 1,
      Required<&Int32::value_, 1>("value"));
  return d;
}

const MessageDescriptor& Int64::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<Int64>(
      "Int64", 1,
      Required<&Int64::value_, 1>("value"));
  return d;
}

const MessageDescriptor& Bool::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<Bool>(
      "Bool", 1,
      Required<&Bool::value_, 1>("value"));
  return d;
}

const MessageDescriptor& Str::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<Str>(
      "Str", 1,
      Required<&Str::value_, 1>("value"));
  return d;
}

// The enum entry also names its type, which has to be the one given to RIPOSTE_ENUM_VALUE in the
// header.
const MessageDescriptor& AuthToken::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<AuthToken>(
      "AuthToken", 1,
      RequiredEnum<&AuthToken::type_, AuthType, 1>("type"),
      Required<&AuthToken::data_, 2>("data"));
  return d;
}

// Only the primary credential is Required; code reading a request must cope with a missing
// secondary one.
const MessageDescriptor& LoginRequest::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<LoginRequest>(
      "LoginRequest", 1,
      Required<&LoginRequest::version_, 1>("version"),
      Required<&LoginRequest::primary_auth_token_, 2>("primary_auth_token"),
      Optional<&LoginRequest::secondary_auth_token_, 3>("secondary_auth_token"),
      Optional<&LoginRequest::ext_data_, 4>("ext_data"));
  return d;
}

// ban_millis_left is Required for every reason, although the header gives it a meaning for BAN
// only, so other kicks carry it as well.
const MessageDescriptor& KickEvent::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<KickEvent>(
      "KickEvent", 1,
      RequiredEnum<&KickEvent::reason_, KickReason, 1>("reason"),
      Required<&KickEvent::initiator_, 2>("initiator"),
      Required<&KickEvent::ban_millis_left_, 3>("ban_millis_left"));
  return d;
}

const MessageDescriptor& JoinZoneEvent::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<JoinZoneEvent>(
      "JoinZoneEvent", 1,
      Required<&JoinZoneEvent::player_exists_, 1>("player_exists"));
  return d;
}

const MessageDescriptor& Timestamp::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<Timestamp>(
      "Timestamp", 1,
      Required<&Timestamp::value_, 1>("value"));
  return d;
}

// These two names are in camel case, unlike the others in this file, and the strings match the
// members exactly.
const MessageDescriptor& PingResponse::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<PingResponse>(
      "PingResponse", 1,
      Required<&PingResponse::clientTimestamp_, 1>("clientTimestamp"),
      Required<&PingResponse::serverTimestamp_, 2>("serverTimestamp"));
  return d;
}

const MessageDescriptor& UpdateConfigEvent::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<UpdateConfigEvent>(
      "UpdateConfigEvent", 1,
      Required<&UpdateConfigEvent::config_sign_, 1>("config_sign"));
  return d;
}

}  // namespace riposte::protocol
