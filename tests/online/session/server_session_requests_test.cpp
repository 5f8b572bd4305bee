// Requests over a real realtime client on loopback against our own server: each answer finds its
// request by id whatever the order, a server error reaches the callback with its code and no
// body, and a time-out, a dropped connection or a disconnect end a waiting request exactly once.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "online/session/server_session.h"
#include "protocol/command_table.h"
#include "protocol/protocol_request.h"
#include "protocol/protocol_serializer.h"
#include "protocol/session_messages.h"
#include "protocol/store_messages.h"
#include "support/engine_fixture.h"
#include "support/realtime_test_server.h"

namespace riposte {
namespace {

using protocol::RequestEntries;
using Server = testing::RealtimeTestServer;

// What one callback saw, copied out because the tests read it after the callback has returned. The
// gift stays empty when the result has no payload, as with an error or a time-out.
struct Ended {
  std::int32_t code = 0;
  std::int32_t id = 0;
  std::string gift;  // the container of a gift's loot
};

// Each test runs its own loopback server and scripts what it answers; the fixture holds only the
// session and the list of ended requests. Most checks rest on ended_: its size shows that a
// request ended once, and its order shows which ended first. To prove that nothing more comes, a
// test runs further frames and checks the size again.
class ServerSessionRequestsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    protocol::CommandTypeRegistry::RegisterAll();
    Frame();
    session_ = std::make_shared<ServerSession>();
  }
  void TearDown() override {
    // Ends whatever is still waiting while ended_ is alive to take the results and the engine is
    // still up.
    session_.reset();
    EngineTest::TearDown();
  }

  // Frames until the condition holds, waiting on the client's queue between them; bounded.
  bool Pump(const std::function<bool()>& done) {
    for (int i = 0; i < 400 && !done(); ++i) {
      session_->WaitForEvents(std::chrono::milliseconds(5));
      Frame();
    }
    return done();
  }
  // Connects and waits for it. The result is returned, not asserted, so that the ASSERT stands in
  // the test and stops it.
  bool ConnectTo(Server& server) {
    session_->Connect(server.Settings());
    return Pump([&] { return session_->Connected(); });
  }
  // Sends the text as the gift's value. The server's Answer puts it back as the name of the loot
  // container, so each result shows which request it belongs to.
  std::int32_t Ask(const std::string& text, float timeoutMs = 0.0f) {
    protocol::Str gift;
    gift.set_value(text);
    return session_->SendRequest(protocol::Command::ReceiveGift, gift,
                                 [this](const RequestResult& result) {
                                   Ended e{result.GetCode(), result.GetRequestId(), ""};
                                   // Null for an error, a time-out or a body that does not decode,
                                   // which leaves the gift empty.
                                   if (auto answer = result.GetPayload<protocol::ReceiveGiftResponse>()) {
                                     e.gift = answer->get_loot() ? answer->get_loot()->get_loot_container_name().value_or("") : "";
                                   }
                                   ended_.push_back(e);
                                 },
                                 {}, timeoutMs);
  }

  // Builds the reply the server sends: the request's id is copied, since the client matches by it,
  // and the text comes back in the loot.
  static std::shared_ptr<engine::realtime::ParamObject> Answer(const Server::Message& request, std::int32_t status) {
    auto asked = protocol::ProtocolSerializer::Deserialize<protocol::Str>(
        request.params->GetByteArray(RequestEntries::kData)->bytes());
    protocol::ReceiveGiftResponse response;
    auto loot = std::make_shared<protocol::Loot>();
    loot->set_loot_container_name(asked->get_value().value_or(""));
    response.set_loot(loot);
    auto answer = engine::realtime::ParamObject::New();
    answer->PutInt(RequestEntries::kRequestId, request.params->GetInt(RequestEntries::kRequestId));
    answer->PutInt(RequestEntries::kStatus, status);
    if (status != 0) answer->PutText(RequestEntries::kMessage, "refused");
    // The body goes along even when the status is an error. That lets the test show that the
    // client leaves it unread rather than finding none.
    answer->PutByteArray(RequestEntries::kData, std::make_shared<engine::realtime::ByteArray>(
                                                    protocol::ProtocolSerializer::Serialize(response)));
    return answer;
  }

  std::shared_ptr<ServerSession> session_;
  std::vector<Ended> ended_;
};

