// The data layer's file download over a loopback server: the last good file stays until a
// whole body replaces it, and no temporary file is left behind.
#include "data/internal/web_fetch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "tests/support/engine_fixture.h"
#include "tests/support/failing_writes.h"
#include "tests/support/loopback_http_server.h"

namespace riposte {
namespace {

// Each test starts with a cache folder that holds just package.bin with a known text, so both a
// changed file and a stray one can be seen.
class WebFetchDownloadTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    folder_ = (tempDir() / "cache").string();
    std::filesystem::create_directories(folder_);
    target_ = folder_ + "/package.bin";
    // The unnamed stream closes at the end of this statement, so the bytes are on disk before a
    // download starts.
    std::ofstream(target_, std::ios::binary) << "last good package";
  }
  void TearDown() override {
    // The limit is static and would carry over into later tests if one that lowers it did not have
    // it put back here.
    WebFetch::SetMaxAnswerBytes(WebFetch::kMaxAnswerBytes);
    // A test that stops at a failed assertion can leave an answer held, so it is let go before the
    // engine is torn down.
    server_.ReleaseStalls();
    EngineTest::TearDown();
  }


  // Runs one download to its end and returns the flag its callback got, or no value if the
  // callback never came. Callers compare with true or false, and an empty optional equals neither.
  std::optional<bool> Download(const std::string& url) {
    std::optional<bool> result;
    int calls = 0;
    WebFetch::Download(url, target_, [&](bool ok) {
      result = ok;
      ++calls;
    });
    // EXPECT is used because the ASSERT forms return without a value and cannot stand in a
    // function that returns one.
    EXPECT_TRUE(PumpUntil([&] { return result.has_value(); })) << url;
    // The extra frames give a second, wrong callback time to arrive before the count is checked.
    Frames(3);
    EXPECT_EQ(calls, 1) << url;
    return result;
  }

  // Binary mode keeps line ends as stored. A file that cannot be opened reads as an empty string.
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  engine::testing::LoopbackHttpServer server_;
  std::string folder_;
  std::string target_;
};

// An answer is kept in memory up to the limit; a longer one stops and says why, once.
TEST_F(WebFetchDownloadTest, AnAnswerLongerThanTheLimitIsRefused) {
  WebFetch::SetMaxAnswerBytes(5000);
  struct Case {
    std::string path;
    // The body size the callback should get: a refused answer hands over 0 bytes, not the part
    // that fitted.
    std::size_t bytes;
    bool refused;
  };
  // The limit itself is allowed: 5000 passes and 5001 does not. The chunked answers add up to 40 *
  // 1000 = 40000, over the limit, and 4 * 1000 = 4000, under it.
  const Case cases[] = {{"/bytes/5000", 5000, false},
                        {"/bytes/5001", 0, true},
                        {"/chunked?count=40&size=1000", 0, true},  // no length announced
                        {"/chunked?count=4&size=1000", 4000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::optional<std::string> error;
    std::vector<uint8_t> body;
    int calls = 0;
    WebFetch::Get(server_.Url(c.path), 5000, [&](std::vector<uint8_t> bytes, std::string why) {
      body = std::move(bytes);
      error = std::move(why);
      ++calls;
    });
    // The callback sets error on success too, so having a value means finished, not failed.
    ASSERT_TRUE(PumpUntil([&] { return error.has_value(); }));
    Frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(body.size(), c.bytes);
    EXPECT_EQ(error->find("longer than 5000 bytes") != std::string::npos, c.refused) << *error;
  }
}

TEST_F(WebFetchDownloadTest, AWholeBodyReplacesTheFileAndLeavesNoTemporary) {
  server_.Serve("/package", "new package");
  EXPECT_EQ(Download(server_.Url("/package")), true);
  EXPECT_EQ(Read(target_), "new package");
  EXPECT_EQ(testing::NamesIn(folder_), std::vector<std::string>{"package.bin"});
}

TEST_F(WebFetchDownloadTest, AFailedDownloadKeepsTheLastGoodFile) {
  engine::testing::RefusedPort refused;
  // All three failures use the same target, so the old text must survive each one in turn.
  for (const std::string& url : {server_.Url("/status/404"), server_.Url("/status/500"),
                                refused.Url("/package")}) {
    EXPECT_EQ(Download(url), false) << url;
    EXPECT_EQ(Read(target_), "last good package") << url;
    EXPECT_EQ(testing::NamesIn(folder_), std::vector<std::string>{"package.bin"}) << url;
  }
}

TEST_F(WebFetchDownloadTest, TheFileStaysWholeWhileTheBodyArrives) {
  std::optional<bool> result;
  WebFetch::Download(server_.Url("/stall?bytes=1000&total=4000"), target_,
                     [&](bool ok) { result = ok; });
  // Waits until the server holds the answer partway, with 1000 of the 4000 bytes asked for before
  // the stall.
  ASSERT_TRUE(PumpUntil([&] { return server_.StalledCount() == 1; }));
  Frames(5);
  EXPECT_EQ(Read(target_), "last good package");
  server_.ReleaseStalls();
  ASSERT_TRUE(PumpUntil([&] { return result.has_value(); }));
  EXPECT_TRUE(*result);
  EXPECT_EQ(std::filesystem::file_size(target_), 4000u);
  EXPECT_EQ(testing::NamesIn(folder_), std::vector<std::string>{"package.bin"});
}

TEST_F(WebFetchDownloadTest, ABodyThatCannotBeWrittenFailsAndKeepsTheFile) {
  std::optional<bool> result;
  {
    // The limit is 65536 bytes, so a body of 200000 cannot be written whole. The block ends it
    // before the file and folder are checked.
    riposte::testing::FileSizeLimit limit(64 * 1024);
    result = Download(server_.Url("/bytes/200000"));
  }
  EXPECT_EQ(result, false);
  EXPECT_EQ(Read(target_), "last good package");
  EXPECT_EQ(testing::NamesIn(folder_), std::vector<std::string>{"package.bin"});
}

}  // namespace
}  // namespace riposte
