// The web layer over real sockets: every request here goes to the loopback server.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/engine/engine_settings.h"
#include "platform/web/unity_web_request.h"
#include "platform/web/web_transport.h"
#include "platform/web/www.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/loopback_http_server.h"

namespace engine {
namespace {

using testing::LoopbackHttpServer;

// A script handler that records every call the request makes on it.
class RecordingHandler : public DownloadHandlerScript {
 public:
  // `refuse_at_call` counts from 1. The default -1 never matches, because the call is recorded
  // before the comparison and the count is then at least 1.
  explicit RecordingHandler(int refuse_at_call = -1)
      : DownloadHandlerScript(std::vector<std::uint8_t>(8192)), refuse_at_(refuse_at_call) {}

  std::vector<std::uint8_t> body;
  std::vector<int> counts;
  std::vector<int> announced;
  // This flag and the thread flag start true and are only ever cleared, so one bad call anywhere
  // in the transfer still shows at the end.
  bool every_block_at_buffer_start = true;
  bool all_on_main_thread = true;
  int completes = 0;
  int calls_after_complete = 0;

 protected:
  // The span covers the whole 8192-byte buffer, and only its first `count` bytes belong to this
  // call. The count is recorded before the refusal, so a refused block appears in `counts` but not
  // in `body`.
  bool ReceiveData(std::span<const std::uint8_t> data, int count) override {
    CheckThread();
    if (completes) ++calls_after_complete;
    // Each block must begin at the start of the handler's own buffer, not behind the previous one,
    // so the bytes have to be copied out before the next call.
    if (data.data() != buffer().data() || data.size() != 8192) every_block_at_buffer_start = false;
    counts.push_back(count);
    if (static_cast<int>(counts.size()) == refuse_at_) return false;
    body.insert(body.end(), data.begin(), data.begin() + count);
    return true;
  }
  void ReceiveContentLength(int length) override {
    CheckThread();
    announced.push_back(length);
  }
  void CompleteContent() override {
    CheckThread();
    // Counted before the throw, so a test can see that the call was made even when it fails.
    ++completes;
    if (throw_at_complete) throw std::runtime_error("disk full");
  }

 public:
  bool throw_at_complete = false;

 private:
  void CheckThread() {
    if (std::this_thread::get_id() != main_) all_on_main_thread = false;
  }
  int refuse_at_;
  // Taken when the handler is constructed, so handlers must be created on the test's main thread
  // for the check to mean anything.
  std::thread::id main_ = std::this_thread::get_id();
};

class WebRequestTest : public testing::EngineTest {
 protected:
  void TearDown() override {
    // Held responses are let go before the engine is torn down. The settings are restored because
    // some tests set the network to unreachable, which would otherwise carry over to the next
    // test.
    server_.ReleaseStalls();
    EngineSettings::ResetToDefaults();
    EngineTest::TearDown();
  }


  std::string TempPath(const std::string& name) { return (tempDir() / name).string(); }

  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  static std::string PatternText(size_t n) {
    auto p = LoopbackHttpServer::Pattern(n);
    return {p.begin(), p.end()};
  }

