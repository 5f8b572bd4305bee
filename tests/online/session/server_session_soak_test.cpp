// Many seeded runs of requests of every kind, with and without time-outs, against a server that
// answers, refuses, drops, repeats, delays and loses its connections: every request ends exactly
// once with 0, the server's code, -100 or -102; nothing is applied twice; the waiting table stays
// within its bound; every run ends within its frames.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "online/session/server_session.h"
#include "online/session/session_names.h"
#include "protocol/command_table.h"
#include "protocol/protocol_request.h"
#include "protocol/protocol_serializer.h"
#include "support/engine_fixture.h"
#include "support/realtime_test_server.h"

namespace riposte {
namespace {

using engine::realtime::ParamObject;
using protocol::RequestEntries;
using Server = testing::RealtimeTestServer;

constexpr std::string_view kCommands[] = {protocol::Command::Ping,        protocol::Command::GetPlayer,
                                          protocol::Command::SetPlayerVar, protocol::Command::GetPlayerVar,
                                          protocol::Command::ReceiveGift,  protocol::Command::RefreshGems,
                                          protocol::Command::SetTutorial,  protocol::Command::GetShortPlayers};
constexpr float kTimeouts[] = {0.0f, 50.0f, 200.0f, 1000.0f, 10000.0f};
constexpr std::int32_t kServerCodes[] = {1, 10005};

// What the server does with one request, drawn from the run's generator on the server thread.
class FaultyScript {
 public:
  explicit FaultyScript(unsigned seed) : random_(seed) {}

  std::vector<Server::Message> operator()(const Server::Message& request) {
    std::lock_guard lock(mutex_);
    std::vector<Server::Message> out;
    const int roll = Roll(100);
    if (roll < 40) {
      out.push_back(Answer(request, 0));
    } else if (roll < 55) {
      out.push_back(Answer(request, kServerCodes[Roll(2)]));
    } else if (roll < 65) {
      // dropped
    } else if (roll < 80) {
      out.push_back(Answer(request, 0));
      out.push_back(Answer(request, 0));
    } else {
      held_.push_back(request);  // answered later, perhaps after its time-out
    }
    if (!held_.empty() && Roll(3) == 0) {
      out.push_back(Answer(held_.front(), 0));
      held_.erase(held_.begin());
    }
    return out;
  }

 private:
  int Roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  static Server::Message Answer(const Server::Message& request, std::int32_t status) {
    auto answer = ParamObject::New();
    answer->PutInt(RequestEntries::kRequestId, request.params->GetInt(RequestEntries::kRequestId));
    answer->PutInt(RequestEntries::kStatus, status);
    const protocol::MessageDescriptor* type = protocol::CommandTypeRegistry::GetResponseType(request.command);
    if (type != nullptr && type != &protocol::CommandTypeRegistry::NoBodyType()) {
      answer->PutByteArray(RequestEntries::kData, std::make_shared<engine::realtime::ByteArray>(
                                                      protocol::ProtocolSerializer::Serialize(*type->New())));
    }
    return {request.command, answer};
  }

  std::mutex mutex_;
  std::mt19937 random_;
  std::vector<Server::Message> held_;
};

class ServerSessionSoakTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    protocol::CommandTypeRegistry::RegisterAll();
    Frame();
  }
};

TEST_F(ServerSessionSoakTest, EveryRequestEndsOnceWhateverTheServerDoes) {
  constexpr int kSeeds = 16;
  constexpr int kFrames = 240;
  const std::set<std::int32_t> allowed = {0, 1, 10005, -100, -102};
  for (unsigned seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE(seed);
    Server server;
    auto script = std::make_shared<FaultyScript>(seed);
    server.SetExtensionScript([script](const Server::Message& m) { return (*script)(m); });
    auto session = std::make_shared<ServerSession>();
    std::mt19937 random(seed * 7919u);
    auto roll = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };

    std::map<std::int32_t, int> calls;     // request id → callbacks run
    std::map<std::int32_t, int> applied;   // request id → bodies taken
    std::vector<std::int32_t> badCodes;
    int sent = 0;
    int pushes = 0;
    std::size_t mostWaiting = 0;
    session->PushHandlers().Add(protocol::Command::Kicked, [&](const RequestResult& r) {
      EXPECT_EQ(r.GetRequestId(), -1);
      ++pushes;
    });

    auto connect = [&] {
      session->Connect(server.Settings());
      for (int i = 0; i < 400 && !session->Connected(); ++i) {
        session->WaitForEvents(std::chrono::milliseconds(5));
        Frame();
      }
      return session->Connected();
    };
    ASSERT_TRUE(connect());
    int pushed = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
      const int requests = roll(4);
      for (int r = 0; r < requests; ++r) {
        const std::string_view command = kCommands[roll(std::size(kCommands))];
        std::shared_ptr<protocol::Message> message =
            protocol::CommandTypeRegistry::GetRequestType(command)->New();
        // The id is known only once SendRequest returns; the callback finds it in its result
        // (-102 results carry -1, so the state carries the id too).
        auto id = std::make_shared<std::int32_t>(-1);
        const std::int32_t got = session->SendRequest(
            command, *message,
            [&, id](const RequestResult& result) {
              ++calls[*id];
              if (!allowed.contains(result.GetCode())) badCodes.push_back(result.GetCode());
              if (result.GetCode() != -102) EXPECT_EQ(result.GetRequestId(), *id);
              if (result.IsOk() && result.GetBody()) ++applied[*id];
            },
            {}, kTimeouts[roll(std::size(kTimeouts))]);
        *id = got;
        if (got != -1) {
          ++sent;
          calls.try_emplace(got, 0);
        }
      }
      if (roll(60) == 0) {
        server.Push({std::string(protocol::Command::Kicked), ParamObject::New()});
        ++pushed;
      }
      mostWaiting = std::max(mostWaiting, session->PendingCount());
      if (roll(80) == 0) {
        server.DropConnections("soak");
      } else if (!session->Connected() && !session->IsConnecting()) {
        connect();
      }
      // Now and then the answers get a moment to arrive; in between, frames outrun the server.
      if (frame % 4 == 0) session->WaitForEvents(std::chrono::milliseconds(1));
      Frame();
    }
    // The end: whatever still waits ends now, once.
    session->Disconnect();
    EXPECT_EQ(session->PendingCount(), 0u);
    Frames(5);
    EXPECT_GT(sent, 0);
    EXPECT_TRUE(badCodes.empty());
    EXPECT_LE(mostWaiting, names::session::kMaxPendingRequests);
    EXPECT_LE(pushes, pushed);
    for (const auto& [id, count] : calls) {
      EXPECT_EQ(count, 1) << "request " << id;
      EXPECT_LE(applied[id], 1) << "request " << id;
    }
    EXPECT_EQ(static_cast<int>(calls.size()), sent);
  }
}

}  // namespace
}  // namespace riposte
