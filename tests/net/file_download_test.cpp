// File downloads over loopback: the temporary file and its move, the clean-up on failure, the
// locked target, and the older downloader's whole-second overall time-out.
#include "net/internal/file_download.h"

#include <gtest/gtest.h>

#include "device/file_utils.h"
#include "support/failing_writes.h"
#include "tests/net/net_fixture.h"

namespace riposte::testing {
namespace {

// Each callback holds the test's Record by reference and only counts. The tests declare the record
// ahead of the download, so it is destroyed after the handle; keep that order in new tests.
class FileDownloadTest : public NetTest {
 protected:
  struct Record {
    int completed = 0;
    int failed = 0;
    int progress = 0;
  };
  std::shared_ptr<HttpDownload> Start(const std::string& url, const std::string& path, Record& r,
                                      float timeout = 10.0f) {
    return HttpDownload::Create(
        url, path, HttpDownload::Handler([&r](HttpDownload&) { ++r.completed; }),
        HttpDownload::Handler([&r](HttpDownload&) { ++r.failed; }),
        HttpDownload::Handler([&r](HttpDownload&) { ++r.progress; }), {}, false, timeout);
  }
  // Either outcome ends the wait. Waiting for completed alone would keep a failed download waiting
  // up to the bound, instead of going on to the counters that tell which outcome came.
  static bool Ended(const Record& r) { return r.completed + r.failed > 0; }
};

TEST_F(FileDownloadTest, BodyGoesThroughTheTemporaryFileToTheTarget) {
  Record r;
  const auto target = Path("sub/data.bin");
  auto d = Start(server_.Url("/bytes/40000"), target, r);
  const auto temp = FileDownload::TempPathFor(target);
  EXPECT_EQ(temp, Path("sub/data.bin.download"));
  ASSERT_TRUE(PumpUntil([&] { return Ended(r); }, HttpDownload::kPollSeconds));
  EXPECT_EQ(r.completed, 1);
  EXPECT_GT(r.progress, 0);
  // Compared inside EXPECT_TRUE, so a mismatch does not print two bodies of 40000 bytes.
  EXPECT_TRUE(Read(target) == Pattern(40000));
  EXPECT_FALSE(Exists(temp));
}

TEST_F(FileDownloadTest, StaleFilesGoAtCreationAndFailuresLeaveNeither) {
  const auto target = Path("data.bin");
  const auto temp = FileDownload::TempPathFor(target);
  // The unnamed streams are destroyed at the end of their statements, so both files are written
  // and closed before the download starts.
  std::ofstream(target) << "stale";
  std::ofstream(temp) << "stale part";
  Record r;
  auto d = Start(server_.Url("/status/404"), target, r);
  // No frame has been run yet: the old target goes inside Create, not with the outcome. A failed
  // download therefore leaves no older file that could be taken for the new one.
  EXPECT_FALSE(Exists(target));
  ASSERT_TRUE(PumpUntil([&] { return Ended(r); }, HttpDownload::kPollSeconds));
  EXPECT_EQ(r.failed, 1);
  EXPECT_FALSE(Exists(target));
  EXPECT_FALSE(Exists(temp));
}

TEST_F(FileDownloadTest, StallTimeOutRemovesBothFiles) {
  const auto target = Path("data.bin");
  const auto temp = FileDownload::TempPathFor(target);
  Record r;
  auto d = Start(server_.Url("/stall?bytes=5000&total=10000"), target, r, 0.5f);
  std::string error;
  d->AddOnError(HttpDownload::Handler(d.get(), [&error](HttpDownload& x) { error = x.Error(); }));
  // The first 5000 bytes have to be in before the clock is pushed on in steps of 0.1 s. That puts
  // the next check in mid-transfer, where the temporary file must exist; without it the last check
  // would also pass for a file that was never made.
  ASSERT_TRUE(PumpUntil([&] { return d->DownloadedBytes() == 5000; }));
  EXPECT_TRUE(Exists(temp));
  EXPECT_TRUE(PumpUntil([&] { return Ended(r); }, 0.1));
  EXPECT_EQ(r.failed, 1);
  EXPECT_EQ(error, HttpDownload::kTimeoutText);
  EXPECT_FALSE(Exists(target));
  EXPECT_FALSE(Exists(temp));
}

// The body that never reached its target is a failure, with the temporary file removed: a
// locked target, a target that is a folder, and a flush that fails at the close.
TEST_F(FileDownloadTest, BodyThatCannotReachTheTargetFails) {
  // The blocks below share these two paths and run in order. The first leaves a target holding
  // "old", which the creation of the download in the third deletes; only so can that block expect
  // no target after its failure.
  const auto target = Path("data.bin");
  const auto temp = FileDownload::TempPathFor(target);
  {
    Record r;
    auto d = Start(server_.Url("/bytes/3000"), target, r);
    // Opened after Start, because creating the download deletes an existing target. The stream
    // then stays open until the download has ended, so the move meets a target that is in use.
    auto holder = FileUtils::OpenStream(target, FileMode::Create, FileAccess::Write);
    *holder << "old";
    holder->flush();
    ASSERT_TRUE(PumpUntil([&] { return Ended(r); }, HttpDownload::kPollSeconds));
    EXPECT_EQ(r.completed, 0);
    EXPECT_EQ(r.failed, 1);
    EXPECT_TRUE(log().Contains(engine::LogType::Exception, target));
    holder->Close();
    EXPECT_TRUE(Read(target) == "old");
    EXPECT_FALSE(Exists(temp));
  }
  {
    const auto folder = Path("folder");
    // The entry inside keeps the folder from being empty, so a delete that takes only files and
    // empty folders cannot clear the way for the move.
    std::filesystem::create_directories(folder + "/inside");
    Record r;
    auto d = Start(server_.Url("/bytes/3000"), folder, r);
    ASSERT_TRUE(PumpUntil([&] { return Ended(r); }, HttpDownload::kPollSeconds));
    EXPECT_EQ(r.completed, 0);
    EXPECT_EQ(r.failed, 1);
    EXPECT_FALSE(Exists(FileDownload::TempPathFor(folder)));
  }
  {
    Record r;
    // Set before Start and in scope until the download has ended, so the late write at the close
    // still falls under the limit: 3000 bytes against 100.
    testing::FileSizeLimit limit(100);  // the 3000 bytes sit in the stream's buffer until the close
    auto d = Start(server_.Url("/bytes/3000"), target, r);
    ASSERT_TRUE(PumpUntil([&] { return Ended(r); }, HttpDownload::kPollSeconds));
    EXPECT_EQ(r.completed, 0);
    EXPECT_EQ(r.failed, 1);
    EXPECT_FALSE(Exists(target));
    EXPECT_FALSE(Exists(temp));
  }
  {
    // The temporary file removed under the transfer: nothing is there to move.
    Record r;
    auto d = Start(server_.Url("/stall?bytes=1000&total=2000"), target, r);
    ASSERT_TRUE(PumpUntil([&] { return d->DownloadedBytes() == 1000; }));
    // On a POSIX system an open file can be unlinked and still be written to. The remaining 1000
    // bytes then arrive without an error, and the loss shows only when the finished file is to be
    // moved.
    std::filesystem::remove(temp);
    server_.ReleaseStalls();
    ASSERT_TRUE(PumpUntil([&] { return Ended(r); }, HttpDownload::kPollSeconds));
    EXPECT_EQ(r.completed, 0);
    EXPECT_EQ(r.failed, 1);
    EXPECT_FALSE(Exists(target));
    EXPECT_FALSE(Exists(temp));
  }
}

class WwwDownloadTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    // Holds the device clock at a fixed time, so that it moves only by what a test adds to it.
    engine::DeviceClock::SetFixedUtcTicks(engine::DeviceClock::kUnixEpochTicks);
  }
  void TearDown() override {
    // The limit is static and would outlast the test that set it. It is put back here and not at
    // the end of that test, because a failed ASSERT leaves the test body early.
    WwwDownload::SetMaxBodyBytesForTests(0);
    NetTest::TearDown();
  }
  struct Record {
    int completed = 0;
    std::vector<std::string> failures;
    std::vector<float> progress;
  };
  std::shared_ptr<WwwDownload> Start(const std::string& url, const std::string& path, Record& r,
                                     float timeout, bool checkUrl = false) {
    return WwwDownload::Start(
        url, path, WwwDownload::Completed::Handler([&r] { ++r.completed; }),
        WwwDownload::Failed::Handler([&r](const std::string& m) { r.failures.push_back(m); }),
        WwwDownload::Progress::Handler([&r](float p) { r.progress.push_back(p); }), checkUrl,
        timeout);
  }
};

