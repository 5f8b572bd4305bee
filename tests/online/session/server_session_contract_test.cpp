// The session's promises to its callers: every request ends once, a connection's end reaches the
// requests before anyone hears of it, answers are matched once, pushes reach their handlers, the
// login error text gives its code, and the waiting table stays bounded.
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/features/platform_identity.h"
#include "online/online_hosts.h"
#include "online/session/server_session.h"
#include "online/session/session_names.h"
#include "protocol/command_table.h"
#include "protocol/protocol_request.h"
#include "protocol/protocol_serializer.h"
#include "protocol/session_messages.h"
#include "protocol/store_messages.h"
#include "support/engine_fixture.h"
#include "support/platform_identity_fake.h"
#include "support/realtime_test_server.h"
#include "support/session_host_fake.h"

namespace riposte {
namespace {

using engine::realtime::EventKind;
using engine::realtime::ParamObject;
using engine::realtime::RealtimeEvent;
using protocol::RequestEntries;
using Server = testing::RealtimeTestServer;

// Stands for an object that owns callbacks: its address is the key by which the session or the
// push registry later drops them, and codes shows what still reached it.
struct Owner {
  std::vector<std::int32_t> codes;
  void OnResult(const RequestResult& result) { codes.push_back(result.GetCode()); }
};

// A real session talks to a loopback server that accepts requests but by default answers none, so
// a request stays waiting until the test delivers an answer, lets time pass or ends the
// connection. Results from Ask gather in ended_, and the fake host records what the session
// reports. Time moves by frames of a sixtieth of a second, which is why waits are written as frame
// counts.
class ServerSessionContractTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    protocol::CommandTypeRegistry::RegisterAll();
    Frame();
    host_ = std::make_shared<testing::RecordingSessionHost>();
    OnlineHosts::Modify([&](OnlineHosts& hosts) { hosts.session = host_; });
    session_ = std::make_shared<ServerSession>();
    server_.SetExtensionScript([](const Server::Message&) { return std::vector<Server::Message>{}; });
  }
  void TearDown() override {
    // The session goes first: its end runs the callbacks of requests still waiting, and those
    // write to ended_. That member is declared after session_ and would be destroyed before it if
    // the session were left to the fixture's destructor.
    session_.reset();
    // One test stops the game clock; it is set running again here for the tests that follow.
    engine::Time::set_timeScale(1.0f);
    OnlineHosts::Modify([&](OnlineHosts& hosts) { hosts.session = nullptr; });
    EngineTest::TearDown();
  }

  // Alternates a wait of up to 5 ms for network events with one frame, for at most 400 rounds. The
  // condition is checked once more at the end so that the last frame counts too.
  bool Pump(const std::function<bool()>& done) {
    for (int i = 0; i < 400 && !done(); ++i) {
      session_->WaitForEvents(std::chrono::milliseconds(5));
      Frame();
    }
    return done();
  }
  // A failed ASSERT leaves this helper and not the test calling it, so callers wrap it in
  // ASSERT_NO_FATAL_FAILURE to stop as well.
  void Connect() {
    session_->Connect(server_.Settings());
    ASSERT_TRUE(Pump([&] { return session_->Connected(); }));
  }
  // A time-out of 0 means that the request sets none of its own. The returned id is positive, or
  // -1 when the request was not taken, in which case the callback does not run.
  std::int32_t Ask(float timeoutMs = 0.0f, const std::string& text = "gift") {
    protocol::Str gift;
    gift.set_value(text);
    return session_->SendRequest(
        protocol::Command::ReceiveGift, gift,
        [this](const RequestResult& result) { ended_.push_back({result.GetRequestId(), result.GetCode()}); }, {},
        timeoutMs);
  }
  // Hands an answer to the session as if the client had received it, without the network. The
  // session handles it within the call, so tests can check the outcome on the next line.
  void Deliver(std::string_view command, std::optional<std::int32_t> id, std::int32_t status = 0,
               const protocol::Message* body = nullptr) {
    auto params = ParamObject::New();
    // Leaving the entry out is what makes a push. An id of -1 written here is still an answer, as
    // the matching test shows.
    if (id) params->PutInt(RequestEntries::kRequestId, *id);
    params->PutInt(RequestEntries::kStatus, status);
    if (body) {
      params->PutByteArray(RequestEntries::kData, std::make_shared<engine::realtime::ByteArray>(
                                                      protocol::ProtocolSerializer::Serialize(*body)));
    }
    RealtimeEvent event;
    event.kind = EventKind::ExtensionResponse;
    event.cmd = std::string(command);
    event.params = params;
    session_->OnExtensionResponse(event);
  }
  // Matches on the id, so cancelled requests, recorded under -1, are not found here; the tests of
  // a connection's end look at ended_ itself.
  int EndedCount(std::int32_t id) const {
    int n = 0;
    for (const auto& [i, code] : ended_) n += i == id ? 1 : 0;
    return n;
  }

