#include "protocol/session_messages.h"

namespace riposte::protocol {

using detail::Create;

const MessageDescriptor& Constants::Descriptor() {
  static const MessageDescriptor d(
      "Constants", 1, Create<Constants>,
      {Optional<&Constants::login_error_delimiter_>(1, "login_error_delimiter")});
  return d;
}

const MessageDescriptor& NullDTO::Descriptor() {
  static const MessageDescriptor d("NullDTO", 1, Create<NullDTO>, {});
  return d;
}

const MessageDescriptor& Int32::Descriptor() {
  static const MessageDescriptor d("Int32", 1, Create<Int32>,
                                   {Required<&Int32::value_>(1, "value")});
  return d;
}

const MessageDescriptor& Int64::Descriptor() {
  static const MessageDescriptor d("Int64", 1, Create<Int64>,
                                   {Required<&Int64::value_>(1, "value")});
  return d;
}

const MessageDescriptor& Bool::Descriptor() {
  static const MessageDescriptor d("Bool", 1, Create<Bool>, {Required<&Bool::value_>(1, "value")});
  return d;
}

const MessageDescriptor& Str::Descriptor() {
  static const MessageDescriptor d("Str", 1, Create<Str>, {Required<&Str::value_>(1, "value")});
  return d;
}

const MessageDescriptor& AuthToken::Descriptor() {
  static const MessageDescriptor d("AuthToken", 1, Create<AuthToken>,
                                   {
                                       RequiredEnum<&AuthToken::type_, AuthType>(1, "type"),
                                       Required<&AuthToken::data_>(2, "data"),
                                   });
  return d;
}

const MessageDescriptor& LoginRequest::Descriptor() {
  static const MessageDescriptor d(
      "LoginRequest", 1, Create<LoginRequest>,
      {
          Required<&LoginRequest::version_>(1, "version"),
          Required<&LoginRequest::primary_auth_token_>(2, "primary_auth_token"),
          Optional<&LoginRequest::secondary_auth_token_>(3, "secondary_auth_token"),
          Optional<&LoginRequest::ext_data_>(4, "ext_data"),
      });
  return d;
}

const MessageDescriptor& KickEvent::Descriptor() {
  static const MessageDescriptor d("KickEvent", 1, Create<KickEvent>,
                                   {
                                       RequiredEnum<&KickEvent::reason_, KickReason>(1, "reason"),
                                       Required<&KickEvent::initiator_>(2, "initiator"),
                                       Required<&KickEvent::ban_millis_left_>(3, "ban_millis_left"),
                                   });
  return d;
}

const MessageDescriptor& JoinZoneEvent::Descriptor() {
  static const MessageDescriptor d("JoinZoneEvent", 1, Create<JoinZoneEvent>,
                                   {Required<&JoinZoneEvent::player_exists_>(1, "player_exists")});
  return d;
}

const MessageDescriptor& Timestamp::Descriptor() {
  static const MessageDescriptor d("Timestamp", 1, Create<Timestamp>,
                                   {Required<&Timestamp::value_>(1, "value")});
  return d;
}

const MessageDescriptor& PingResponse::Descriptor() {
  static const MessageDescriptor d(
      "PingResponse", 1, Create<PingResponse>,
      {
          Required<&PingResponse::clientTimestamp_>(1, "clientTimestamp"),
          Required<&PingResponse::serverTimestamp_>(2, "serverTimestamp"),
      });
  return d;
}

const MessageDescriptor& UpdateConfigEvent::Descriptor() {
  static const MessageDescriptor d("UpdateConfigEvent", 1, Create<UpdateConfigEvent>,
                                   {Required<&UpdateConfigEvent::config_sign_>(1, "config_sign")});
  return d;
}

}  // namespace riposte::protocol
