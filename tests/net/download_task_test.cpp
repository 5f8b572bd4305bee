// The download task over loopback: progress against an expected size, the keep-awake mode in
// both outcomes, each start's callbacks told once, and file names kept inside their folder.
#include "net/download_task.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/device_info.h"
#include "platform/engine/screen.h"
#include "tests/net/net_fixture.h"

namespace riposte::testing {
namespace {

class DownloadTaskTest : public NetTest {
 protected:
  // Collects every call instead of the last one, so a callback that is told twice shows up as a
  // second entry.
  struct Record {
    std::vector<bool> done;
    std::vector<float> progress;
  };
  // The callbacks hold a reference to r, so the record has to outlive the download. With expected
  // left at 0, progress is measured against the length the server announces.
  std::shared_ptr<HttpDownload> Start(const std::string& path, const std::string& name, Record& r,
                                      std::int32_t expected = 0, bool keepAwake = false) {
    return DownloadTask::Instance().Start(
        server_.Url(path), name, tempDir().string(), [&r](bool ok) { r.done.push_back(ok); },
        [&r](float p) { r.progress.push_back(p); }, expected, 0, keepAwake);
  }
  bool Run(const Record& r) {
    // The poll interval is passed as the step, so waiting moves on from one poll to the next.
    return PumpUntil([&] { return !r.done.empty(); }, HttpDownload::kPollSeconds);
  }
};

TEST_F(DownloadTaskTest, ProgressFollowsTheExpectedSizeOrTheAnnouncedLength) {
  EXPECT_FLOAT_EQ(DownloadTask::Instance().TimeoutSeconds, 120.0f);
  Record larger;
  Start("/bytes/1500", "larger.bin", larger, 1000);
  ASSERT_TRUE(Run(larger));
  EXPECT_EQ(larger.done, std::vector<bool>{true});
  ASSERT_FALSE(larger.progress.empty());
  // 1500 bytes against an expected 1000 give 1.5: progress is not capped at 1, and a body larger
  // than expected is still a success.
  EXPECT_FLOAT_EQ(larger.progress.back(), 1.5f);
  EXPECT_EQ(Read(Path("larger.bin")), Pattern(1500));
  EXPECT_EQ(DownloadTask::Instance().FileName, "larger.bin");
  EXPECT_EQ(DownloadTask::Instance().ExpectedSize, 1000);

  Record announced;
  Start("/bytes/4000", "announced.bin", announced, 0);
  ASSERT_TRUE(Run(announced));
  ASSERT_FALSE(announced.progress.empty());
  EXPECT_FLOAT_EQ(announced.progress.back(), 1.0f);

  Record unknown;
  // A chunked answer announces no length, and no size is expected either, so there is no total and
  // progress has to stay 0 while bytes arrive.
  auto d = Start("/chunked?count=20&size=500&delay_ms=3", "unknown.bin", unknown, 0);
  bool zero_while_growing = false;
  ASSERT_TRUE(PumpUntil(
      [&] {
        // Looked at inside the wait, because this state exists only while the download is running.
        if (unknown.done.empty() && d->DownloadedBytes() > 0 && !unknown.progress.empty() &&
            unknown.progress.back() == 0.0f)
          zero_while_growing = true;
        return !unknown.done.empty();
      },
      HttpDownload::kPollSeconds));
  EXPECT_TRUE(zero_while_growing);
}

TEST_F(DownloadTaskTest, KeepAwakeHoldsTheScreenUntilTheDownloadEndsEitherWay) {
  const int configured = DeviceInfo::SleepTimeout();
  // One path succeeds and the other fails; both endings have to give the screen its configured
  // time-out back.
  for (const char* path : {"/bytes/200", "/status/404"}) {
    engine::Screen::set_sleepTimeout(configured);
    Record r;
    Start(path, "awake.bin", r, 0, true);
    // No frame has run yet, so Start itself must have switched the mode.
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep) << path;
    ASSERT_TRUE(Run(r)) << path;
    EXPECT_EQ(r.done, std::vector<bool>{std::string(path) == "/bytes/200"}) << path;
    EXPECT_EQ(engine::Screen::sleepTimeout(), configured) << path;
    EXPECT_EQ(DownloadTask::Instance().KeepAwakeCount(), 0);
  }
  // Without keep-awake the time-out is never touched.
  const int sentinel = configured + 7;
  // Differs from the configured value, so a needless restore at the end of the download would be
  // noticed as well.
  engine::Screen::set_sleepTimeout(sentinel);
  Record r;
  Start("/bytes/200", "asleep.bin", r);
  ASSERT_TRUE(Run(r));
  EXPECT_EQ(engine::Screen::sleepTimeout(), sentinel);
  engine::Screen::set_sleepTimeout(configured);
}

TEST_F(DownloadTaskTest, EachStartTellsItsOwnCallbacksOnce) {
  Record first;
  Record second;
  // This download stalls at 10 of 20 bytes and is still open while the second one starts and
  // finishes on the same task object.
  Start("/stall?bytes=10&total=20", "first.bin", first);
  Start("/bytes/100", "second.bin", second);
  ASSERT_TRUE(Run(second));
  EXPECT_EQ(second.done, std::vector<bool>{true});
  EXPECT_TRUE(first.done.empty()) << "the first download is still running";
  server_.ReleaseStalls();
  ASSERT_TRUE(Run(first));
  // These frames give a callback that is told a second time the chance to appear in the records.
  Frames(5, HttpDownload::kPollSeconds);
  EXPECT_EQ(first.done, std::vector<bool>{true});
  EXPECT_EQ(second.done, std::vector<bool>{true});
  EXPECT_EQ(Read(Path("first.bin")), Pattern(20));
}

TEST_F(DownloadTaskTest, FileNamesThatLeaveTheFolderAreRefusedOnce) {
  // The address does answer, so the file name is the only reason left for a refusal.
  server_.Serve("/f", "x");
  for (const char* name : {"", ".", "..", "../up.bin", "sub/in.bin", "/abs.bin", "back\\slash.bin"}) {
    Record r;
    // The refusal is complete when Start returns: no download object, one false told to the
    // callback, and no keep-awake hold left behind although it was asked for.
    EXPECT_EQ(DownloadTask::Instance().Start(server_.Url("/f"), name, tempDir().string(),
                                             [&r](bool ok) { r.done.push_back(ok); }, nullptr, 0,
                                             0, true),
              nullptr)
        << name;
    EXPECT_EQ(r.done, std::vector<bool>{false}) << name;
    EXPECT_EQ(DownloadTask::Instance().KeepAwakeCount(), 0) << name;
  }
  // A request that was sent in spite of the refusal would reach the server during these frames and
  // appear among the served paths.
  Frames(3, HttpDownload::kPollSeconds);
  EXPECT_TRUE(server_.ServedPaths().empty());
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "leaves its folder"));
}

}  // namespace
}  // namespace riposte::testing
