/*
 * Drives a session's connect attempts frame by frame and checks that each attempt tested ends with
 * one reported outcome, whether by answer, loss, close or the five-second watchdog. The fixture
 * puts a recording host in the shared slot and collects every reported end, so a test can compare
 * the host journal, the ends and the disconnect count. Time passes only through frames of a
 * sixtieth of a second, so 300 frames make the five seconds.
 */
#include "online/session/server_session.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "online/online_hosts.h"
#include "support/engine_fixture.h"
#include "support/session_host_fake.h"

namespace riposte {
namespace {

// Disconnect still runs the real close after counting, so session state stays true; OnTimeout only
// records the id and does not call the base.
class CountingSession : public ServerSession {
 public:
  void Disconnect() override {
    ++disconnects;
    ServerSession::Disconnect();
  }
  void OnTimeout(int requestId) override { timedOut.push_back(requestId); }
  int disconnects = 0;
  std::vector<int> timedOut;
};

class ServerSessionTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Frame();  // the first frame's delta is the engine's own
    host_ = std::make_shared<testing::RecordingSessionHost>();
    OnlineHosts::Modify([&](OnlineHosts& hosts) { hosts.session = host_; });
    session_ = std::make_shared<CountingSession>();
    session_->AttemptEnded().Add(engine::Delegate<void(AttemptEnd)>(this, [this](AttemptEnd end) { ends_.push_back(end); }));
  }
  void TearDown() override {
    session_.reset();
    OnlineHosts::Modify([&](OnlineHosts& hosts) { hosts.session = nullptr; });
    EngineTest::TearDown();
  }
  std::shared_ptr<testing::RecordingSessionHost> host_;
  std::shared_ptr<CountingSession> session_;
  std::vector<AttemptEnd> ends_;
};

TEST_F(ServerSessionTest, AnAnswerWithinFiveSecondsCancelsTheWatchdog) {
  // The second pass connects again while the first pass's connection is still up; the single
  // expected end shows that this raises none of its own.
  for (bool success : {true, false}) {
    ends_.clear();
    session_->Connect();
    Frames(294);  // 4.9 s
    session_->OnConnectResult(success);
    EXPECT_EQ(ends_, std::vector<AttemptEnd>{success ? AttemptEnd::Connected : AttemptEnd::Refused});
    EXPECT_FALSE(session_->HasWatchdog());
    Frames(600);
    EXPECT_TRUE(host_->journal.empty());
    EXPECT_EQ(session_->disconnects, 0);
    EXPECT_EQ(session_->Connected(), success);
  }
}

TEST_F(ServerSessionTest, AfterFiveSecondsTheWatchdogEndsTheAttemptOnce) {
  session_->Connect();
  Frames(299);
  EXPECT_TRUE(session_->IsConnecting());
  EXPECT_TRUE(host_->journal.empty());
  Frame();  // 5 s
  EXPECT_EQ(host_->journal, (std::vector<std::pair<int, int>>{{0, 0}}));
  // The watchdog closes through the virtual Disconnect, yet the attempt is reported as TimedOut
  // alone, with no Closed beside it.
  EXPECT_EQ(session_->disconnects, 1);
  EXPECT_EQ(ends_, std::vector<AttemptEnd>{AttemptEnd::TimedOut});
  EXPECT_FALSE(session_->IsConnecting());
  // A late answer belongs to no attempt.
  session_->OnConnectResult(true);
  Frames(600);
  EXPECT_EQ(ends_, std::vector<AttemptEnd>{AttemptEnd::TimedOut});
  EXPECT_FALSE(session_->Connected());
  EXPECT_EQ(host_->journal.size(), 1u);
}

TEST_F(ServerSessionTest, ALossOrANewAttemptEndsTheOldWatchdogAndAGoneSessionIsLeftAlone) {
  session_->Connect();
  Frames(120);
  session_->OnConnectionLost();
  session_->OnConnectResult(true);  // after the loss: ignored
  EXPECT_EQ(ends_, std::vector<AttemptEnd>{AttemptEnd::Lost});

  session_->Connect();
  Frames(240);  // 4 s into the first
  session_->Connect();
  // 240 + 120 frames are 6 s since the first Connect but only 2 s since the second.
  Frames(120);  // 6 s after the first Connect: its watchdog is gone
  EXPECT_TRUE(host_->journal.empty());
  Frames(180);  // 5 s after the second
  EXPECT_EQ(host_->journal.size(), 1u);
  EXPECT_EQ(session_->disconnects, 1);
  // The game's own close of an open attempt, after a time-out: a close, not a second time-out.
  ends_.clear();
  session_->Connect();
  session_->Disconnect();
  EXPECT_EQ(ends_, std::vector<AttemptEnd>{AttemptEnd::Closed});

  // The session goes away during the wait: nothing more happens.
  session_->Connect();
  Frames(60);
  // Drops the fixture's reference 1 s into the wait; a watchdog that kept the session alive would
  // add a second journal entry within the next 600 frames.
  session_.reset();
  Frames(600);
  EXPECT_EQ(host_->journal.size(), 1u);
}

TEST_F(ServerSessionTest, ADisposedWatchdogDoesNothingMore) {
  // Stepped by hand, without Connect: the first MoveNext yields the wait and leaves Step at 1, and
  // Dispose sets it to -1, so the next call ends before the time-out work.
  ConnectWatchdog watchdog(session_);
  EXPECT_TRUE(watchdog.MoveNext());
  EXPECT_EQ(watchdog.Current().kind(), engine::Yield::Kind::Seconds);
  EXPECT_EQ(watchdog.Step(), 1);
  watchdog.Dispose();
  EXPECT_FALSE(watchdog.MoveNext());
  EXPECT_EQ(watchdog.Step(), -1);
  EXPECT_TRUE(host_->journal.empty());
  EXPECT_EQ(session_->disconnects, 0);
}

TEST_F(ServerSessionTest, ARequestTimeoutReachesOnlyALiveSession) {
  RequestTimeout timeout(session_, 42);
  timeout.Fire();
  EXPECT_EQ(session_->timedOut, std::vector<int>{42});
  session_.reset();
  // The record went with the session, so nothing is left to compare: the test passes if this call
  // simply returns.
  timeout.Fire();
}

}  // namespace
}  // namespace riposte