  Server server_;
  std::shared_ptr<testing::RecordingSessionHost> host_;
  std::shared_ptr<ServerSession> session_;
  std::vector<std::pair<std::int32_t, std::int32_t>> ended_;  // (id, code); -102 carries id -1
};

TEST_F(ServerSessionContractTest, ALoginErrorTextGivesItsCodeAndAPhrase) {
  const std::string longPhrase(5000, 'p');
  struct Case {
    std::string text;
    std::int32_t code;
    std::string message;
  };
  const std::string fixed(names::session::kLoginErrorWithoutCode);
  // The text is split at underscores into a code and a phrase, and anything after a second
  // underscore is dropped: "203_bad_extra" gives 203 and "bad". No underscore, a first part that
  // is no number, or one too large for 32 bits such as 99999999999 gives -101 with the fixed
  // message. Of the long text the four characters "204_" and 1020 of the phrase are kept, 1024 in
  // all.
  const Case cases[] = {
      {"203_x", 203, "Login refused (203): x"},
      {"", -101, fixed},
      {"no underscore", -101, fixed},
      {"203_bad_extra", 203, "Login refused (203): bad"},
      {"x_y", -101, fixed},
      {"99999999999_y", -101, fixed},
      {"204_" + longPhrase, 204, "Login refused (204): " + longPhrase.substr(0, 1020)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20));
    const RequestResult result = ServerSession::MakeLoginError(c.text);
    EXPECT_EQ(result.GetCode(), c.code);
    EXPECT_EQ(result.GetMessage().value_or(""), c.message);
    // A login error answers no numbered request, hence -1 and a command name of its own.
    EXPECT_EQ(result.GetRequestId(), -1);
    EXPECT_EQ(result.GetCommand(), "LoginFailed");
  }
}

TEST_F(ServerSessionContractTest, TheLoginGoesToTheZoneAndARefusalRaisesLoginFailed) {
  // The script refuses either way, but a wrong zone gives code 1, so the 203 expected below also
  // proves that the right zone was sent.
  server_.SetLoginScript([](const Server::Login& login) -> std::optional<std::string> {
    if (login.zone != names::session::kZone) return "1_wrong zone";
    return "203_unknown user";
  });
  std::vector<RequestResult> failed;
  session_->SessionEvents().AddListener(
      static_cast<std::int32_t>(SessionEvent::LoginFailed),
      SessionEventMap::Listener(this, [&](SessionEventRecord& e) {
        // The event's data holds the whole result. Copying it out lets the test read it after the
        // event is over, and any_cast throws if the data is of another type.
        failed.push_back(std::any_cast<RequestResult>(e.Data()));
      }));
  EXPECT_FALSE(session_->Login()) << "no client yet";
  ASSERT_NO_FATAL_FAILURE(Connect());
  // The token is there once connected, and the server must see the same one in the login below.
  EXPECT_FALSE(session_->GetSessionToken().empty());
  ASSERT_TRUE(session_->Login());
  ASSERT_TRUE(Pump([&] { return !failed.empty(); }));
  EXPECT_EQ(failed[0].GetCode(), 203);
  EXPECT_EQ(failed[0].GetMessage().value_or(""), "Login refused (203): unknown user");
  EXPECT_FALSE(session_->IsLoggedIn());
  ASSERT_EQ(server_.logins().size(), 1u);
  EXPECT_EQ(server_.logins()[0].token, session_->GetSessionToken());
}