TEST_F(WwwDownloadTest, BodyIsWrittenWhenItHasArrived) {
  Record r;
  const auto target = Path("deep/www.bin");
  auto d = Start(server_.Url("/bytes/12000"), target, r, 5.0f);
  ASSERT_TRUE(PumpUntil([&] { return r.completed + r.failures.size() > 0; }));
  EXPECT_EQ(r.completed, 1);
  EXPECT_TRUE(Read(target) == Pattern(12000));
  EXPECT_EQ(d->BytesDownloaded(), 12000);
  for (float p : r.progress) EXPECT_GE(p, 0.0f);
}

// A body over the limit is not kept: the download fails once and writes nothing; one at the
// limit is written whole.
TEST_F(WwwDownloadTest, ABodyOverTheLimitFailsAndWritesNothing) {
  WwwDownload::SetMaxBodyBytesForTests(10000);
  for (const int bytes : {10001, 10000}) {
    SCOPED_TRACE(bytes);
    Record r;
    const auto target = Path("limit/www" + std::to_string(bytes) + ".bin");
    // The returned handle is dropped at once, so this also shows that a running download does not
    // depend on its caller to keep it alive.
    Start(server_.Url("/bytes/" + std::to_string(bytes)), target, r, 5.0f);
    ASSERT_TRUE(PumpUntil([&] { return r.completed + r.failures.size() > 0; }));
    if (bytes > 10000) {
      // An ASSERT, since the next line indexes the list and must not run when it is empty.
      ASSERT_EQ(r.failures.size(), 1u);
      EXPECT_EQ(r.failures[0], "Body longer than 10000 bytes");
      EXPECT_EQ(r.completed, 0);
      EXPECT_FALSE(Exists(target));
    } else {
      EXPECT_EQ(r.completed, 1);
      EXPECT_TRUE(Read(target) == Pattern(10000));
    }
  }
}

