/*
 * Checks how outgoing messages are packed into parameter objects and how answers are read back.
 * The packing tests decode the data entry again and compare it with what went in, while the last
 * test sends a login and a command through a real client to a local test server. The request
 * counter is shared by the whole process, so the fixture resets it before each test and the
 * expected ids depend on the calls made since then.
 */
#include "protocol/protocol_request.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/realtime/realtime_client.h"
#include "protocol/command_table.h"
#include "protocol/messages.h"
#include "protocol/protocol_serializer.h"
#include "support/realtime_test_server.h"

namespace riposte::protocol {
namespace {

using engine::realtime::ParamObject;

// The span does not own its bytes, so the parameter object has to outlive it. The data entry must
// be present, since the result of the lookup is dereferenced at once.
std::span<const std::uint8_t> DataOf(const ParamObject& p) {
  return p.GetByteArray(RequestEntries::kData)->bytes();
}

class ProtocolRequestTest : public ::testing::Test {
 protected:
  // With the counter at 0 the next id is 1. Without the reset, the ids expected below would depend
  // on which tests ran earlier.
  void SetUp() override { ProtocolRequest::SetRequestCounterForTests(0); }
};

// The counter is placed one below the limit, so the next call gives 2147483647. The one after that
// continues at -2147483647, which skips the smallest 32-bit value, and then counts upwards again.
TEST_F(ProtocolRequestTest, RequestIdsStartAtOneAndWrapPastTheLargestInt32) {
  EXPECT_EQ(ProtocolRequest::NextRequestId(), 1);
  EXPECT_EQ(ProtocolRequest::NextRequestId(), 2);
  ProtocolRequest::SetRequestCounterForTests(2147483646);
  EXPECT_EQ(ProtocolRequest::NextRequestId(), 2147483647);
  EXPECT_EQ(ProtocolRequest::NextRequestId(), -2147483647);
  EXPECT_EQ(ProtocolRequest::NextRequestId(), -2147483646);
}

TEST_F(ProtocolRequestTest, CreateHoldsTheEncodedMessageAndANewId) {
  Int32 body;
  body.set_value(5);
  auto first = ProtocolRequest::Create(body, Command::RenewDailyQuest);
  auto second = ProtocolRequest::Create(body, Command::RenewDailyQuest);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetInt(RequestEntries::kRequestId), 1);
  EXPECT_EQ(second->GetInt(RequestEntries::kRequestId), 2);
  const Bytes expected = ProtocolSerializer::Serialize(body);
  EXPECT_TRUE(std::ranges::equal(DataOf(*first), expected));
}

// The id is taken only once the encoding has succeeded: after two failed attempts the next id is
// still 1. PackMessage also leaves the parameter object empty, so a caller never holds a
// half-filled request.
TEST_F(ProtocolRequestTest, AFailedEncodingTakesNoIdAndThrowsNothing) {
  ClanChangeRoleRequest bad;  // target_role 0 is not a ClanRole
  EXPECT_EQ(ProtocolRequest::Create(bad, Command::ChangeClanRole), nullptr);
  ParamObject parameters;
  EXPECT_FALSE(ProtocolRequest::PackMessage(parameters, bad, Command::ChangeClanRole));
  EXPECT_EQ(parameters.size(), 0u);
  EXPECT_EQ(ProtocolRequest::NextRequestId(), 1);
}

TEST_F(ProtocolRequestTest, LoginCarriesTheDeviceCredentialAndContinuesTheIdSequence) {
  // Uses up id 1, so that the 2 expected below shows logins and commands drawing from one
  // sequence.
  ProtocolRequest::NextRequestId();
  ProtocolRequest packer;
  auto parameters = packer.CreateLogin("token-1", "user-9", 35, nullptr,
                                       std::string(R"({"device":"Linux_abc","platform":"Linux"})"));
  ASSERT_NE(parameters, nullptr);
  EXPECT_EQ(parameters->GetInt(RequestEntries::kRequestId), 2);
  auto login = ProtocolSerializer::Deserialize<LoginRequest>(DataOf(*parameters));
  EXPECT_EQ(login->get_version(), 35);
  ASSERT_NE(login->get_primary_auth_token(), nullptr);
  EXPECT_EQ(login->get_primary_auth_token()->get_type(), AuthType::DEVICE);
  // The digest covers the session token directly followed by the user id, with no separator, and
  // the token itself is not part of the credential text.
  EXPECT_EQ(login->get_primary_auth_token()->get_data(),
            R"({"uid":"user-9","hash":")" + engine::realtime::Md5Hex("token-1user-9") + R"("})");
  EXPECT_EQ(login->get_secondary_auth_token(), nullptr);
  EXPECT_EQ(login->get_ext_data(), R"({"device":"Linux_abc","platform":"Linux"})");
}

TEST_F(ProtocolRequestTest, LoginAddsThePlatformCredentialAndDefaultsTheExtraData) {
  LoginPlatform platform;
  platform.platformText = "Android";
  platform.isAndroid = true;
  platform.credential = [] { return std::string("platform-token"); };
  ProtocolRequest packer(platform);
  Timestamp now;
  now.set_value(1700000000000LL);
  // The empty session token leaves just the user id to be hashed. As no extra data is passed, the
  // packer builds it from platformText, while the test above gets its own text back unchanged.
  auto parameters = packer.CreateLogin("", "user-9", 35, &now, std::nullopt);
  auto login = ProtocolSerializer::Deserialize<LoginRequest>(DataOf(*parameters));
  EXPECT_EQ(login->get_primary_auth_token()->get_data(),
            R"({"uid":"user-9","hash":")" + engine::realtime::Md5Hex("user-9") + R"("})");
  ASSERT_NE(login->get_secondary_auth_token(), nullptr);
  EXPECT_EQ(login->get_secondary_auth_token()->get_type(), AuthType::GAME_CENTER);
  EXPECT_EQ(login->get_secondary_auth_token()->get_data(), "platform-token");
  EXPECT_EQ(login->get_ext_data(), R"({"platform":"Android"})");
}

// An empty answer still gives a usable header: the status reads 0, the text and data are none, and
// source is the very object passed in, so further entries can be read from it.
TEST_F(ProtocolRequestTest, HeaderReadsAbsentEntriesAsZeroAndNone) {
  auto empty = ParamObject::New();
  ResponseHeader header = ProtocolRequest::ReadHeader(empty);
  EXPECT_EQ(header.status, 0);
  EXPECT_EQ(header.message, std::nullopt);
  EXPECT_EQ(header.data, nullptr);
  EXPECT_EQ(header.source, empty);

  auto answer = ParamObject::New();
  answer->PutInt(RequestEntries::kStatus, 10005);
  answer->PutText(RequestEntries::kMessage, "bad nickname");
  header = ProtocolRequest::ReadHeader(answer);
  EXPECT_EQ(header.status, 10005);
  EXPECT_EQ(header.message, "bad nickname");
}

// Only the part after the first dot matters, so a missing signature does no harm. The payload is
// 28 bytes in 38 characters, a length that plain base64 would pad with two more, so the reader has
// to accept unpadded text. Input that cannot be read gives none instead of an exception.
TEST_F(ProtocolRequestTest, PlatformTokenExpiryIsReadFromTheSecondPart) {
  // {"iss":"x","exp":1700000000} in base64url without padding.
  const std::string payload = "eyJpc3MiOiJ4IiwiZXhwIjoxNzAwMDAwMDAwfQ";
  EXPECT_EQ(ProtocolRequest::TokenExpiry("header." + payload + ".signature"), 1700000000);
  EXPECT_EQ(ProtocolRequest::TokenExpiry("header." + payload), 1700000000);
  EXPECT_EQ(ProtocolRequest::TokenExpiry("no-dot"), std::nullopt);
  EXPECT_EQ(ProtocolRequest::TokenExpiry("a.*not*base64.c"), std::nullopt);
  // {"iss":"x"}: no expiry claim.
  EXPECT_EQ(ProtocolRequest::TokenExpiry("a.eyJpc3MiOiJ4In0.c"), std::nullopt);
  // {"exp":17}: too short a number.
  EXPECT_EQ(ProtocolRequest::TokenExpiry("a.eyJleHAiOjE3fQ.c"), std::nullopt);
}

// A login and one command over loopback, as the online session will make them.
TEST_F(ProtocolRequestTest, LoginAndACommandTravelOverTheRealtimeClient) {
  // The server script and the final decoding both look up record types by command, so the table is
  // filled before either runs.
  CommandTypeRegistry::RegisterAll();
  riposte::testing::RealtimeTestServer server;
  server.SetLoginScript(
      [](const riposte::testing::RealtimeTestServer::Login& attempt) -> std::optional<std::string> {
        // The server works out the digest from its own copy of the session token. Returning a text
        // refuses the login, and returning none accepts it.
        auto login = ProtocolSerializer::Deserialize<LoginRequest>(
            attempt.params->GetByteArray(RequestEntries::kData)->bytes());
        const std::string expected =
            R"({"uid":"u1","hash":")" + engine::realtime::Md5Hex(attempt.token + "u1") + R"("})";
        if (login->get_primary_auth_token()->get_data() != expected) return "204_bad digest";
        return std::nullopt;
      });
  server.SetExtensionScript([](const riposte::testing::RealtimeTestServer::Message& request) {
    auto asked = ProtocolSerializer::Deserialize(
        request.params->GetByteArray(RequestEntries::kData)->bytes(),
        CommandTypeRegistry::GetRequestType(request.command));
    DailyQuests quests;
    // The cast is unchecked and relies on Int32 being the registered request type of
    // RenewDailyQuest, the one command sent here.
    quests.set_season_id(static_cast<const Int32&>(*asked).get_value());
    auto answer = ParamObject::New();
    // The request id is copied into the answer, which lets the client side tell which request it
    // belongs to.
    answer->PutInt(RequestEntries::kRequestId, request.params->GetInt(RequestEntries::kRequestId));
    answer->PutInt(RequestEntries::kStatus, 0);
    answer->PutByteArray(RequestEntries::kData, std::make_shared<engine::realtime::ByteArray>(
                                                    ProtocolSerializer::Serialize(quests)));
    return std::vector<riposte::testing::RealtimeTestServer::Message>{{request.command, answer}};
  });

  engine::realtime::RealtimeClient client;
  std::vector<engine::realtime::RealtimeEvent> events;
  for (auto kind :
       {engine::realtime::EventKind::Connection, engine::realtime::EventKind::Login,
        engine::realtime::EventKind::LoginError, engine::realtime::EventKind::ExtensionResponse}) {
    client.AddEventListener(kind, engine::realtime::EventListener(
                                      &client, [&](const auto& e) { events.push_back(e); }));
  }
  // The count is the total since the start, not the number of new events, hence the calls with 1,
  // 2 and 3. It gives up after 400 waits of at most 5 ms, about two seconds, so a lost event fails
  // the test instead of hanging it.
  auto pump = [&](std::size_t count) {
    for (int i = 0; i < 400 && events.size() < count; ++i) {
      client.WaitForEvents(std::chrono::milliseconds(5));
      client.ProcessEvents();
    }
    return events.size() >= count;
  };
  client.Connect(server.Settings());
  ASSERT_TRUE(pump(1));
  ProtocolRequest packer;
  // The session token is read only after the connection event has arrived, because the digest
  // checked by the server depends on it.
  client.Send(engine::realtime::LoginRequest{
      "", "", "riposte", packer.CreateLogin(client.sessionToken(), "u1", 35, nullptr, "{}")});
  ASSERT_TRUE(pump(2));
  // LoginError is listened for as well, so a refused login fails here on its kind and not by
  // running out of time.
  ASSERT_EQ(events[1].kind, engine::realtime::EventKind::Login);

  Int32 quest;
  quest.set_value(12);
  auto request = ProtocolRequest::Create(quest, Command::RenewDailyQuest);
  const int id = request->GetInt(RequestEntries::kRequestId);
  client.Send(engine::realtime::ExtensionRequest{std::string(Command::RenewDailyQuest), request});
  ASSERT_TRUE(pump(3));
  const auto& answer = events[2];
  ASSERT_EQ(answer.cmd, Command::RenewDailyQuest);
  ResponseHeader header = ProtocolRequest::ReadHeader(answer.params);
  EXPECT_EQ(header.status, 0);
  EXPECT_EQ(header.source->GetInt(RequestEntries::kRequestId), id);
  auto quests = ProtocolSerializer::Deserialize(header.data->bytes(),
                                                CommandTypeRegistry::GetResponseType(answer.cmd));
  // The 12 went out as the Int32 value and came back as the season id, so both directions were
  // really decoded.
  EXPECT_EQ(static_cast<const DailyQuests&>(*quests).get_season_id(), 12);
}

}  // namespace
}  // namespace riposte::protocol