// The login carries the platform's identity data as its second credential only while a player
// is signed in to the platform.
TEST_F(ServerSessionContractTest, TheLoginCarriesThePlatformsIdentityWhileSignedIn) {
  // Every login is refused, as this test looks only at what was sent.
  server_.SetLoginScript([](const Server::Login&) -> std::optional<std::string> { return "203_unknown user"; });
  auto identity = std::make_shared<testing::RecordingGameService>();
  for (const bool signedIn : {true, false}) {
    SCOPED_TRACE(signedIn);
    identity->signedIn = signedIn;
    // The identity is installed before the session is made, and each round gets a new session, so
    // nothing carries over from the signed-in round to the other.
    PlatformIdentity::Install(identity);
    session_ = std::make_shared<ServerSession>();
    // The server lives through both rounds and keeps its logins, so a new one shows as growth over
    // this count.
    const std::size_t before = server_.logins().size();
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_TRUE(session_->Login());
    ASSERT_TRUE(Pump([&] { return server_.logins().size() > before; }));
    const auto params = server_.logins().back().params;
    ASSERT_TRUE(params);
    // The login request travels serialized in the data entry, so it is decoded here to look at its
    // fields.
    const auto data = params->GetByteArray(RequestEntries::kData);
    ASSERT_TRUE(data);
    const auto login = protocol::ProtocolSerializer::Deserialize<protocol::LoginRequest>(data->bytes());
    const auto& secondary = login->get_secondary_auth_token();
    // Being signed out leaves the field null rather than sending an empty credential.
    ASSERT_EQ(secondary != nullptr, signedIn);
    if (secondary) {
      EXPECT_EQ(secondary->get_type(), protocol::AuthType::GAME_CENTER);
      EXPECT_EQ(secondary->get_data().value_or(""), "login-id");
    }
    session_.reset();
  }
  // Removed so that later tests do not log in with this identity.
  PlatformIdentity::Install(nullptr);
}