TEST_F(WwwDownloadTest, ZeroTimeOutFailsOnceTheFirstWholeSecondHasPassed) {
  Record r;
  const auto target = Path("www.bin");
  std::ofstream(target) << "stale";
  auto d = Start(server_.Url("/stall?bytes=0&total=10"), target, r, 0.0f);
  EXPECT_FALSE(Exists(target));  // deleted at start
  // Elapsed time counts in whole seconds and has to exceed the time-out. At 0.999 s that is 0
  // against 0, so nothing fails; 0.002 s later 1.001 s counts as 1, which is over 0. The frames
  // themselves add no time.
  clock().Advance(0.999);
  Frames(3, 0.0);
  EXPECT_TRUE(r.failures.empty());
  clock().Advance(0.002);
  Frame(0.0);
  ASSERT_EQ(r.failures.size(), 1u);
  EXPECT_EQ(r.failures[0], std::string(WwwDownload::kTimeoutText) + d->url());
}

// The time-out runs on the monotonic clock: the device clock set back an hour changes nothing.
TEST_F(WwwDownloadTest, TimeOutIgnoresTheDeviceClock) {
  Record r;
  auto d = Start(server_.Url("/stall?bytes=0&total=10"), Path("www.bin"), r, 1.0f);
  Frame(0.0);
  // Measured on the device clock, the elapsed time would now be about an hour below zero and the
  // time-out would not come. On the monotonic clock it is 2.5 s, counted as 2 against a limit of
  // 1.
  engine::DeviceClock::AdvanceSeconds(-3600.0);
  clock().Advance(2.5);
  Frame(0.0);
  ASSERT_EQ(r.failures.size(), 1u);
  EXPECT_EQ(r.failures[0], std::string(WwwDownload::kTimeoutText) + d->url());
}

TEST_F(WwwDownloadTest, SlowTransferFailsOnceAndNeverCompletesLater) {
  Record r;
  const auto target = Path("www.bin");
  auto d = Start(server_.Url("/stall?bytes=100&total=200"), target, r, 1.0f);
  Frames(2, 0.0);
  clock().Advance(2.0);
  Frame(0.0);
  EXPECT_EQ(r.failures.size(), 1u);
  // The server sends the rest once released: anything it could still complete would come now.
  server_.ReleaseStalls();
  // The rest of the body must have left the server before the quiet frames start; otherwise they
  // could pass before a late completion had its chance.
  ASSERT_TRUE(PumpUntil([&] { return server_.StalledCount() == 0; }));
  Frames(20);
  EXPECT_EQ(r.failures.size(), 1u);
  EXPECT_EQ(r.completed, 0);
  EXPECT_FALSE(Exists(target));
  EXPECT_FALSE(d->running());
}

TEST_F(WwwDownloadTest, RefusedAddressFailsAtOnceWithoutARequest) {
  server_.Serve("/f", "x");
  Record r;
  // Two addresses joined by a space, with the address check on. The failure is expected before any
  // frame is run, so it has to be reported inside Start.
  Start(server_.Url("/f") + " " + server_.Url("/f"), Path("a"), r, 5.0f, true);
  ASSERT_EQ(r.failures.size(), 1u);
  EXPECT_TRUE(r.failures[0].starts_with(WwwDownload::kRefusedText));
  Record local;
  // The address check is off here by default, yet the scheme alone is enough for a refusal.
  Start("file:///etc/hostname", Path("b"), local, 5.0f);  // not a web address
  EXPECT_EQ(local.failures.size(), 1u);
  // Gives a request that was sent after all the time to show up in the server's list.
  Frames(5);
  EXPECT_TRUE(server_.ServedPaths().empty());
  EXPECT_EQ(r.completed + local.completed, 0);
}

}  // namespace
}  // namespace riposte::testing