TEST_F(ServerSessionRequestsTest, AnswersFindTheirRequestsByIdInWhateverOrderTheyCome) {
  Server server;
  std::mutex held_mutex;
  std::vector<Server::Message> held;
  // The first request waits; the second is answered, then the first; the third is refused.
  server.SetExtensionScript([&](const Server::Message& request) {
    // The held requests are touched under this lock and only inside the script; the test body
    // follows progress through server.requests() and ended_ instead.
    std::lock_guard<std::mutex> lock(held_mutex);
    const std::string text = protocol::ProtocolSerializer::Deserialize<protocol::Str>(
                                 request.params->GetByteArray(RequestEntries::kData)->bytes())
                                 ->get_value()
                                 .value_or("");
    if (text == "first") {
      held.push_back(request);
      return std::vector<Server::Message>{};
    }
    if (text == "refused") return std::vector<Server::Message>{{request.command, Answer(request, 10005)}};
    // Two replies to one request: its own first, then the one for the request held back. This
    // needs held to have an entry already.
    return std::vector<Server::Message>{{request.command, Answer(request, 0)}, {held[0].command, Answer(held[0], 0)}};
  });
  ASSERT_TRUE(ConnectTo(server));

  const std::int32_t first = Ask("first");
  // The second request is not sent until the server has the first, otherwise the script would
  // reach for a held request that is not there.
  ASSERT_TRUE(Pump([&] { return server.requests().size() == 1; }));
  const std::int32_t second = Ask("second");
  ASSERT_TRUE(Pump([&] { return ended_.size() == 2; }));
  ASSERT_NE(first, second);
  // The results come in the order of the answers, not of the requests, and each carries the id and
  // the text of its own request.
  EXPECT_EQ(ended_[0].id, second);
  EXPECT_EQ(ended_[0].gift, "second");
  EXPECT_EQ(ended_[1].id, first);
  EXPECT_EQ(ended_[1].gift, "first");
  EXPECT_EQ(ended_[1].code, 0);

  const std::int32_t refused = Ask("refused");
  ASSERT_TRUE(Pump([&] { return ended_.size() == 3; }));
  EXPECT_EQ(ended_[2].id, refused);
  EXPECT_EQ(ended_[2].code, 10005);
  EXPECT_EQ(ended_[2].gift, "") << "an error's body is not read";
  EXPECT_EQ(session_->PendingCount(), 0u);
  // Half a second more, in which a repeated callback would show up.
  Frames(30);
  EXPECT_EQ(ended_.size(), 3u);
}

TEST_F(ServerSessionRequestsTest, ATimeOutEndsTheRequestOnceAndItsLateAnswerIsDropped) {
  Server server;
  // Accepts every request and answers none, so only the time-out can end one.
  server.SetExtensionScript([](const Server::Message&) { return std::vector<Server::Message>{}; });
  ASSERT_TRUE(ConnectTo(server));
  const std::int32_t id = Ask("slow", 100.0f);
  const std::int32_t untimed = Ask("untimed");
  ASSERT_GT(id, 0);
  Frames(4);  // 67 ms
  EXPECT_TRUE(ended_.empty());
  // Makes 14 frames in all, 233 ms and well past the 100 asked for.
  Frames(10);
  ASSERT_EQ(ended_.size(), 1u);
  EXPECT_EQ(ended_[0].code, -100);
  EXPECT_EQ(ended_[0].id, id);

  // The answer comes after all: nothing more.
  auto params = engine::realtime::ParamObject::New();
  // Carries the old id and is handed straight to the session, as if the answer had just come in.
  params->PutInt(RequestEntries::kRequestId, id);
  engine::realtime::RealtimeEvent event;
  event.kind = engine::realtime::EventKind::ExtensionResponse;
  event.cmd = std::string(protocol::Command::ReceiveGift);
  event.params = params;
  session_->OnExtensionResponse(event);
  // Ten more seconds. The untimed request is still waiting after them because the limit for such
  // requests is 60 seconds, far beyond this test.
  Frames(600);
  EXPECT_EQ(ended_.size(), 1u);
  EXPECT_EQ(session_->PendingCount(), 1u) << "no time-out: still waiting";
  (void)untimed;
}

TEST_F(ServerSessionRequestsTest, ADroppedConnectionOrADisconnectEndsEveryWaitingRequestOnce) {
  Server server;
  server.SetExtensionScript([](const Server::Message&) { return std::vector<Server::Message>{}; });
  ASSERT_TRUE(ConnectTo(server));
  Ask("timed", 5000.0f);
  Ask("untimed");
  // Both requests must have reached the server before it drops the connection, so that the loss
  // meets requests already on their way.
  ASSERT_TRUE(Pump([&] { return server.requests().size() == 2; }));
  server.DropConnections("restart");
  ASSERT_TRUE(Pump([&] { return ended_.size() == 2; }));
  EXPECT_EQ(ended_[0].code, -102);
  EXPECT_EQ(ended_[1].code, -102);
  EXPECT_FALSE(session_->Connected());
  // Six seconds, so a timer left over from the 5000 ms request would have fired by now.
  Frames(360);  // past the first one's time-out
  EXPECT_EQ(ended_.size(), 2u);

  // Connected again, then closed by the game.
  ASSERT_TRUE(ConnectTo(server));
  Ask("again", 200.0f);
  // Here the request ends within the call: the count is checked at once, with no frame in between.
  session_->Disconnect();
  ASSERT_EQ(ended_.size(), 3u);
  EXPECT_EQ(ended_[2].code, -102);
  EXPECT_FALSE(session_->HasClient());
  // One second, past the 200 ms of the request that was just cancelled.
  Frames(60);
  EXPECT_EQ(ended_.size(), 3u);
  // No client: nothing sent, nothing to end.
  EXPECT_EQ(Ask("offline"), -1);
  Frames(30);
  EXPECT_EQ(ended_.size(), 3u);
}