  // GoogleTest builds a new fixture object for each test, so the server's list of requests starts
  // fresh and can be compared by exact size.
  LoopbackHttpServer server_;
};

TEST_F(WebRequestTest, GetBodyArrivesWholeThroughEachHandler) {
  const std::string expected = PatternText(50000);
  std::string local = TempPath("local ü.bin");
  // The temporary stream closes at the end of this statement, so the file is complete before a
  // request opens it.
  std::ofstream(local, std::ios::binary) << expected;

  struct Case {
    const char* what;
    std::string url;
    std::string body;
  };
  const Case cases[] = {
      {"http", server_.Url("/bytes/50000"), expected},
      {"after redirects", server_.Url("/redirect/3"), std::string(LoopbackHttpServer::kText)},
      {"local file", "file://" + local, expected},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The path is the same for all cases, so a later, shorter body must replace the earlier file
    // and not be appended to it.
    std::string out_path = TempPath("out.bin");
    auto buffer = UnityWebRequest::Get(c.url);
    auto file =
        UnityWebRequest::Create(c.url, "GET", std::make_shared<DownloadHandlerFile>(out_path));
    auto script = std::make_shared<RecordingHandler>();
    auto scripted = UnityWebRequest::Create(c.url, "GET", script);
    // WWW has no separate send step here: constructing it is enough, while the three requests
    // below need SendWebRequest.
    auto www = std::make_shared<WWW>(c.url);
    for (auto& r : {buffer, file, scripted}) r->SendWebRequest();

    // All four transfers run side by side, and the frames pumped here carry them to their end.
    ASSERT_TRUE(PumpUntil(
        [&] { return buffer->isDone() && file->isDone() && scripted->isDone() && www->isDone(); }));
    for (auto& r : {buffer, file, scripted}) {
      EXPECT_FALSE(r->isNetworkError()) << r->error();
      EXPECT_FALSE(r->isHttpError());
      // The local file reports 200 as well, so callers can treat both kinds of URL alike.
      EXPECT_EQ(r->responseCode(), 200);
      EXPECT_EQ(r->error(), "");
      // After redirects, the count covers the final body alone.
      EXPECT_EQ(r->downloadedBytes(), c.body.size());
    }
    EXPECT_EQ(buffer->downloadProgress(), 1.0f);
    EXPECT_EQ(file->downloadProgress(), 1.0f);
    EXPECT_EQ(buffer->downloadHandler()->text(), c.body);
    EXPECT_TRUE(file->downloadHandler()->isDone());
    EXPECT_EQ(ReadFile(out_path), c.body);
    EXPECT_EQ(std::string(script->body.begin(), script->body.end()), c.body);
    EXPECT_EQ(script->completes, 1);
    EXPECT_EQ(www->error(), "");
    EXPECT_EQ(www->text(), c.body);
    EXPECT_EQ(www->bytes().size(), c.body.size());
  }
}

TEST_F(WebRequestTest, FormPostArrivesWithFieldsInOrder) {
  std::vector<std::uint8_t> blob(300);
  // 300 bytes run through 0 to 255 and then start again at 0, so the part contains zero bytes,
  // line breaks and non-text values that must arrive unchanged.
  for (size_t i = 0; i < blob.size(); ++i) blob[i] = static_cast<std::uint8_t>(i);

  WWWForm multipart;
  multipart.AddField("zeta", "1");
  multipart.AddBinaryData("blob", blob, "b.bin", "application/x-test");
  multipart.AddField("alpha", "two words & more");
  // No file name or type is given, so the defaults checked below apply: the field name plus
  // ".dat", and application/octet-stream.
  multipart.AddBinaryData("raw", {'x'});
  multipart.AddField("mid", 42);
  auto www = std::make_shared<WWW>(server_.Url("/echo"), multipart);

  WWWForm plain;
  plain.AddField("z", "last letter");
  plain.AddField("a", "ä/=&+");
  plain.AddField("m", "");
  auto request = UnityWebRequest::Post(server_.Url("/echo"), plain);
  request->SendWebRequest();

  ASSERT_TRUE(PumpUntil([&] { return www->isDone() && request->isDone(); }));
  ASSERT_EQ(www->error(), "");
  ASSERT_EQ(request->error(), "");
  auto seen = server_.Requests();
  ASSERT_EQ(seen.size(), 2u);
  // The two posts run at the same time and may reach the server in either order, so they are told
  // apart by content type and not by position.
  const auto& m = seen[0].content_type.starts_with("multipart") ? seen[0] : seen[1];
  const auto& p = &m == &seen[0] ? seen[1] : seen[0];

  ASSERT_EQ(m.fields.size(), 5u);
  const std::vector<std::pair<std::string, std::string>> multipart_expected = {
      {"zeta", "1"},
      {"blob", std::string(blob.begin(), blob.end())},
      {"alpha", "two words & more"},
      {"raw", "x"},
      {"mid", "42"}};
  // Text and binary parts must keep the order in which they were added, not be grouped by kind or
  // sorted by name.
  for (size_t i = 0; i < m.fields.size(); ++i) {
    EXPECT_EQ(m.fields[i].name, multipart_expected[i].first);
    EXPECT_EQ(m.fields[i].value, multipart_expected[i].second);
  }
  EXPECT_EQ(m.fields[1].filename, "b.bin");
  EXPECT_EQ(m.fields[1].content_type, "application/x-test");
  EXPECT_EQ(m.fields[3].filename, "raw.dat");
  EXPECT_EQ(m.fields[3].content_type, "application/octet-stream");
  // A plain text field carries no file name, which is what separates it from an upload.
  EXPECT_EQ(m.fields[0].filename, "");

  EXPECT_EQ(p.content_type, "application/x-www-form-urlencoded");
  ASSERT_EQ(p.fields.size(), 3u);
  EXPECT_EQ(p.fields[0].name, "z");
  EXPECT_EQ(p.fields[0].value, "last letter");
  EXPECT_EQ(p.fields[1].name, "a");
  // The value contains the form encoding's own separators, so it comes back whole only if they
  // were escaped on the way out.
  EXPECT_EQ(p.fields[1].value, "ä/=&+");
  EXPECT_EQ(p.fields[2].name, "m");
  // An empty value is still sent as a field and not dropped.
  EXPECT_EQ(p.fields[2].value, "");
}

TEST_F(WebRequestTest, ChunkedSlowBodyReachesScriptHandlerInBlocksAtBufferStart) {
  auto handler = std::make_shared<RecordingHandler>();
  // 6 chunks of 20000 bytes make 120000. With 8192 bytes to a block, that takes at least 15 calls,
  // so the buffer is certainly reused.
  auto request = UnityWebRequest::Create(server_.Url("/chunked?count=6&size=20000&delay_ms=2"),
                                         "GET", handler);
  request->SendWebRequest();
  ASSERT_TRUE(PumpUntil([&] { return request->isDone(); }));

  EXPECT_FALSE(request->isNetworkError()) << request->error();
  EXPECT_EQ(handler->body, LoopbackHttpServer::Pattern(120000));
  EXPECT_TRUE(handler->every_block_at_buffer_start);
  EXPECT_TRUE(handler->all_on_main_thread);
  for (int n : handler->counts) {
    // A call without data is not allowed, as a script could take a count of 0 for the end of the
    // body.
    EXPECT_GT(n, 0);
    EXPECT_LE(n, 8192);
  }
  EXPECT_TRUE(handler->announced.empty()) << "a chunked body announces no length";
  EXPECT_EQ(handler->completes, 1);
  EXPECT_EQ(handler->calls_after_complete, 0);
  EXPECT_TRUE(handler->isDone());
}

TEST_F(WebRequestTest, HandlerReturningFalseStopsTransfer) {
  // 20000 bytes need at least three blocks of 8192, so the second call is sure to come before the
  // server falls silent.
  auto handler = std::make_shared<RecordingHandler>(/*refuse_at_call=*/2);
  // The server sends 20000 bytes and then holds the connection: only a stop ends this request.
  auto request =
      UnityWebRequest::Create(server_.Url("/stall?bytes=20000&total=40000"), "GET", handler);
  request->SendWebRequest();
  ASSERT_TRUE(PumpUntil([&] { return request->isDone(); }));

  EXPECT_TRUE(request->isNetworkError());
  EXPECT_EQ(request->error(), "Request aborted");
  // The refused block does not count as downloaded: only the first one does.
  EXPECT_EQ(request->downloadedBytes(), static_cast<std::uint64_t>(handler->counts[0]));
  // The announced length is the full 40000 of the response, not the 20000 bytes that were sent.
  EXPECT_EQ(handler->announced, std::vector<int>{40000});
  EXPECT_EQ(handler->counts.size(), 2u);
  // A stopped transfer must not look complete to the handler.
  EXPECT_EQ(handler->completes, 0);
}

// A handler that cannot take the end of the body (its flush or move failed) fails the request.
TEST_F(WebRequestTest, HandlerThrowingAtTheEndFailsTheRequest) {
  auto handler = std::make_shared<RecordingHandler>();
  // All 100 bytes arrive, so the exception at the end is the sole reason for the failure.
  handler->throw_at_complete = true;
  auto request = UnityWebRequest::Create(server_.Url("/bytes/100"), "GET", handler);
  request->SendWebRequest();
  ASSERT_TRUE(PumpUntil([&] { return request->isDone(); }));
  EXPECT_TRUE(request->isNetworkError());
  EXPECT_EQ(request->error(), "Request aborted");
  EXPECT_EQ(handler->completes, 1);
}

TEST_F(WebRequestTest, StallShowsAsUnchangedDownloadedBytes) {
  auto request = UnityWebRequest::Get(server_.Url("/stall?bytes=5000&total=9000"));
  request->SendWebRequest();
  // Both conditions are needed: the client has taken all 5000 bytes, and the server is holding the
  // connection. From here the number cannot grow until the stall is released.
  ASSERT_TRUE(
      PumpUntil([&] { return request->downloadedBytes() == 5000 && server_.StalledCount() == 1; }));

  for (int i = 0; i < 3; ++i) {
    // A wait that runs out returns false and leaves the request going; it does not abort it.
    EXPECT_FALSE(request->WaitBlocking(0.002));
    Frame();
    EXPECT_EQ(request->downloadedBytes(), 5000u);
    EXPECT_FALSE(request->isDone());
  }
  server_.ReleaseStalls();
  ASSERT_TRUE(PumpUntil([&] { return request->isDone(); }));
  EXPECT_EQ(request->error(), "");
  // The release sends the other 4000 bytes, and the body is whole despite the pause.
  EXPECT_EQ(request->downloadHandler()->text(), PatternText(9000));
}

TEST_F(WebRequestTest, RefusedConnectionAnd404GiveDocumentedErrorFields) {
  testing::RefusedPort refused;
  struct Case {
    const char* what;
    std::string url;
    bool network;
    bool http;
    long code;
    std::string error;
    std::string www_error;
    std::string body;
  };
  // A network error and an HTTP error exclude each other. For an HTTP error the request reports
  // the whole status line while WWW leaves out the protocol version, and the body the server sent
  // stays readable. A missing local file counts as a network error with code 0, just like a
  // refused connection.
  const Case cases[] = {
      {"refused", refused.Url("/text"), true, false, 0, "Cannot connect to destination host",
       "Cannot connect to destination host", ""},
      {"404", server_.Url("/status/404"), false, true, 404, "HTTP/1.1 404 Not Found",
       "404 Not Found", "status 404"},
      {"503", server_.Url("/status/503"), false, true, 503, "HTTP/1.1 503 Service Unavailable",
       "503 Service Unavailable", "status 503"},
      {"missing file", "file://" + TempPath("missing.bin"), true, false, 0,
       "Cannot connect to destination host", "Cannot connect to destination host", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto request = UnityWebRequest::Get(c.url);
    request->SendWebRequest();
    auto www = std::make_shared<WWW>(c.url);
    ASSERT_TRUE(PumpUntil([&] { return request->isDone() && www->isDone(); }));
    EXPECT_EQ(request->isNetworkError(), c.network);
    EXPECT_EQ(request->isHttpError(), c.http);
    EXPECT_EQ(request->responseCode(), c.code);
    EXPECT_EQ(request->error(), c.error);
    EXPECT_EQ(request->downloadHandler()->text(), c.body);
    EXPECT_EQ(www->error(), c.www_error);
  }
}

TEST_F(WebRequestTest, AHeadOfTooManyHeadersFailsTheRequestAndSaysWhy) {
  // 400 headers pass and 600 do not: the two counts lie on either side of the limit.
  auto fine = UnityWebRequest::Get(server_.Url("/many-headers/400"));
  fine->SendWebRequest();
  auto flood = UnityWebRequest::Get(server_.Url("/many-headers/600"));
  flood->SendWebRequest();
  ASSERT_TRUE(PumpUntil([&] { return fine->isDone() && flood->isDone(); }));
  EXPECT_EQ(fine->responseCode(), 200);
  // The lines are numbered from 0, so 399 is the last of 400 and shows that none was cut off.
  EXPECT_EQ(fine->GetResponseHeader("X-Line-399"), "v");
  EXPECT_EQ(fine->downloadHandler()->text(), "many headers");
  EXPECT_TRUE(flood->isNetworkError());
  EXPECT_EQ(flood->error(), "Failed to receive data");
}

// A body kept in memory stops at its limit: the request fails and says why, the body is not
// kept, and a body within the limit arrives whole.
TEST_F(WebRequestTest, ABodyLongerThanItsLimitFailsTheRequest) {
  struct Case {
    std::string path;
    bool fails;
  };
  // 4096 bytes meet the limit exactly and pass, one more fails. The chunked bodies announce no
  // length, so 8 * 1000 = 8000 has to be caught while it arrives, and 4 * 1000 = 4000 fits.
  const Case cases[] = {{"/bytes/4096", false},
                        {"/bytes/4097", true},
                        {"/chunked?count=8&size=1000", true},
                        {"/chunked?count=4&size=1000", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto www = std::make_shared<WWW>(server_.Url(c.path));
    // Set straight after construction and before any frame is pumped, as the transfer needs no
    // send call to begin.
    www->set_maxBodyBytes(4096);
    ASSERT_TRUE(PumpUntil([&] { return www->isDone(); }));
    EXPECT_EQ(www->error(), c.fails ? "Body longer than 4096 bytes" : "");
    // On failure the part already received is dropped too, so no cut-off body can be taken for a
    // whole one.
    EXPECT_EQ(www->bytes().empty(), c.fails);
  }
}

TEST_F(WebRequestTest, WithoutReachabilityNetworkRequestsFailAtOnce) {
  std::string local = TempPath("local.txt");
  std::ofstream(local) << "on disk";
  EngineSettings::Current().internet_reachability = NetworkReachability::NotReachable;
  auto request = UnityWebRequest::Get(server_.Url("/text"));
  auto op = request->SendWebRequest();
  auto www = std::make_shared<WWW>("file://" + local);
  bool local_done = www->WaitBlocking(5);

  // No frame has been pumped since the send, so the request must have ended without one.
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(request->isNetworkError());
  EXPECT_EQ(request->error(), "Cannot resolve destination host");
  EXPECT_EQ(request->responseCode(), 0);
  ASSERT_TRUE(local_done);
  EXPECT_EQ(www->text(), "on disk");
}

TEST_F(WebRequestTest, AbortEndsTransferAndNoCallbackComesAfterIt) {
  auto handler = std::make_shared<RecordingHandler>();
  auto request =
      UnityWebRequest::Create(server_.Url("/stall?bytes=3000&total=40000"), "GET", handler);
  auto op = request->SendWebRequest();
  // Waiting for the first 3000 bytes makes sure that the abort hits a transfer in progress and not
  // one that has yet to connect.
  ASSERT_TRUE(PumpUntil([&] { return request->downloadedBytes() == 3000; }));
  request->Abort();
  // Taken right after the abort, so any later callback would raise the number above it.
  const auto calls = handler->counts.size();

  // Abort ends both the request and its operation before it returns; no frame is needed.
  EXPECT_TRUE(request->isDone());
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(request->isNetworkError());
  EXPECT_EQ(request->error(), "Request aborted");
  // The rest of the body goes out now; frames run for longer than it takes to arrive.
  server_.ReleaseStalls();
  // 20 chunks with a delay of 1 ms keep frames running for a while, which gives stray data of the
  // aborted transfer a chance to show up.
  auto later = UnityWebRequest::Get(server_.Url("/chunked?count=20&size=10&delay_ms=1"));
  later->SendWebRequest();
  ASSERT_TRUE(PumpUntil([&] { return later->isDone(); }));
  EXPECT_EQ(handler->counts.size(), calls);
  EXPECT_EQ(request->downloadedBytes(), 3000u);
  EXPECT_EQ(handler->completes, 0);
}

TEST_F(WebRequestTest, BlockingWaitCompletesWithoutFrames) {
  std::string local = TempPath("clip.wav");
  std::ofstream(local, std::ios::binary) << PatternText(3000);

  auto request = UnityWebRequest::Get(server_.Url("/chunked?count=5&size=3000&delay_ms=1"));
  request->SendWebRequest();
  WWW www("file://" + local);

  // Neither PumpUntil nor Frame is called in this test, so the wait itself has to hand the data to
  // the handler and finish the request.
  EXPECT_TRUE(request->WaitBlocking(5));
  EXPECT_TRUE(www.WaitBlocking(5));
  // 5 chunks of 3000 bytes are one continuous pattern of 15000.
  EXPECT_EQ(request->downloadHandler()->text(), PatternText(15000));
  EXPECT_EQ(www.error(), "");
  EXPECT_EQ(www.bytes().size(), 3000u);
}

}  // namespace
// A run whose frames take no time waits for the transfers to settle, so that each answer lands
// on the frame after its transfer ended: a stalled one keeps the wait, an ended or aborted one
// does not.
TEST_F(WebRequestTest, TheSettleWaitHoldsForTransfersStillOnTheNetworkOnly) {
  // The settle wait takes no transfer as argument, so each request must end before the next part
  // of the test or it would affect that part's result.
  WebTransport& transport = WebTransport::Instance();
  auto aborted = UnityWebRequest::Get(server_.Url("/stall?bytes=3000&total=40000"));
  aborted->SendWebRequest();
  ASSERT_TRUE(PumpUntil([&] { return aborted->downloadedBytes() == 3000; }));
  // The server still holds the response, so the wait uses up its 20 ms and reports false.
  EXPECT_FALSE(transport.WaitUntilSettled(std::chrono::milliseconds(20)));
  aborted->Abort();
  // With a wait of zero there is no time for anything to settle: the abort must already have taken
  // the transfer out of the count.
  EXPECT_TRUE(transport.WaitUntilSettled(std::chrono::milliseconds(0)));

  auto stalled = UnityWebRequest::Get(server_.Url("/stall?bytes=5000&total=9000"));
  stalled->SendWebRequest();
  ASSERT_TRUE(PumpUntil([&] { return stalled->downloadedBytes() == 5000; }));
  EXPECT_FALSE(transport.WaitUntilSettled(std::chrono::milliseconds(20)));
  server_.ReleaseStalls();
  ASSERT_TRUE(transport.WaitUntilSettled(std::chrono::seconds(5)));
  // Settling means that the answer is ready for the main thread. This single frame must then
  // deliver it and complete the request.
  Frame();
  EXPECT_TRUE(stalled->isDone());
  EXPECT_EQ(stalled->downloadHandler()->text().size(), 9000u);

  auto slow = UnityWebRequest::Get(server_.Url("/chunked?count=5&size=3000&delay_ms=2"));
  slow->SendWebRequest();
  // A slow but moving transfer is waited for to its end, so one frame is again enough for all 5 *
  // 3000 bytes.
  ASSERT_TRUE(transport.WaitUntilSettled(std::chrono::seconds(5)));
  Frame();
  EXPECT_TRUE(slow->isDone());
  EXPECT_EQ(slow->downloadHandler()->text().size(), 15000u);
}

// A transfer counts as settled only once its answer is posted to the main thread: a frame that
// waited for the transfers finds every answer on its next frame, however late the network
// thread runs after the transfer ended. Here the posting is held: the settle wait holds with it.
TEST_F(WebRequestTest, ATransferIsSettledOnlyOnceItsAnswerIsPosted) {
  WebTransport& transport = WebTransport::Instance();
  std::mutex mu;
  std::condition_variable cv;
  bool posting = false, release = false, posted = false;
  WebTransferRequest request;
  // A head alone: the answer comes in one push, the one that posts it.
  request.method = "HEAD";
  request.url = server_.Url("/status/404");
  // The callback blocks on purpose to hold the answer back. The wait inside is limited to five
  // seconds so that a failing test cannot hang there for good.
  auto transfer = transport.Start(std::move(request), [&] {
    std::unique_lock lock(mu);
    posting = true;
    cv.notify_all();
    // Waiting gives up the mutex, which lets the test thread lock it and set `release`.
    cv.wait_for(lock, std::chrono::seconds(5), [&] { return release; });
    posted = true;
  });
  {
    std::unique_lock lock(mu);
    // Wait until the callback has been entered. Otherwise the false result below could simply mean
    // that the transfer was still running.
    ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(5), [&] { return posting; }));
  }
  EXPECT_FALSE(transport.WaitUntilSettled(std::chrono::milliseconds(20))) << "settled before its answer was posted";
  {
    std::lock_guard lock(mu);
    // Changed under the mutex that the predicate is checked under, so the wake-up cannot fall
    // between that check and the wait.
    release = true;
  }
  cv.notify_all();
  ASSERT_TRUE(transport.WaitUntilSettled(std::chrono::seconds(5)));
  // `posted` is written inside the callback under this mutex, so it is read under it too.
  std::lock_guard lock(mu);
  EXPECT_TRUE(posted);
}

TEST_F(WebRequestTest, ATimeOutSaysTimeOutWhateverTheRedirectLimit) {
  const std::string stall = "/stall?bytes=10";
  // The escaped path decodes to /stall?bytes=10, so this request follows one redirect and then
  // meets the same stall as the direct one.
  const std::string after_redirect = "/redirect-to?path=%2Fstall%3Fbytes%3D10";
  // All at once: the time-out is the one wait of the test.
  std::vector<std::pair<std::string, std::shared_ptr<UnityWebRequest>>> requests;
  for (const std::string& path : {stall, after_redirect}) {
    // Both limits must give the same message: a time-out may not be reported as a redirect
    // problem.
    for (int limit : {-1, 32}) {
      auto request = UnityWebRequest::Get(server_.Url(path));
      request->set_redirectLimit(limit);
      request->set_timeout(1);
      request->SendWebRequest();
      // Path and limit together form the label, so a failure names the combination it came from.
      requests.emplace_back(path + " " + std::to_string(limit), std::move(request));
    }
  }
  for (auto& [what, request] : requests) {
    // The five seconds must stay longer than the one-second time-out, or this wait would give up
    // before the request does.
    ASSERT_TRUE(request->WaitBlocking(5)) << what;
    EXPECT_TRUE(request->isNetworkError()) << what;
    EXPECT_EQ(request->error(), "Request timeout") << what;
  }
}

TEST_F(WebRequestTest, HeadersThatCouldSplitTheRequestAreRefused) {
  struct Case {
    std::string name, value;
  };
  // Covers line breaks in a value and in a name, a lone carriage return, a zero byte, and names
  // with a blank, a colon, brackets or non-ASCII letters. The zero-byte value is built with length
  // 3 because a plain literal would end at the zero and become a harmless "a".
  const Case refused[] = {
      {"X-Note", "a\r\nX-Injected: 1"}, {"X-Note", "a\nX-Injected: 1"},
      {"X-Note", "a\rb"},                {"X-Note", std::string("a\0b", 3)},
      {"X-Injected: 1\r\nX-Note", "a"}, {"X Note", "a"},
      {"X:Note", "a"},                    {"X-N\xC3\xB6te", "a"},
      {"(Note)", "a"},
  };
  auto request = UnityWebRequest::Get(server_.Url("/headers"));
  for (const Case& k : refused) {
    // The refusal comes when the header is set, not on sending, so the same request stays usable
    // and is sent below.
    EXPECT_THROW(request->SetRequestHeader(k.name, k.value), std::invalid_argument)
        << k.name << " = " << k.value;
  }
  // What a header may hold: tabs, spaces, punctuation, UTF-8 bytes in the value.
  request->SetRequestHeader("X-Token_1.a~!", "v 1;\tq=\"x\", \xC3\xA9");
  request->SendWebRequest();
  ASSERT_TRUE(request->WaitBlocking(5));
  // The server answers with the headers it received, so this text shows what really went out: the
  // accepted header unchanged, and nothing of the refused ones.
  const std::string seen = request->downloadHandler()->text();
  EXPECT_NE(seen.find("X-Token_1.a~!: v 1;\tq=\"x\", \xC3\xA9"), std::string::npos) << seen;
  EXPECT_EQ(seen.find("X-Injected"), std::string::npos) << seen;
  EXPECT_EQ(seen.find("X-Note"), std::string::npos) << seen;
}

TEST_F(WebRequestTest, ACompletedHandlerAddedLateIsCalledAtOnce) {
  // Without a network the operation is already done when SendWebRequest returns, which gives a
  // finished operation without any waiting.
  EngineSettings::Current().internet_reachability = NetworkReachability::NotReachable;
  auto offline = UnityWebRequest::Get(server_.Url("/text"))->SendWebRequest();
  ASSERT_TRUE(offline->isDone());  // done before anyone could listen
  int calls = 0;
  offline->completed().Add(Delegate<void(AsyncOperation&)>([&](AsyncOperation& op) {
    EXPECT_EQ(&op, offline.get());
    ++calls;
  }));
  // No frame runs between adding the handler and this check, so the call happened inside Add.
  EXPECT_EQ(calls, 1);
  offline->completed() += Delegate<void(AsyncOperation&)>(
      [](AsyncOperation&) { throw std::runtime_error("late handler"); });
  EXPECT_TRUE(log().Contains(LogType::Exception, "late handler"));  // logged, not thrown
  EXPECT_TRUE(offline->completed().empty());  // called, not kept
}

TEST_F(WebRequestTest, ASentRequestLivesUntilItCompletes) {
  std::string body;
  bool done = false;
  {
    auto request = UnityWebRequest::Get(server_.Url("/chunked?count=5&size=10&delay_ms=20"));
    request->SendWebRequest()->completed().Add(
        Delegate<void(AsyncOperation&)>([&](AsyncOperation& op) {
          auto& finished = static_cast<UnityWebRequestAsyncOperation&>(op);
          body = finished.webRequest()->downloadHandler()->text();
          done = true;
        }));
  }  // fire and forget: the game keeps no reference
  // With 20 ms between chunks the transfer is still running when the scope above closes, so the
  // request has to be kept alive by something other than the caller until its handler has run.
  ASSERT_TRUE(PumpUntil([&] { return done; }));
  EXPECT_EQ(body, PatternText(50));

  // Abort and Dispose still end a request at once.
  for (bool dispose : {false, true}) {
    // A weak reference does not keep the request alive, so it can show whether anyone else still
    // does.
    std::weak_ptr<UnityWebRequest> watch;
    bool ended = false;
    {
      auto request = UnityWebRequest::Get(server_.Url("/stall?bytes=10"));
      watch = request;
      request->SendWebRequest()->completed().Add(
          Delegate<void(AsyncOperation&)>([&](AsyncOperation&) { ended = true; }));
      // Both ways must run the completed handler before returning: `ended` is checked without a
      // frame in between.
      dispose ? request->Dispose() : request->Abort();
      // The error stays readable after Dispose as well.
      EXPECT_EQ(request->error(), "Request aborted");
    }
    EXPECT_TRUE(ended);
    EXPECT_TRUE(watch.expired()) << "nothing keeps an ended request";
  }
}


}  // namespace engine
