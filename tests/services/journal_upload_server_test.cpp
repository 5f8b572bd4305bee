// The journal's uploads against the game server's back-office page over loopback: signed
// chunks, confirmed one after another into the archive, and a chunk the script refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "services/analytics.h"
#include "services/event_journal.h"
#include "tests/services/analytics_fixture.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

namespace fs = std::filesystem;
using game_server::ServiceForm;

class JournalServerTest : public testing::AnalyticsFrontTest<engine::testing::EngineTest> {
 protected:
  // Analytics is initialised and pointed at the loopback page before a test makes its journal, so
  // the very first chunk already goes to the test server.
  void SetUp() override {
    AnalyticsFrontTest::SetUp();
    Analytics::Init(std::string(kSalt), 0, 0);
    Analytics::SetMainAddress(ServiceUrl());
  }
  std::string Folder() const { return (tempDir() / "cache" / "journal").string(); }
  std::string Read(const char* file) const {
    std::ifstream in(fs::path(Folder()) / file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // 5,000 lines of 1,000 bytes with their feeds, the last without.
  static std::string PendingText() {
    std::string text;
    for (int i = 0; i < 5000; ++i) {
      std::string line = std::to_string(i) + ":";
      // Padding to 999 bytes plus the line feed gives 1,000 bytes a line, and 5,000 lines less the
      // last feed give 4,999,999. The number in front makes each line different, so lost, repeated
      // or reordered text changes the result.
      line.resize(999, 'e');
      text += line;
      if (i < 4999) text += '\n';
    }
    return text;
  }
  // The default transport, counting the replies that reach the journal.
  std::unique_ptr<EventJournal> Journal() {
    fs::create_directories(Folder());
    // The stream is a temporary and closes at the end of this statement, so the whole text is on
    // disk before the journal is built on the folder.
    std::ofstream(fs::path(Folder()) / EventJournal::kPendingFile, std::ios::binary) << PendingText();
    auto journal = std::make_unique<EventJournal>(Folder());
    JournalTransport transport = EventJournal::DefaultTransport();
    // The capture copies the default send into the lambda before the assignment replaces it, so
    // the wrapper calls the original and not itself.
    transport.send = [this, send = transport.send](const std::string& chunk, const std::string& kind,
                                                   JournalTransport::Done done) {
      send(chunk, kind, [this, done = std::move(done)](bool success, const std::string& reply) {
        // Counting and passing on happen in one call, so a wait that checks the count between
        // frames finds the reply already handled by the journal.
        ++replies_;
        done(success, reply);
      });
    };
    journal->SetTransport(std::move(transport));
    return journal;
  }
  // Gives the first value of that name. An empty optional keeps a field that was not sent apart
  // from one sent empty.
  static std::optional<std::string> Field(const ServiceForm& form, std::string_view name) {
    for (const auto& [key, value] : form.fields) {
      if (key == name) return value;
    }
    return std::nullopt;
  }
  std::vector<ServiceForm> Chunks() const {
    std::vector<ServiceForm> chunks;
    for (ServiceForm& form : server_.service_forms()) {
      // Forms without a chunk are left out, so the indexes used in the tests count chunks only.
      if (form.chunk) chunks.push_back(std::move(form));
    }
    return chunks;
  }
  int replies_ = 0;
};

TEST_F(JournalServerTest, AFiveMillionBytePendingFileGoesInThreeConfirmedChunks) {
  const std::string text = PendingText();
  ASSERT_EQ(text.size(), 4'999'999u);
  const auto journal = Journal();
  // The switch starts the chain: two chunks of 2,000 lines, 2,000,000 bytes each, then the
  // remaining 1,000 lines. Each reply leads to the next chunk.
  journal->SetUploadSwitch(true);
  ASSERT_TRUE(PumpUntil([&] { return replies_ == 3; }, kFrame, std::chrono::seconds(30)));
  const std::vector<ServiceForm> chunks = Chunks();
  ASSERT_EQ(chunks.size(), 3u);
  std::string sent;
  for (const ServiceForm& chunk : chunks) {
    EXPECT_TRUE(chunk.signature_ok);
    EXPECT_EQ(chunk.status, "ok");
    EXPECT_EQ(Field(chunk, "kind"), EventJournal::kPendingKind);
    sent += Field(chunk, "text").value_or("");
  }
  EXPECT_EQ(Field(chunks[0], "text")->size(), 2'000'000u) << "2,000 whole lines";
  // The file's last line has no feed, so the one expected at the end is added by the journal.
  EXPECT_EQ(sent, text + "\n") << "in order, without overlap";
  EXPECT_EQ(Read(EventJournal::kArchiveFile), text + "\n");
  EXPECT_EQ(Read(EventJournal::kPendingFile), "");
  EXPECT_EQ(journal->Counters().pendingOffset, 0);
}

TEST_F(JournalServerTest, AChunkTheServiceDoesNotConfirmEndsTheChain) {
  // The script must be in place before the switch starts the uploads. It confirms the first chunk
  // and refuses the second.
  ASSERT_FALSE(server_.ExecuteScript("chunk ok\nchunk refused\n"));
  const auto journal = Journal();
  journal->SetUploadSwitch(true);
  ASSERT_TRUE(PumpUntil([&] { return replies_ == 2; }, kFrame, std::chrono::seconds(30)));
  // The refusal counts as a reply, so the wait ends there; these frames give a wrongly sent third
  // chunk time to arrive.
  Frames(3);
  const std::vector<ServiceForm> chunks = Chunks();
  ASSERT_EQ(chunks.size(), 2u) << "no chunk after the refused one";
  EXPECT_EQ(chunks[1].status, "refused");
  // The fallback "?" makes a chunk without a text field fail here instead of matching an empty
  // archive.
  EXPECT_EQ(Read(EventJournal::kArchiveFile), Field(chunks[0], "text").value_or("?"));
  // The offset covers two chunks of 2,000,000 bytes while the archive holds one, so it tells what
  // was sent and not what was confirmed.
  EXPECT_EQ(journal->Counters().pendingOffset, 4'000'000) << "past the refused chunk, saved before the reply";
  EXPECT_EQ(Read(EventJournal::kPendingFile), PendingText()) << "kept until the file is emptied";
}

}  // namespace
}  // namespace riposte