TEST_F(ServerSessionContractTest, AConnectionsEndReachesItsRequestsBeforeItsEvent) {
  struct Case {
    const char* name;
    std::function<void()> end;
  };
  // The same promise is checked for both ways a connection ends: dropped by the server, or closed
  // by the caller.
  const Case cases[] = {
      {"loss", [this] { server_.DropConnections("restart"); }},
      {"disconnect", [this] { session_->Disconnect(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ended_.clear();
    ASSERT_NO_FATAL_FAILURE(Connect());
    // One request with a time-out and one without, since both must end with the connection.
    Ask(5000.0f);
    Ask();
    std::vector<std::size_t> seenAtLoss;
    // Notes what a listener finds at the moment of the event: how many requests still wait and how
    // many have ended. The pair {0, 2} means that both callbacks had run before the event was
    // raised.
    SessionEventMap::Listener listener(this, [&](SessionEventRecord&) {
      seenAtLoss.push_back(session_->PendingCount());
      seenAtLoss.push_back(ended_.size());
    });
    session_->SessionEvents().AddListener(static_cast<std::int32_t>(SessionEvent::ConnectionLost), listener);
    c.end();
    ASSERT_TRUE(Pump([&] { return ended_.size() == 2; }));
    EXPECT_EQ(ended_[0].second, -102);
    EXPECT_EQ(ended_[1].second, -102);
    if (std::string(c.name) == "loss") EXPECT_EQ(seenAtLoss, (std::vector<std::size_t>{0, 2}));
    // 360 frames are 6 seconds, more than the 5000 ms asked for. A timer left behind by the ended
    // request would add a third result here.
    Frames(360);  // past the first one's time-out
    EXPECT_EQ(ended_.size(), 2u);
    // The listener writes to a vector that lives for one round, so it must be gone before the
    // next. It was kept in a variable so that the same listener can be named for removal.
    session_->SessionEvents().RemoveListener(static_cast<std::int32_t>(SessionEvent::ConnectionLost), listener);
    session_->Disconnect();
  }
}

TEST_F(ServerSessionContractTest, TheWatchdogEndsTheAttemptAfterItsRequests) {
  // The server leaves the handshake unanswered, so the attempt can end only by its watchdog.
  server_.SetHandshakeSilent(true);
  session_->Connect(server_.Settings());
  Ask(0.0f);  // sent while connecting: the kit drops it, the request still waits
  std::vector<std::size_t> atEnd;
  // Recorded inside the callback, because the order is the point: by then no request may be
  // waiting and the one result must have arrived.
  session_->AttemptEnded().Add(engine::Delegate<void(AttemptEnd)>(this, [&](AttemptEnd end) {
    EXPECT_EQ(end, AttemptEnd::TimedOut);
    atEnd.push_back(session_->PendingCount());
    atEnd.push_back(ended_.size());
  }));
  // 301 frames are just over the watchdog's 5 seconds.
  Frames(301);
  EXPECT_EQ(atEnd, (std::vector<std::size_t>{0, 1}));
  ASSERT_EQ(ended_.size(), 1u);
  EXPECT_EQ(ended_[0].second, -102);
  EXPECT_EQ(host_->journal, (std::vector<std::pair<int, int>>{{0, 0}}));
}

TEST_F(ServerSessionContractTest, ConnectingAgainWhileConnectedKeepsTheConnectionPastTheWatchdog) {
  ASSERT_NO_FATAL_FAILURE(Connect());
  const std::int32_t id = Ask();
  // A second call on a live connection neither replaces it nor starts a watchdog. One started here
  // would find no new connection coming and end the good one, along with its waiting request.
  session_->Connect(server_.Settings());
  EXPECT_FALSE(session_->HasWatchdog());
  Frames(400);  // past a watchdog's five seconds
  EXPECT_TRUE(session_->Connected());
  EXPECT_TRUE(session_->IsClientConnected());
  EXPECT_TRUE(host_->journal.empty());
  EXPECT_EQ(EndedCount(id), 0) << "the kept connection's request still waits";
}

TEST_F(ServerSessionContractTest, AnswersMatchOnceAndAPushHasNoIdEntry) {
  ASSERT_NO_FATAL_FAILURE(Connect());
  std::vector<std::int32_t> pushIds;
  // The handler is for the same command as the request, so only the id entry can tell an answer
  // from a push.
  session_->PushHandlers().Add(protocol::Command::ReceiveGift,
                               [&](const RequestResult& r) { pushIds.push_back(r.GetRequestId()); });
  const std::int32_t id = Ask(1000.0f);
  protocol::ReceiveGiftResponse body;
  Deliver(protocol::Command::ReceiveGift, id, 0, &body);
  // The first answer took the request out of the waiting table, so this one finds nothing to end.
  // It must not fall through to the push handler either.
  Deliver(protocol::Command::ReceiveGift, id, 0, &body);  // a duplicate
  Deliver(protocol::Command::ReceiveGift, -1, 0, &body);  // an answer to no request
  EXPECT_EQ(EndedCount(id), 1);
  EXPECT_TRUE(pushIds.empty());
  Deliver(protocol::Command::ReceiveGift, std::nullopt, 0, &body);
  // A push has no id of its own; its handler reads -1.
  EXPECT_EQ(pushIds, std::vector<std::int32_t>{-1});
  // 120 frames are 2 seconds, twice the time-out asked for.
  Frames(120);  // past its time-out: the answer stopped it
  EXPECT_EQ(ended_.size(), 1u);
}

TEST_F(ServerSessionContractTest, TimeOutsCountRealFrameTimeAndEvenUntimedRequestsEnd) {
  ASSERT_NO_FATAL_FAILURE(Connect());
  int timedOutEvents = 0;
  session_->SessionEvents().AddListener(static_cast<std::int32_t>(SessionEvent::RequestTimedOut),
                                        SessionEventMap::Listener(this, [&](SessionEventRecord&) { ++timedOutEvents; }));
  // With the scale at 0 the game clock stands still, so a time-out measured on it would not come.
  engine::Time::set_timeScale(0.0f);
  const std::int32_t timed = Ask(10000.0f);
  const std::int32_t untimed = Ask();
  // 590 frames are 9.83 seconds, just short of the 10 asked for; 14 more make 10.07.
  Frames(590);
  EXPECT_TRUE(ended_.empty());
  Frames(14);  // 10 s of frames, the game standing still
  ASSERT_EQ(ended_.size(), 1u);
  // Unlike a cancelled request, one that timed out keeps its id in the result.
  EXPECT_EQ(ended_[0], std::make_pair(timed, -100));
  EXPECT_EQ(timedOutEvents, 1);
  // The host is told the name of the command, once, and the session event is raised once too.
  EXPECT_EQ(host_->timeouts, std::vector<std::string>{"ReceiveGift"});
  // Its answer after all: dropped.
  protocol::ReceiveGiftResponse body;
  Deliver(protocol::Command::ReceiveGift, timed, 0, &body);
  EXPECT_EQ(EndedCount(timed), 1);

  // Brings the total to 3590 frames, 59.83 seconds after the untimed request was sent. The 15 that
  // follow make 60.08, past the limit that holds for requests without a time-out of their own.
  Frames(3590 - 604);
  EXPECT_EQ(EndedCount(untimed), 0);
  Frames(15);  // 60 s: the longest wait
  EXPECT_EQ(EndedCount(untimed), 1);
  EXPECT_EQ(ended_.back().second, -100);
  EXPECT_EQ(session_->PendingCount(), 0u);
}

TEST_F(ServerSessionContractTest, TheWaitingTableIsBounded) {
  ASSERT_NO_FATAL_FAILURE(Connect());
  std::vector<std::int32_t> ids;
  // Fills the table exactly: the server answers none of these and no frame passes, so all of them
  // still wait.
  for (std::size_t i = 0; i < names::session::kMaxPendingRequests; ++i) ids.push_back(Ask());
  for (std::int32_t id : ids) ASSERT_GT(id, 0);
  log().Clear();
  // The refusal shows as -1 and one error line, and leaves the waiting requests as they are.
  EXPECT_EQ(Ask(), -1);
  EXPECT_EQ(log().Count(engine::LogType::Error), 1u);
  EXPECT_EQ(session_->PendingCount(), names::session::kMaxPendingRequests);
  protocol::ReceiveGiftResponse body;
  // One answer frees one place, and the next request is taken again.
  Deliver(protocol::Command::ReceiveGift, ids[0], 0, &body);
  EXPECT_GT(Ask(), 0);
  EXPECT_EQ(ended_.size(), 1u) << "the refused request's callback never ran";
}

TEST_F(ServerSessionContractTest, ForgettingAnOwnersCallbacksDropsItsRequestsAndTheirTimeOuts) {
  ASSERT_NO_FATAL_FAILURE(Connect());
  Owner a;
  Owner b;
  protocol::Str gift;
  const std::int32_t onlyA = session_->SendRequest(protocol::Command::ReceiveGift, gift,
                                                   ResultListener::Of(&a, &Owner::OnResult), {}, 500.0f);
  const std::int32_t onlyB = session_->SendRequest(protocol::Command::ReceiveGift, gift,
                                                   ResultListener::Of(&b, &Owner::OnResult), {}, 500.0f);
  ASSERT_GT(onlyA, 0);
  // The whole request goes, not just its callback: the count falls to 1 at once, and the other
  // owner's request is untouched.
  session_->ForgetCallbacks(&a);
  EXPECT_EQ(session_->PendingCount(), 1u);
  // 60 frames are a second, past both time-outs of 500 ms. Only the remaining owner hears of one.
  Frames(60);
  EXPECT_TRUE(a.codes.empty());
  EXPECT_EQ(b.codes, std::vector<std::int32_t>{-100});
  (void)onlyB;
}

TEST_F(ServerSessionContractTest, PushesReachTheirHandlersInOrderUntilRemoved) {
  ASSERT_NO_FATAL_FAILURE(Connect());
  std::vector<std::string> calls;
  Owner owner;
  PushRegistry& pushes = session_->PushHandlers();
  // A handler without an owner that throws. The session has to catch this, or the handler
  // registered after it would miss the push and the exception would reach the caller. It is kept
  // in a variable because removal needs the same handler again.
  const PushRegistry::Handler first(static_cast<const void*>(nullptr), [&](const RequestResult&) {
    calls.push_back("first");
    throw std::runtime_error("a faulty handler");
  });
  pushes.Add(protocol::Command::Kicked, first);
  pushes.AddHandler(protocol::Command::Kicked, PushRegistry::Handler(&owner, [&](const RequestResult& r) {
                      calls.push_back("owned " + std::to_string(r.GetCode()));
                    }));
  pushes.Add(protocol::Command::RestartNotice, PushRegistry::Handler(&owner, [&](const RequestResult&) {
               calls.push_back("notice");
             }));
  protocol::KickEvent kick;
  Deliver(protocol::Command::Kicked, std::nullopt, 0, &kick);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "owned 0"}));

  calls.clear();
  // Takes out this handler alone; the owned one for the same command stays.
  pushes.RemoveHandler(protocol::Command::Kicked, first);
  // Removing from a command that has no handlers changes nothing.
  pushes.Remove("NoSuchCommand", first);
  Deliver(protocol::Command::Kicked, std::nullopt, 0, &kick);
  EXPECT_EQ(calls, std::vector<std::string>{"owned 0"});

  calls.clear();
  // One call clears the owner's handlers for both commands, so neither push below is heard.
  pushes.RemoveHandlersOf(&owner);
  Deliver(protocol::Command::Kicked, std::nullopt, 0, &kick);
  Deliver(protocol::Command::RestartNotice, std::nullopt, 0, &kick);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(pushes.HandlerCount(protocol::Command::Kicked), 0u);
}

