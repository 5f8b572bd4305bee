/*
 * Exercises GetPayload and RemoveByTarget through small fakes that carry the members the two
 * templates work with, so neither a server nor a real request table is needed. The payload cases
 * vary three things: the type registered for the command, the type of the body and the type asked
 * for. The returned pointer and the number of logged errors tell the outcomes apart. The removal
 * case fills a table with requests and listeners, removes one target and checks which ids leave
 * the table.
 */
#include "generic/server_message.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "log_probe.h"
#include "platform/engine/event.h"
#include "protocol/messages.h"

namespace {

using riposte::ServerMessage;
using riposte::protocol::Command;
using riposte::protocol::Int32;
using riposte::protocol::Message;
using riposte::protocol::PingResponse;

struct FakeResult {
  std::string command;
  std::shared_ptr<Message> body;
  const std::string& GetCommand() const { return command; }
  const std::shared_ptr<Message>& GetBody() const { return body; }
};

class ServerMessageTest : public ::testing::Test {
 protected:
  // The payload cases rely on Ping having a registered answer type, so the command table is filled
  // before the test body runs.
  void SetUp() override { riposte::protocol::CommandTypeRegistry::RegisterAll(); }
};

// Ping's answer is registered as PingResponse ("A"); Int32 is an unrelated type ("B").
TEST_F(ServerMessageTest, PayloadChecks) {
  const std::string ping(Command::Ping);
  auto a = std::make_shared<PingResponse>();
  auto b = std::make_shared<Int32>();
  {
    // Each block makes its own probe, so the errors of one case are not counted in the next.
    riposte::testing::LogProbe probe;
    EXPECT_EQ(ServerMessage::GetPayload<PingResponse>(FakeResult{ping, a}), a);
    EXPECT_EQ(probe.Errors(), 0);
  }
  {
    riposte::testing::LogProbe probe;  // no body: none, and no check at all
    EXPECT_EQ(ServerMessage::GetPayload<Int32>(FakeResult{"NoSuchCommand", nullptr}), nullptr);
    EXPECT_EQ(probe.Errors(), 0);
  }
  {
    riposte::testing::LogProbe probe;  // registered A, body A, asked B
    EXPECT_EQ(ServerMessage::GetPayload<Int32>(FakeResult{ping, a}), nullptr);
    EXPECT_EQ(probe.Errors(), 1);
    // The log has to name the command, its registered type and the requested type, so that a
    // mismatch can be traced from the text alone.
    const std::string text = probe.Text();
    for (const char* part : {"Ping", "PingResponse", "Int32"}) {
      EXPECT_NE(text.find(part), std::string::npos) << part;
    }
  }
  {
    riposte::testing::LogProbe probe;  // registered A, body B, asked B: the body still comes
    EXPECT_EQ(ServerMessage::GetPayload<Int32>(FakeResult{ping, b}), b);
    EXPECT_EQ(probe.Errors(), 1);
  }
  {
    riposte::testing::LogProbe probe;  // unknown command: the table's log, then ours
    EXPECT_EQ(ServerMessage::GetPayload<Int32>(FakeResult{"NoSuchCommand", b}), b);
    EXPECT_EQ(probe.Errors(), 2);
  }
  // A missing result throws, unlike a missing body, which just gives null.
  EXPECT_THROW(ServerMessage::GetPayload<Int32>(std::shared_ptr<FakeResult>()),
               riposte::ArgumentNullError);
}

// A pending request whose callback is an event of answer handlers.
struct FakeRequest {
  engine::Event<const FakeResult&> callback;
  bool timerStopped = false;
  template <class T>
  bool RemoveCallbacksOf(const T* target) {
    // The result tells whether the request has become useless. It is also true for an event that
    // had no listener to begin with.
    callback.RemoveAll(target);
    return callback.empty();
  }
};
struct FakeTable {
  std::map<int, std::shared_ptr<FakeRequest>> requests;
  std::vector<int> removed;
  std::map<int, std::shared_ptr<FakeRequest>>& entries() { return requests; }
  bool Remove(int id, bool stopTimer) {
    auto it = requests.find(id);
    if (it == requests.end()) return false;
    // The flag is set before the erase, which may drop the last reference to the request.
    if (stopTimer) it->second->timerStopped = true;
    removed.push_back(id);
    requests.erase(it);
    return true;
  }
};

struct Window {
  void OnAnswer(const FakeResult&) {}
};

TEST(PendingRequestsTest, RemoveByTarget) {
  Window closing, other1, other2;
  FakeTable table;
  for (int id : {1, 2, 3, 4}) table.requests[id] = std::make_shared<FakeRequest>();
  table.requests[1]->callback.Add(&closing, &Window::OnAnswer);
  table.requests[2]->callback.Add(&closing, &Window::OnAnswer);
  table.requests[3]->callback.Add(&other1, &Window::OnAnswer);
  table.requests[3]->callback.Add(&closing, &Window::OnAnswer);
  table.requests[3]->callback.Add(&other2, &Window::OnAnswer);
  // Request 4 has no listener at all: removed whatever the target.
  auto first = table.requests[1];
  ServerMessage::RemoveByTarget(table, &closing);
  // Request 3 loses one of its three handlers and stays, because two other windows still wait for
  // the answer.
  EXPECT_EQ(table.removed, (std::vector<int>{1, 2, 4}));
  // The pointer held in first keeps the erased request alive, so its flag can still be read here.
  EXPECT_TRUE(first->timerStopped);
  ASSERT_EQ(table.requests.size(), 1u);
  EXPECT_EQ(table.requests[3]->callback.Count(), 2u);
}

}  // namespace
