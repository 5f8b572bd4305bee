// The server clock: it starts from the game clock, takes the server's time from each good ping
// answer and runs on by the frames' scaled game time; a failed answer (a time-out, a server
// code, an answer without the server's time) leaves it running from its old base; an answer
// after Stop is raised but moves nothing; the next ping follows the interval, and a return from
// the background pings at once.
#include "online/ping_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "core/startup/app_root.h"
#include "foundation/event_hub.h"
#include "online/server_time_scheduler.h"
#include "platform/engine/time.h"
#include "protocol/command_table.h"
#include "protocol/session_messages.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

constexpr std::int64_t kClock = 1800000000;       // s
constexpr std::int64_t kServer = 1900000000123;   // ms

class PingServiceTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    EventHub::Instance();
    Frame();
    ping_ = std::make_unique<PingService>([this](const protocol::Message&, ResultHandler answer, float timeoutMs) {
      sent_.push_back(std::move(answer));
      timeouts_.push_back(timeoutMs);
      return static_cast<std::int32_t>(sent_.size());
    });
    ping_->PingResult().Add(this, [this](bool ok) { raised_.push_back(ok); });
  }
  void TearDown() override {
    ping_.reset();
    EngineTest::TearDown();
  }

  // The answer to the last ping sent.
  void Answer(std::int32_t code, std::optional<std::int64_t> serverMs, bool withPayload = true) {
    ASSERT_FALSE(sent_.empty());
    std::shared_ptr<protocol::Message> payload;
    if (code == 0 && withPayload) {
      auto answer = std::make_shared<protocol::PingResponse>();
      if (serverMs) {
        auto time = std::make_shared<protocol::Timestamp>();
        time->set_value(*serverMs);
        answer->set_serverTimestamp(time);
      }
      payload = answer;
    }
    const RequestResult result(std::string(protocol::Command::Ping), payload, code, std::nullopt,
                               static_cast<std::int32_t>(sent_.size()), {});
    sent_.back()(result);
  }
  // Frames of game time, each of dt seconds.
  void Play(int frames, double dt) {
    for (int i = 0; i < frames; ++i) Frame(dt);
  }

  std::unique_ptr<PingService> ping_;
  std::vector<ResultHandler> sent_;
  std::vector<float> timeouts_;
  std::vector<bool> raised_;
};

TEST_F(PingServiceTest, BeforeAnyAnswerTheClockIsTheGameClockPlusGameTime) {
  ping_->Resync(kClock);
  EXPECT_EQ(ping_->ServerNow(), kClock * 1000);
  Play(10, 0.25);
  EXPECT_EQ(ping_->ServerNow(), kClock * 1000 + 2500);
  EXPECT_FALSE(ping_->IsRunning());
  EXPECT_TRUE(sent_.empty());
}

TEST_F(PingServiceTest, AnAnswerIsTheNewBaseAndGameTimeRunsOnFromIt) {
  ping_->Resync(kClock);
  ping_->Start();
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(timeouts_[0], PingService::kPingTimeoutMs);
  Play(3, 0.5);  // before the answer: counted from the game clock, then dropped by the answer
  Answer(0, kServer);
  Play(10, 0.25);
  EXPECT_EQ(ping_->ServerNow(), kServer + 2500);
  EXPECT_EQ(ping_->ServerNow() / 1000, (kServer + 2500) / 1000);
  EXPECT_EQ(raised_, std::vector<bool>{true});
}

