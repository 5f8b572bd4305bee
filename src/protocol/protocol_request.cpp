#include "protocol/protocol_request.h"

#include "foundation/crypto/base64.h"
#include "foundation/json/compact_json.h"

#include <charconv>
#include <climits>
#include <ctime>

#include <fmt/format.h>

#include "foundation/log.h"
#include "platform/realtime/realtime_client.h"
#include "protocol/enums.h"
#include "protocol/protocol_serializer.h"

namespace riposte::protocol {

namespace {

using engine::realtime::ByteArray;
using engine::realtime::ParamObject;

// Shared by every packer of the process; never reset.
std::int32_t g_request_counter = 0;

// A compact JSON object of text members, in the order given.
std::string JsonObject(std::initializer_list<std::pair<std::string_view, std::string_view>> m) {
  std::string out = "{";
  bool first = true;
  for (const auto& [name, value] : m) {
    if (!first) out += ',';
    first = false;
    CompactJson::SerializeString(name, out);
    out += ':';
    CompactJson::SerializeString(value, out);
  }
  out += '}';
  return out;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
  try {
    const std::vector<uint8_t> bytes = Base64::Decode(text);
    return std::string(bytes.begin(), bytes.end());
  } catch (const Base64FormatError&) {
    return std::nullopt;
  }
}

std::string FormatUtc(std::int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02} UTC", tm.tm_year + 1900, tm.tm_mon + 1,
                     tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

}  // namespace

ProtocolRequest::ProtocolRequest(LoginPlatform platform) : platform_(std::move(platform)) {}

std::int32_t ProtocolRequest::NextRequestId() {
  if (g_request_counter == INT32_MAX) g_request_counter = INT32_MIN;
  return ++g_request_counter;
}

void ProtocolRequest::SetRequestCounterForTests(std::int32_t value) {
  g_request_counter = value;
}

void ProtocolRequest::PutRequestId(ParamObject& parameters) {
  parameters.PutInt(RequestEntries::kRequestId, NextRequestId());
}

bool ProtocolRequest::PackMessage(ParamObject& parameters, const Message& message,
                                  std::string_view command) {
  Bytes bytes;
  try {
    bytes = ProtocolSerializer::Serialize(message);
  } catch (const ProtocolError& e) {
    Log::Error(fmt::format("Request {} not sent: its {} cannot be encoded: {}", command,
                           message.descriptor().name(), e.what()));
    return false;
  }
  parameters.PutByteArray(RequestEntries::kData, std::make_shared<ByteArray>(std::move(bytes)));
  // The id is drawn after the body is written, so a failed encoding takes none.
  PutRequestId(parameters);
  return true;
}

std::shared_ptr<ParamObject> ProtocolRequest::Create(const Message& message,
                                                     std::string_view command) {
  auto parameters = ParamObject::New();
  if (!PackMessage(*parameters, message, command)) return nullptr;
  return parameters;
}

std::shared_ptr<AuthToken> ProtocolRequest::CreateDeviceAuthToken(std::string_view userId,
                                                                  std::string_view digest) {
  auto token = std::make_shared<AuthToken>();
  token->set_type(AuthType::DEVICE);
  token->set_data(JsonObject(
      {{RequestEntries::kDeviceUserId, userId}, {RequestEntries::kDeviceDigest, digest}}));
  return token;
}

std::shared_ptr<ParamObject> ProtocolRequest::CreateLogin(
    std::string_view sessionToken, std::string_view userId, std::int32_t version,
    const Timestamp* serverTime, const std::optional<std::string>& extraData) {
  const std::string digest =
      engine::realtime::Md5Hex(std::string(sessionToken) + std::string(userId));
  LoginRequest login;
  login.set_version(version);
  login.set_primary_auth_token(CreateDeviceAuthToken(userId, digest));

  const std::string platformToken = platform_.credential ? platform_.credential() : std::string();
  if (platform_.isAndroid) CheckTokenExpiry(platformToken, serverTime);
  if (!platformToken.empty()) {
    auto secondary = std::make_shared<AuthToken>();
    secondary->set_type(AuthType::GAME_CENTER);
    secondary->set_data(platformToken);
    login.set_secondary_auth_token(secondary);
  }

  std::string ext;
  if (extraData) {
    ext = *extraData;
  } else {
    Log::Error("Login without extra data; sending the platform alone");
    ext = JsonObject({{RequestEntries::kPlatform, platform_.platformText}});
  }
  login.set_ext_data(ext);

  // The credentials themselves are never logged.
  Log::Info(fmt::format("Login request: version {}, primary {}, secondary {}, ext_data {}", version,
                        EnumName(AuthType::DEVICE),
                        platformToken.empty() ? "none" : EnumName(AuthType::GAME_CENTER), ext));
  auto parameters = ParamObject::New();
  if (!PackMessage(*parameters, login, "login")) return nullptr;
  return parameters;
}

ResponseHeader ProtocolRequest::ReadHeader(std::shared_ptr<const ParamObject> source) {
  ResponseHeader header;
  if (source) {
    header.status = source->GetInt(RequestEntries::kStatus);
    header.message = source->GetText(RequestEntries::kMessage);
    header.data = source->GetByteArray(RequestEntries::kData);
  }
  header.source = std::move(source);
  return header;
}

std::optional<std::int64_t> ProtocolRequest::TokenExpiry(std::string_view token) {
  const std::size_t first = token.find('.');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = token.find('.', first + 1);
  std::string part(token.substr(
      first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1));
  for (char& c : part) {
    if (c == '-') c = '+';
    if (c == '_') c = '/';
  }
  while (part.size() % 4 != 0) part += '=';
  const std::optional<std::string> claims = DecodeBase64(part);
  if (!claims) {
    Log::Error("Platform token part is not Base64: " + part);
    return std::nullopt;
  }
  const std::size_t at = claims->find(RequestEntries::kExpiryClaim);
  if (at == std::string::npos || at + 5 + 10 > claims->size()) return std::nullopt;
  const std::string_view digits = std::string_view(*claims).substr(at + 5, 10);
  std::int64_t seconds = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), seconds);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return seconds;
}

void ProtocolRequest::CheckTokenExpiry(std::string_view token, const Timestamp* serverTime) {
  if (!serverTime) return;
  const std::optional<std::int64_t> expiry = TokenExpiry(token);
  if (!expiry) return;
  const std::int64_t now_ms = serverTime->get_value();
  if (now_ms > *expiry * 1000) {
    Log::Error(fmt::format("Platform token expired: now {}, expiry {}", FormatUtc(now_ms / 1000),
                           FormatUtc(*expiry)));
  } else {
    Log::Info("Platform token is valid");
  }
}

}  // namespace riposte::protocol
