// Web downloads over loopback: outcomes, the inactivity time-out on the real-time clock, the
// address check and the one-shot callbacks.
#include "net/http_download.h"

#include <gtest/gtest.h>

#include "platform/engine/time.h"
#include "tests/net/net_fixture.h"

namespace riposte::testing {
namespace {

class HttpDownloadTest : public NetTest {
 protected:
  struct Record {
    int completed = 0;
    int failed = 0;
    int progress = 0;
  };
  // The tag gives the download some user data, so that the first test can see it dropped at the
  // end.
  std::shared_ptr<HttpDownload> Start(const std::string& url, Record& r, float timeout = 10.0f,
                                      bool checkUrl = false) {
    return HttpDownload::CreateMemory(url,
                                      HttpDownload::Handler([&r](HttpDownload&) { ++r.completed; }),
                                      HttpDownload::Handler([&r](HttpDownload&) { ++r.failed; }),
                                      HttpDownload::Handler([&r](HttpDownload&) { ++r.progress; }),
                                      std::string("tag"), checkUrl, timeout);
  }
  bool Ended(const Record& r) { return r.completed + r.failed > 0; }
};

TEST_F(HttpDownloadTest, BodyArrivesWithProgressAndOneCompletion) {
  Record r;
  std::vector<float> progress;
  auto d = Start(server_.Url("/bytes/50000"), r);
  // Added after the request was sent, yet it still gets the progress reports, because those come
  // from polls that run in later frames.
  d->AddOnProgress(HttpDownload::Handler(
      d.get(), [&progress](HttpDownload& x) { progress.push_back(x.Progress()); }));
  EXPECT_TRUE(d->request()->isModifiable() == false);  // sent inside Create
  ASSERT_TRUE(PumpUntil([&] { return Ended(r); }, HttpDownload::kPollSeconds));
  EXPECT_EQ(r.completed, 1);
  EXPECT_EQ(r.failed, 0);
  EXPECT_GT(r.progress, 0);
  EXPECT_EQ(d->Data(), engine::testing::LoopbackHttpServer::Pattern(50000));
  EXPECT_EQ(d->ExpectedBytes(), 50000);
  EXPECT_FLOAT_EQ(d->Progress(), 1.0f);
  EXPECT_FALSE(d->userData().has_value());  // dropped with the sink
  // More polls after the end, to show that completion is not reported a second time.
  Frames(5, HttpDownload::kPollSeconds);
  EXPECT_EQ(r.completed, 1);
}

TEST_F(HttpDownloadTest, StatusOutside2xxFailsWithStatusText) {
  Record r;
  auto d = Start(server_.Url("/status/404"), r);
  ASSERT_TRUE(PumpUntil([&] { return Ended(r); }, HttpDownload::kPollSeconds));
  EXPECT_EQ(r.failed, 1);
  EXPECT_EQ(r.completed, 0);
  // The error text joins the status number and the server's own status line.
  EXPECT_EQ(d->Error(), "HTTP status 404 | HTTP/1.1 404 Not Found");

  Record empty;
  // 204 lies within 2xx, so a response without a body completes. With no bytes and no length its
  // progress stays at 0 and does not jump to 1.
  auto no_content = Start(server_.Url("/status/204"), empty);
  ASSERT_TRUE(PumpUntil([&] { return Ended(empty); }, HttpDownload::kPollSeconds));
  EXPECT_EQ(empty.completed, 1);
  EXPECT_FLOAT_EQ(no_content->Progress(), 0.0f);
}

TEST_F(HttpDownloadTest, SilentServerTimesOutCountedFromSend) {
  Record r;
  auto d = Start(server_.Url("/stall?bytes=0&total=100"), r, 0.5f);
  // The steps add up to 0.3, 0.4 and 0.55 s against a time-out of 0.5 s. Were the clock started by
  // the first poll, the last step would stand at 0.25 s and nothing would fail.
  Frame(0.3);  // first poll: 0.3 s since Send
  Frame(0.1);
  EXPECT_EQ(r.failed, 0);
  Frame(0.15);  // 0.55 s since Send, 0.25 s since the first poll
  EXPECT_EQ(r.failed, 1);
  EXPECT_EQ(d->request()->isDone(), false);  // left to itself
  Frames(3, 1.0);
  EXPECT_EQ(r.failed, 1);
  EXPECT_EQ(r.completed, 0);
}

TEST_F(HttpDownloadTest, NewBytesRestartTheClock) {
  Record r;
  auto d = Start(server_.Url("/stall?bytes=1000&total=2000"), r, 120.0f);
  ASSERT_TRUE(PumpUntil([&] { return d->DownloadedBytes() == 1000; }));
  // Without this short frame the new bytes would first be noticed by the poll at the end of the
  // long one, and the 119 s would not be measured as silence after them.
  Frame(HttpDownload::kPollSeconds);  // the poll sees the change
  // 119 s of silence stay just under the limit of 120 s, so the transfer must still be alive to
  // take the second half.
  Frame(119.0);
  EXPECT_EQ(r.failed, 0);
  server_.ReleaseStalls();
  ASSERT_TRUE(PumpUntil([&] { return Ended(r); }, HttpDownload::kPollSeconds));
  EXPECT_EQ(r.completed, 1);
}

TEST_F(HttpDownloadTest, ProgressIsZeroWhileTheLengthIsUnknown) {
  Record r;
  // A chunked response carries no total length: 40 pieces of 1000 bytes arrive 3 ms apart, and no
  // fraction can be worked out until the end.
  auto d = Start(server_.Url("/chunked?count=40&size=1000&delay_ms=3"), r);
  bool seen_growing_at_zero = false;
  ASSERT_TRUE(PumpUntil(
      [&] {
        // Looked at inside the wait, since bytes without progress exist only during the transfer;
        // once it has ended the progress is 1.
        if (!Ended(r) && d->DownloadedBytes() > 0 && d->Progress() == 0.0f)
          seen_growing_at_zero = true;
        return Ended(r);
      },
      HttpDownload::kPollSeconds));
  EXPECT_TRUE(seen_growing_at_zero);
  EXPECT_EQ(r.completed, 1);
  EXPECT_FLOAT_EQ(d->Progress(), 1.0f);
}

TEST_F(HttpDownloadTest, RefusedAddressesFailOnceAndSendNothing) {
  server_.Serve("/f", "x");
  for (const std::string url :
       {server_.Url("/f") + " " + server_.Url("/f"), std::string("ftp://127.0.0.1/f")}) {
    Record r;
    // The check is on for the joined http address and off for the ftp one, which shows that a
    // foreign scheme is refused without it.
    auto d = Start(url, r, 1.0f, /*checkUrl=*/url.starts_with("http"));
    EXPECT_EQ(r.failed, 1) << url;  // inside Create
    EXPECT_TRUE(d->rejected());
    EXPECT_EQ(d->Error(), "Address refused");
    Frames(3, HttpDownload::kPollSeconds);
    EXPECT_EQ(r.failed, 1) << url;
    EXPECT_EQ(r.completed, 0);
  }
  EXPECT_TRUE(server_.ServedPaths().empty());
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "Download failed: "));
}