// Destroying the session runs the waiting callback before reset returns. The callback writes to
// ended_, so whatever a callback captures must outlive the session.
TEST_F(ServerSessionRequestsTest, TheSessionGoingAwayEndsItsWaitingRequestsOnce) {
  Server server;
  server.SetExtensionScript([](const Server::Message&) { return std::vector<Server::Message>{}; });
  ASSERT_TRUE(ConnectTo(server));
  Ask("left", 100.0f);
  session_.reset();
  ASSERT_EQ(ended_.size(), 1u);
  EXPECT_EQ(ended_[0].code, -102);
  // Half a second, past the 100 ms time-out: its timer must be gone with the session and must not
  // call back into it.
  Frames(30);
  EXPECT_EQ(ended_.size(), 1u);
}

// What the client delivers: an answer without a body to a command that has none is a plain
// success with no error; an answer whose body does not decode still ends its request once, with
// no payload; pushes and unknown commands end nothing.
TEST_F(ServerSessionRequestsTest, BodilessAndUndecodableAnswersEndTheirRequestOnceAndPushesNothing) {
  Server server;
  server.SetExtensionScript([](const Server::Message&) { return std::vector<Server::Message>{}; });
  ASSERT_TRUE(ConnectTo(server));
  std::vector<RequestResult> results;
  // Copies each result, since the checks come after the callback has returned.
  auto keep = [&](const RequestResult& result) { results.push_back(result); };
  protocol::SetVar var;
  var.set_key("k");
  const std::int32_t plain = session_->SendRequest(protocol::Command::SetPlayerVar, var, keep);
  protocol::Str gift;
  const std::int32_t broken = session_->SendRequest(protocol::Command::ReceiveGift, gift, keep);
  // Plays an incoming message in one of three shapes: with or without an id, and with or without a
  // body that does not decode. The status is 0 in each, so nothing fails because of an error code.
  auto deliver = [&](std::string_view command, std::optional<std::int32_t> id, bool garbage) {
    auto params = engine::realtime::ParamObject::New();
    if (id) params->PutInt(RequestEntries::kRequestId, *id);
    params->PutInt(RequestEntries::kStatus, 0);
    if (garbage) {
      params->PutByteArray(RequestEntries::kData,
                           std::make_shared<engine::realtime::ByteArray>(std::vector<std::uint8_t>{0xff, 0xff, 0xff}));
    }
    engine::realtime::RealtimeEvent event;
    event.kind = engine::realtime::EventKind::ExtensionResponse;
    event.cmd = std::string(command);
    event.params = params;
    session_->OnExtensionResponse(event);
  };
  // Cleared so that the count below covers the bodiless answer alone.
  log().Clear();
  deliver(protocol::Command::SetPlayerVar, plain, false);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].IsOk());
  EXPECT_EQ(results[0].GetPayloadObject(), nullptr);
  EXPECT_EQ(log().Count(engine::LogType::Error), 0u);

  deliver(protocol::Command::ReceiveGift, std::nullopt, false);  // a push
  // The id is that of a waiting request, but the command is unknown, so the message is dropped and
  // the request goes on waiting. The next answer proves it.
  deliver("NoSuchCommand", broken, false);
  EXPECT_EQ(results.size(), 1u);
  // A body that cannot be read must not leave the request waiting: the callback runs with the
  // right id and a null payload.
  deliver(protocol::Command::ReceiveGift, broken, true);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[1].GetRequestId(), broken);
  EXPECT_EQ(results[1].GetPayload<protocol::ReceiveGiftResponse>(), nullptr);
  // The request is already gone from the table, so a second answer to it adds no result.
  deliver(protocol::Command::ReceiveGift, broken, false);
  EXPECT_EQ(results.size(), 2u);
  EXPECT_EQ(session_->PendingCount(), 0u);
}

}  // namespace
}  // namespace riposte