TEST_F(PingServiceTest, AFailedAnswerLeavesTheClockRunningFromItsBase) {
  struct Case {
    const char* what;
    std::int32_t code;
    bool withTime;
    bool withPayload;
  } cases[] = {
      {"time-out", -100, false, false},
      {"server code", 1, false, false},
      {"OK without the server's time", 0, false, true},
      {"OK without a body", 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    raised_.clear();
    ping_->Resync(kClock);
    ping_->Start();
    Answer(0, kServer);
    Play(4, 0.25);
    ping_->SendPing();
    Answer(c.code, c.withTime ? std::optional<std::int64_t>(5) : std::nullopt, c.withPayload);
    Play(4, 0.25);
    EXPECT_EQ(ping_->ServerNow(), kServer + 2000);
    EXPECT_EQ(raised_, (std::vector<bool>{true, false}));
    EXPECT_TRUE(ping_->HasPendingPing()) << "the loop goes on after a failure";
  }
}

// Failed answers in a row are counted up to the settings' limit (4), where the count starts
// again; a good answer sets it back to 0, and an answer after Stop is not counted.
TEST_F(PingServiceTest, FailedAnswersInARowCountUpToTheLimitAndAGoodOneClearsThem) {
  ping_->Resync(kClock);
  ping_->Start();
  const auto fail = [&] {
    ping_->SendPing();
    Answer(-100, std::nullopt);
    return ping_->FailuresInARow();
  };
  EXPECT_EQ(ping_->FailuresInARow(), 0);
  EXPECT_EQ(fail(), 1);
  EXPECT_EQ(fail(), 2);
  ping_->SendPing();
  Answer(0, kServer);
  EXPECT_EQ(ping_->FailuresInARow(), 0) << "a good answer clears the run";
  std::vector<int> counts;
  for (int i = 0; i < 5; ++i) counts.push_back(fail());
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 0, 1})) << "the fourth in a row starts the count again";
  EXPECT_TRUE(ping_->HasPendingPing()) << "and the loop goes on";
  ping_->Stop();
  Answer(1, std::nullopt);
  EXPECT_EQ(ping_->FailuresInARow(), 1) << "after Stop nothing is counted";
}

TEST_F(PingServiceTest, AnAnswerAfterStopIsRaisedButMovesNothing) {
  ping_->Resync(kClock);
  ping_->Start();
  ping_->Stop();
  Answer(0, kServer);
  EXPECT_EQ(raised_, std::vector<bool>{true});
  EXPECT_EQ(ping_->ServerNow(), kClock * 1000);
  EXPECT_FALSE(ping_->HasPendingPing());
  EXPECT_FALSE(ping_->IsRunning());
}

TEST_F(PingServiceTest, TheNextPingFollowsTheIntervalInRealTimeAndAResumePingsAtOnce) {
  ping_->Resync(kClock);
  ping_->Start();
  Answer(0, kServer);
  ASSERT_TRUE(ping_->HasPendingPing());
  // The interval (5 s by default) in real time: frames of 0.1 s until the second ping, bounded.
  int frames = 0;
  while (sent_.size() < 2 && frames < 200) {
    Frame(0.1);
    ++frames;
  }
  ASSERT_EQ(sent_.size(), 2u);
  EXPECT_GE(frames, 49);
  EXPECT_LE(frames, 52);
  Answer(0, kServer + 5000);
  ASSERT_TRUE(ping_->HasPendingPing());
  AppRoot::OnPause().Invoke(true);  // going to the background sends nothing
  EXPECT_EQ(sent_.size(), 2u);
  AppRoot::OnPause().Invoke(false);
  EXPECT_EQ(sent_.size(), 3u);
  EXPECT_FALSE(ping_->HasPendingPing()) << "the scheduled ping was dropped";
}

TEST_F(PingServiceTest, AtTimeScaleZeroTheClockStands) {
  ping_->Resync(kClock);
  engine::Time::set_timeScale(0.0f);
  Play(60, 1.0 / 6.0);  // 10 s of real time
  engine::Time::set_timeScale(1.0f);
  EXPECT_EQ(ping_->ServerNow(), kClock * 1000);
}

TEST_F(PingServiceTest, TheSchedulerRunsWhatIsDueOnEveryPingAnswer) {
  ServerTimeScheduler scheduler([this] { return ping_->ServerNow(); });
  ping_->PingResult().Add(&scheduler, &ServerTimeScheduler::OnPingResult);
  std::vector<int> ran;
  ping_->Resync(kClock);
  ping_->Start();
  scheduler.Schedule(kServer + 1000, [&] { ran.push_back(2); });
  scheduler.Schedule(kServer, [&] { ran.push_back(1); });
  const int cancelled = scheduler.Schedule(kServer, [&] { ran.push_back(9); });
  EXPECT_TRUE(scheduler.Cancel(cancelled));
  EXPECT_FALSE(scheduler.Cancel(cancelled));
  Answer(0, kServer);
  // The beat comes with the answer, before its time becomes the clock's base.
  EXPECT_TRUE(ran.empty());
  ping_->SendPing();
  Answer(1, std::nullopt);  // a failed answer is a beat too; the clock is at the base now
  EXPECT_EQ(ran, std::vector<int>{1});
  Play(4, 0.25);
  ping_->SendPing();
  Answer(-100, std::nullopt);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(scheduler.size(), 0u);
  ping_->PingResult().Remove(&scheduler, &ServerTimeScheduler::OnPingResult);
}

}  // namespace
}  // namespace riposte