TEST_F(HttpDownloadTest, CallbackAddedTwiceRunsTwiceAndThrowingOnesAreContained) {
  // Built directly and not through Create, which would send at once; here all handlers are in
  // place before Get.
  auto d = std::make_shared<HttpDownload>(10.0f);
  int completed = 0;
  int failed = 0;
  auto once = HttpDownload::Handler([&](HttpDownload&) { ++completed; });
  d->AddOnComplete(once);
  d->AddOnComplete(once);
  d->AddOnComplete(HttpDownload::Handler([](HttpDownload&) { throw std::runtime_error("boom"); }));
  d->AddOnError(HttpDownload::Handler([&](HttpDownload&) { ++failed; }));
  d->Get(server_.Url("/text"), false);
  ASSERT_TRUE(PumpUntil([&] { return completed > 0; }, HttpDownload::kPollSeconds));
  // The same handler object was added twice and is not merged into one. The handler that throws
  // costs one logged exception; it neither turns the success into a failure nor reaches the frame
  // loop.
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(log().Count(engine::LogType::Exception), 1u);
  EXPECT_EQ(d->Text(), engine::testing::LoopbackHttpServer::kText);
}

TEST_F(HttpDownloadTest, PollingGoesOnAtTimeScaleZeroAndStopsWithRelease) {
  // Stops game time. A poll loop that waited in scaled time would stand still, and the time-out of
  // 0.2 s would not come.
  engine::Time::set_timeScale(0.0f);
  Record r;
  auto d = Start(server_.Url("/stall?bytes=0&total=10"), r, 0.2f);
  Frames(20, HttpDownload::kPollSeconds);
  EXPECT_EQ(r.failed, 1);  // timed out on the real-time clock

  Record stopped;
  auto s = Start(server_.Url("/stall?bytes=0&total=10"), stopped, 0.2f);
  s->Release(false);  // the loop ends without finishing
  // The same time-out ran out within 20 such frames above, so 30 frames without a callback mean
  // that the polling has really ended.
  Frames(30, HttpDownload::kPollSeconds);
  EXPECT_EQ(stopped.failed + stopped.completed, 0);
}

}  // namespace
}  // namespace riposte::testing
