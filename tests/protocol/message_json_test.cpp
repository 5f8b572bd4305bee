/*
 * Pins the exact JSON that records turn into, through DebugDump and through a plain nlohmann::json
 * conversion, with the data of an AuthToken masked in the dump.
 */
#include "protocol/message_json.h"

#include <gtest/gtest.h>

#include "foundation/json/debug_dump.h"
#include "protocol/messages.h"

namespace riposte::protocol {
namespace {

std::shared_ptr<AuthToken> Token(AuthType type, std::optional<std::string> data) {
  auto token = std::make_shared<AuthToken>();
  token->set_type(type);
  token->set_data(std::move(data));
  return token;
}

// The mask depends on the field and not on the kind of token: DEVICE, GAME_CENTER and VK tokens
// give the same stars, while ext_data stays readable.
TEST(MessageJson, FieldsInTagOrderWithCredentialsMasked) {
  LoginRequest login;
  login.set_version(3);
  login.set_primary_auth_token(Token(AuthType::DEVICE, "{\"u\":\"id\",\"d\":\"secret-digest\"}"));
  login.set_secondary_auth_token(Token(AuthType::GAME_CENTER, "secret-identity"));
  login.set_ext_data("{}");
  const std::string dump = DebugDump::ToJsonText(login, false);
  EXPECT_EQ(dump,
            "riposte::protocol::LoginRequest{\n"
            "  \"version\": 3,\n"
            "  \"primary_auth_token\": {\n    \"type\": 1,\n    \"data\": \"********\"\n  },\n"
            "  \"secondary_auth_token\": {\n    \"type\": 2,\n    \"data\": \"********\"\n  },\n"
            "  \"ext_data\": \"{}\"\n"
            "}");
  // A token alone, and a record holding bytes and no nested record.
  EXPECT_EQ(DebugDump::ToJsonText(Token(AuthType::VK, "secret"), false),
            "riposte::protocol::AuthToken{\n  \"type\": 4,\n  \"data\": \"********\"\n}");
  UpdateConfigEvent config;
  config.set_config_sign(Bytes{1, 2, 3});
  EXPECT_EQ(nlohmann::json(config).dump(), R"({"config_sign":"AQID"})");
  // Unset fields keep their keys and show as null.
  EXPECT_EQ(nlohmann::json(PingResponse()).dump(),
            R"({"clientTimestamp":null,"serverTimestamp":null})");
}

}  // namespace
}  // namespace riposte::protocol