TEST_F(ServerSessionContractTest, TheTrafficLogHidesWhoLogsInAndChecksRequestTypes) {
  auto login = std::make_shared<protocol::LoginRequest>();
  login->set_primary_auth_token(protocol::ProtocolRequest::CreateDeviceAuthToken("user-4711", "digest-0815"));
  // The dump keeps the name of the field, so a reader sees that a credential was sent, but neither
  // the user nor the digest in it.
  const std::string dump = ServerSession::DumpForLog(*login);
  EXPECT_EQ(dump.find("user-4711"), std::string::npos);
  EXPECT_EQ(dump.find("digest-0815"), std::string::npos);
  EXPECT_NE(dump.find("primary_auth_token"), std::string::npos);

  ASSERT_NO_FATAL_FAILURE(Connect());
  EXPECT_FALSE(session_->IsLoggingEnabled());
  protocol::Int32 wrong;
  // The request type is compared with the command table only while the traffic log is on. The same
  // message is sent here and refused with -1 below.
  EXPECT_GT(session_->SendRequest(protocol::Command::ReceiveGift, wrong, ResultHandler()), 0)
      << "unchecked while the log is off";
  session_->SetLoggingEnabled(true);
  EXPECT_EQ(session_->SendRequest(protocol::Command::ReceiveGift, wrong, ResultHandler()), -1);
  protocol::BuyPackRequest registered;
  EXPECT_GT(session_->SendRequest(protocol::Command::ReceiveGift, registered, ResultHandler()), 0);
}

}  // namespace
}  // namespace riposte
