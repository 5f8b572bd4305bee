// Download sinks: the counters, refusals and completion, by hand and as a request's handler.
#include "net/download_sink.h"

#include <gtest/gtest.h>

#include "platform/web/unity_web_request.h"
#include "tests/net/net_fixture.h"

namespace riposte::testing {
namespace {

// Calls the handler entry points the web layer would call.
class ProbeSink : public MemoryDownloadSink {
 public:
  // The address is only a label here: the chunks are handed in by hand and nothing is requested.
  ProbeSink() : MemoryDownloadSink(std::make_shared<DownloadAddress>("http://example.com/f.bin")) {}
  bool Data(std::span<const std::uint8_t> chunk, int count) { return ReceiveData(chunk, count); }
  void Length(int n) { ReceiveContentLength(n); }
  void End() { CompleteContent(); }
  float ProgressNow() const { return GetProgress(); }
  using MemoryDownloadSink::Reserved;
  std::vector<int32_t> offsets;

 protected:
  // Notes where each accepted chunk starts and then passes it on; without the call to the base
  // class the bytes would not be stored.
  void OnData(std::span<const std::uint8_t> chunk, int32_t offset, int32_t count) override {
    offsets.push_back(offset);
    MemoryDownloadSink::OnData(chunk, offset, count);
  }
};

TEST(DownloadSinkTest, CountsChunksAndRefusesEmptyOrLateOnes) {
  ProbeSink sink;
  EXPECT_EQ(sink.Url(), "http://example.com/f.bin");
  // The buffer is larger than the chunks and is overwritten between them. The sink therefore has
  // to go by the count and copy the bytes before it returns.
  std::vector<std::uint8_t> buffer(8192, 0);
  buffer[0] = 1, buffer[1] = 2, buffer[2] = 3;
  sink.Length(5);
  EXPECT_EQ(sink.ExpectedLength(), 5);
  EXPECT_TRUE(sink.Data(buffer, 3));
  // 3 of 5 announced bytes give 0.6.
  EXPECT_FLOAT_EQ(sink.ProgressNow(), 0.6f);
  EXPECT_FALSE(sink.Data({}, 0));  // no chunk array
  buffer[0] = 4, buffer[1] = 5;
  EXPECT_TRUE(sink.Data(buffer, 2));
  // The refused empty chunk leaves no offset behind, and the second accepted one starts at 3,
  // where the first ended.
  EXPECT_EQ(sink.offsets, (std::vector<int32_t>{0, 3}));
  EXPECT_EQ(sink.data(), (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));

  sink.Abort();
  // After an abort a chunk is turned away before it is counted, so the received length stays at 5.
  EXPECT_FALSE(sink.Data(buffer, 2));
  EXPECT_EQ(sink.ReceivedLength(), 5);
  // An aborted body is never complete, whoever completes it afterwards.
  sink.Complete();
  sink.End();
  EXPECT_FALSE(sink.IsComplete());
  EXPECT_EQ(sink.ExpectedLength(), 5);
}

TEST(DownloadSinkTest, CompletionSetsTheExpectedLengthToWhatArrived) {
  ProbeSink unknown;
  std::vector<std::uint8_t> buffer(8192, 7);
  unknown.Data(buffer, 100);
  // Without an announced length there is nothing to measure against, so progress stays 0.
  // Completion sets the expected length to the 100 bytes received, and 100 of 100 gives 1.
  EXPECT_FLOAT_EQ(unknown.ProgressNow(), 0.0f);  // no announced length
  unknown.End();
  EXPECT_TRUE(unknown.IsComplete());
  EXPECT_EQ(unknown.ExpectedLength(), 100);
  EXPECT_FLOAT_EQ(unknown.ProgressNow(), 1.0f);

  ProbeSink empty;
  // An empty body can be complete as well, but 0 of 0 bytes is reported as progress 0.
  empty.Complete();
  EXPECT_TRUE(empty.IsComplete());
  EXPECT_FLOAT_EQ(empty.ProgressNow(), 0.0f);
}

// A body that arrives in many small chunks grows its buffer a few times, not once per chunk (a
// buffer grown by each chunk made a body of N bytes cost N^2).
TEST(DownloadSinkTest, ManySmallChunksGrowTheBufferGeometrically) {
  ProbeSink sink;
  const std::vector<std::uint8_t> byte(1, 9);
  int grown = 0;
  std::size_t room = sink.Reserved();
  for (int i = 0; i < 100000; ++i) {
    ASSERT_TRUE(sink.Data(byte, 1));
    if (sink.Reserved() != room) ++grown, room = sink.Reserved();
  }
  EXPECT_EQ(sink.ReceivedLength(), 100000);
  EXPECT_EQ(sink.data().size(), 100000u);
  // Doubling from one byte passes 100000 after 17 steps (131072), so 64 leaves room for gentler
  // growth factors. Growing with each chunk would take up to 100000 steps.
  EXPECT_LT(grown, 64);
}

class DownloadSinkLoopbackTest : public NetTest {};

TEST_F(DownloadSinkLoopbackTest, AnnouncedAndReceivedBytesOverARequest) {
  auto request = engine::UnityWebRequest::Get(server_.Url("/bytes/20000"));
  // The sink gets no address of its own, since the request already knows where to load from.
  auto sink = std::make_shared<MemoryDownloadSink>(nullptr);
  request->set_downloadHandler(sink);
  request->SendWebRequest();
  ASSERT_TRUE(PumpUntil([&] { return request->isDone(); }));
  // Nobody sets this length by hand here: it reaches the sink through the request.
  EXPECT_EQ(sink->ExpectedLength(), 20000);
  EXPECT_EQ(sink->ReceivedLength(), 20000);
  EXPECT_TRUE(sink->IsComplete());
  EXPECT_EQ(sink->data(), engine::testing::LoopbackHttpServer::Pattern(20000));
  EXPECT_FLOAT_EQ(request->downloadProgress(), 1.0f);
}

TEST_F(DownloadSinkLoopbackTest, AbortedSinkStopsTheTransfer) {
  auto request = engine::UnityWebRequest::Get(server_.Url("/stall?bytes=3000&total=9000"));
  auto sink = std::make_shared<MemoryDownloadSink>(nullptr);
  request->set_downloadHandler(sink);
  request->SendWebRequest();
  // The server holds back the rest after 3000 of 9000 bytes, so the abort is sure to fall in the
  // middle of the body.
  ASSERT_TRUE(PumpUntil([&] { return sink->ReceivedLength() == 3000; }));
  sink->Abort();
  // The held bytes are let go only after the abort. The sink must not take them, and the request
  // has to end with an error instead of waiting for the full 9000.
  server_.ReleaseStalls();
  ASSERT_TRUE(PumpUntil([&] { return request->isDone(); }));
  EXPECT_EQ(request->error(), "Request aborted");
  EXPECT_EQ(sink->ReceivedLength(), 3000);
  EXPECT_FALSE(sink->IsComplete());
}

}  // namespace
}  // namespace riposte::testing
