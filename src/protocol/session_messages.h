#pragma once
// Records of the session file: single-value wrappers, the empty message, login and its
// credential, the join and kick pushes, time stamps and the ping answer.
#include "protocol/enums.h"
#include "protocol/message.h"

namespace riposte::protocol {

// A schema constant; no command carries it.
class Constants final : public Message {
  RIPOSTE_RECORD(Constants)
  RIPOSTE_TEXT(login_error_delimiter, "_")
};

// The empty message: the body of commands without argument or answer.
class NullDTO final : public Message {
  RIPOSTE_RECORD(NullDTO)
};

class Int32 final : public Message {
  RIPOSTE_RECORD(Int32)
  RIPOSTE_VALUE(std::int32_t, value, 0)
};

class Int64 final : public Message {
  RIPOSTE_RECORD(Int64)
  RIPOSTE_VALUE(std::int64_t, value, 0)
};

class Bool final : public Message {
  RIPOSTE_RECORD(Bool)
  RIPOSTE_VALUE(bool, value, false)
};

class Str final : public Message {
  RIPOSTE_RECORD(Str)
  RIPOSTE_TEXT(value, std::nullopt)
};

// One login credential: DEVICE carries a JSON text of user id and digest, GAME_CENTER the
// platform's identity text.
class AuthToken final : public Message {
  RIPOSTE_RECORD(AuthToken)
  RIPOSTE_ENUM_VALUE(AuthType, type)
  RIPOSTE_TEXT(data, std::nullopt)
};

class LoginRequest final : public Message {
  RIPOSTE_RECORD(LoginRequest)
  RIPOSTE_VALUE(std::int32_t, version, 0)
  RIPOSTE_RECORD_FIELD(AuthToken, primary_auth_token)
  RIPOSTE_RECORD_FIELD(AuthToken, secondary_auth_token)
  RIPOSTE_TEXT(ext_data, "")
};

class KickEvent final : public Message {
  RIPOSTE_RECORD(KickEvent)
  RIPOSTE_ENUM_VALUE(KickReason, reason)
  RIPOSTE_TEXT(initiator, std::nullopt)
  // For BAN: milliseconds until the ban ends, -1 for a ban without end.
  RIPOSTE_VALUE(std::int64_t, ban_millis_left, 0)
};

class JoinZoneEvent final : public Message {
  RIPOSTE_RECORD(JoinZoneEvent)
  RIPOSTE_VALUE(bool, player_exists, false)
};

// Milliseconds since 1970-01-01 00:00:00 UTC.
class Timestamp final : public Message {
  RIPOSTE_RECORD(Timestamp)
  RIPOSTE_VALUE(std::int64_t, value, 0)
};

class PingResponse final : public Message {
  RIPOSTE_RECORD(PingResponse)
  RIPOSTE_RECORD_FIELD(Timestamp, clientTimestamp)
  RIPOSTE_RECORD_FIELD(Timestamp, serverTimestamp)
};

class UpdateConfigEvent final : public Message {
  RIPOSTE_RECORD(UpdateConfigEvent)
  RIPOSTE_BYTES(config_sign)
};

}  // namespace riposte::protocol
