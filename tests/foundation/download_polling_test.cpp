/*
 * Drives DownloadPolling::Run with a scripted download and checks when it begins, polls and
 * finishes. The routine calls Begin when started, then waits and polls through IsDone and
 * CheckStall until the download reports an end, and calls Finish once. The tests steer it by
 * changing the public flags of FakeDownload between frames, while a host behaviour runs the
 * coroutine.
 */
#include "foundation/download_polling.h"

#include <gtest/gtest.h>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

// A download whose transfer is driven by the test: it receives bytes while `receiving` holds,
// and times out after `stall_polls` polls without new bytes.
class FakeDownload : public PolledDownload {
 public:
  void Begin() override {
    ++begins;
    if (fail_at_begin) failed = true;
  }
  bool IsDone() override { return complete || failed || timed_out; }
  void CheckStall() override {
    ++checks;
    // A poll with new bytes restarts the count, so it takes an unbroken run of quiet polls to time
    // out; with stall_polls at 3 the third sets the flag.
    if (receiving) {
      bytes += 100;
      quiet_polls = 0;
    } else if (++quiet_polls >= stall_polls) {
      timed_out = true;
    }
  }
  void Finish() override { ++finishes; }

  bool fail_at_begin = false, complete = false, failed = false, timed_out = false;
  bool receiving = true;
  int stall_polls = 3, quiet_polls = 0, bytes = 0;
  int begins = 0, checks = 0, finishes = 0;
};

class DownloadPollingHost : public engine::MonoBehaviour {};

class DownloadPollingTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    host = engine::GameObject::Create("downloads")->AddComponent<DownloadPollingHost>();
  }
  engine::Ref<DownloadPollingHost> host;
};

TEST_F(DownloadPollingTest, FailedAtBeginFinishesInTheFirstStep) {
  auto d = std::make_shared<FakeDownload>();
  d->fail_at_begin = true;
  host->StartCoroutine(DownloadPolling::Run(d));
  // No frame has run yet: StartCoroutine itself carries the routine through Begin and Finish.
  EXPECT_EQ(d->begins, 1);
  EXPECT_EQ(d->finishes, 1);
  EXPECT_EQ(d->checks, 0);
  Frames(3);
  EXPECT_EQ(d->finishes, 1);
}

TEST_F(DownloadPollingTest, PollsAtSixtyPerSecondOfRealTimeEvenWhilePaused) {
  auto d = std::make_shared<FakeDownload>();
  engine::Time::set_timeScale(0.0f);
  host->StartCoroutine(DownloadPolling::Run(d));
  EXPECT_EQ(d->begins, 1);
  EXPECT_EQ(d->checks, 0);
  Frames(1000, 0.001);  // one second of real time in fine frames
  // Polls fall on frame boundaries, so an interval of 16.7 ms takes about 17 frames of 1 ms,
  // giving near 58 polls; the range leaves room for rounding.
  EXPECT_GE(d->checks, 55);
  EXPECT_LE(d->checks, 60);
  d->complete = true;
  Frames(3);
  EXPECT_EQ(d->finishes, 1);
  engine::Time::set_timeScale(1.0f);
}

TEST_F(DownloadPollingTest, StallEndsTheTransferAndFinishesOnce) {
  auto d = std::make_shared<FakeDownload>();
  host->StartCoroutine(DownloadPolling::Run(d));
  Frames(5);
  d->receiving = false;
  Frames(10);
  EXPECT_TRUE(d->timed_out);
  EXPECT_EQ(d->finishes, 1);
  const int checks = d->checks;
  Frames(5);
  EXPECT_EQ(d->checks, checks);
}

TEST_F(DownloadPollingTest, StoppedRoutineNeverFinishes) {
  auto d = std::make_shared<FakeDownload>();
  engine::Routine run = DownloadPolling::Run(d);
  host->StartCoroutine(run);
  Frames(3);
  host->StopCoroutine(run);
  d->complete = true;
  Frames(5);
  // Stopping abandons the routine, so cleanup that must happen cannot rely on Finish.
  EXPECT_EQ(d->finishes, 0);
}

}  // namespace
}  // namespace riposte
