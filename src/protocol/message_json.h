#pragma once
// The JSON form of any record, made from its descriptor: one member per field under the
// field's name (in tag order in an ordered_json); absent texts, bytes and records are null, bytes are Base64, enums
// their numbers. Credentials (every AuthToken's data) are written as kCredentialMask.
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "protocol/message.h"

namespace riposte::protocol {

inline constexpr std::string_view kCredentialMask = "********";

void to_json(nlohmann::json& out, const Message& message);
void to_json(nlohmann::ordered_json& out, const Message& message);

}  // namespace riposte::protocol
