// The journal's uploads over a transport that keeps every chunk: switches, chunk limits, what a
// confirmation empties and archives, and the archive channel.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/debug.h"
#include "services/event_journal.h"
#include "tests/services/journal_transport_fake.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

namespace fs = std::filesystem;

class JournalUploadTest : public engine::testing::EngineTest {
 protected:
  std::string Folder() const { return (tempDir() / "cache" / "journal").string(); }
  std::string Path(const char* file) const { return (fs::path(Folder()) / file).string(); }
  std::string Read(const char* file) const {
    std::ifstream in(Path(file), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void Write(const char* file, const std::string& text) const {
    fs::create_directories(Folder());
    std::ofstream(Path(file), std::ios::binary) << text;
  }
  std::unique_ptr<EventJournal> Journal() {
    auto journal = std::make_unique<EventJournal>(Folder());
    journal->SetTransport(transport_.Make());
    return journal;
  }
  testing::JournalTransportFake transport_;
};

// Lines are written whatever the switch; only switch 1 sends them, and the secondary channel has
// its own switch.
TEST_F(JournalUploadTest, OnlySwitchOneSends) {
  const auto journal = Journal();
  EXPECT_EQ(journal->UploadSwitch(), EventJournal::kSwitchUnknown);
  EXPECT_EQ(journal->SecondarySwitch(), EventJournal::kSwitchUnknown);
  journal->Add(5, {});
  journal->AddSecondary(18, {});
  journal->SetUploadSwitch(false);
  journal->SetSecondarySwitch(false);
  journal->Add(6, {});
  journal->AddSecondary(21, {});
  EXPECT_TRUE(transport_.sent.empty());
  EXPECT_EQ(Read(EventJournal::kPendingFile), "{\"kind\":5}\n{\"kind\":6}");

  journal->SetUploadSwitch(true);
  ASSERT_EQ(transport_.sent.size(), 1u);
  EXPECT_EQ(transport_.sent[0].chunk, "{\"kind\":5}\n{\"kind\":6}\n");
  EXPECT_EQ(transport_.sent[0].kind, EventJournal::kPendingKind);
  EXPECT_EQ(journal->Counters().pendingOffset, 21) << "the end of the last line taken";
  EXPECT_EQ(EventJournal::ParseCounters(Read(EventJournal::kCountersFile))->pendingOffset, 21)
      << "saved before the reply";
  journal->SetSecondarySwitch(true);
  ASSERT_EQ(transport_.sent.size(), 2u);
  EXPECT_EQ(transport_.sent[1].chunk, "{\"kind\":18}\n{\"kind\":21}\n");
  EXPECT_EQ(transport_.sent[1].kind, EventJournal::kSecondaryKind);

  // Kind texts are settings.
  journal->SetKindTexts("a", "b", "c");
  journal->Add(7, {});
  ASSERT_EQ(transport_.sent.size(), 3u);
  EXPECT_EQ(transport_.sent[2].chunk, "{\"kind\":7}\n") << "no overlap with the chunk in flight";
  EXPECT_EQ(transport_.sent[2].kind, "a");
}

// A chunk ends with the line that brought it to the limit or past it (bytes of UTF-8 counted);
// the next one starts at the following line.
TEST_F(JournalUploadTest, AChunkEndsAtTheLineThatReachesTheLimit) {
  const struct Case {
    const char* name;
    std::string text;
    std::size_t limit;
    std::vector<std::string> chunks;
  } cases[] = {
      {"exactly at the limit", "aaaa\nbb\ncc", 5, {"aaaa\n", "bb\ncc\n"}},
      {"past the limit", "aaa\nbbbb\ncc", 5, {"aaa\nbbbb\n", "cc\n"}},
      {"two-byte characters", "\xC3\xA9\xC3\xA9\nb\nc", 5, {"\xC3\xA9\xC3\xA9\n", "b\nc\n"}},
      {"no feed at the end", "a", 5, {"a\n"}},
      {"empty lines hold nothing", "\n\na\n\nb", 100, {"a\nb\n"}},
      {"empty file", "", 5, {}},
  };
  for (const Case& c : cases) {
    Write(EventJournal::kPendingFile, c.text);
    int64_t offset = 0;
    std::vector<std::string> chunks;
    for (int i = 0; i < 10; ++i) {
      const auto chunk = EventJournal::ReadChunk(Path(EventJournal::kPendingFile), offset, c.limit);
      ASSERT_TRUE(chunk) << c.name;
      if (chunk->empty()) break;
      chunks.push_back(*chunk);
    }
    EXPECT_EQ(chunks, c.chunks) << c.name;
    EXPECT_EQ(offset, static_cast<int64_t>(c.text.size())) << c.name;
  }
  // A line added after the last chunk starts after its feed; an offset past a replaced file's
  // end reads it from its start; a missing file gives nothing.
  Write(EventJournal::kPendingFile, "a\nb");
  int64_t offset = 3;
  std::ofstream(Path(EventJournal::kPendingFile), std::ios::app) << "\nc";
  EXPECT_EQ(EventJournal::ReadChunk(Path(EventJournal::kPendingFile), offset, 100), "c\n");
  offset = 1000;
  EXPECT_EQ(EventJournal::ReadChunk(Path(EventJournal::kPendingFile), offset, 100), "a\nb\nc\n");
  offset = 0;
  EXPECT_EQ(EventJournal::ReadChunk(Path("none.log"), offset, 100), "");
}

// A confirmed chunk that reached the end empties the pending file, sets its offset to 0 and is
// the archive's last text; one that did not reach the end sends the next chunk a frame later; a
// chunk not confirmed ends the chain and stays out of the archive.
TEST_F(JournalUploadTest, AConfirmedEndEmptiesThePendingFileIntoTheArchive) {
  const auto journal = Journal();
  journal->SetUploadSwitch(true);
  journal->Add(5, {});
  journal->Add(6, {});
  ASSERT_EQ(transport_.sent.size(), 2u);
  transport_.Confirm(0);
  EXPECT_EQ(Read(EventJournal::kArchiveFile), "{\"kind\":5}\n");
  ASSERT_EQ(transport_.frames.size(), 0u) << "everything up to the end is sent";
  EXPECT_EQ(Read(EventJournal::kPendingFile), "");
  EXPECT_EQ(journal->Counters().pendingOffset, 0);
  transport_.Confirm(1);
  EXPECT_EQ(Read(EventJournal::kArchiveFile), "{\"kind\":5}\n{\"kind\":6}\n");

  const struct {
    const char* name;
    bool success;
    std::string reply;
  } refused[] = {
      {"post failed", false, "{\"status\":\"ok\"}"},
      {"other status", true, "{\"status\":\"failed\"}"},
      {"no status", true, "{\"data\":1}"},
      {"status not a text", true, "{\"status\":1}"},
      {"not JSON", true, "{{{"},
      {"empty", true, ""},
  };
  for (const auto& r : refused) {
    EXPECT_FALSE(EventJournal::IsConfirmed(r.success, r.reply)) << r.name;
    const std::size_t at = transport_.sent.size();
    journal->Add(7, {});
    ASSERT_EQ(transport_.sent.size(), at + 1) << r.name;
    transport_.Answer(at, r.success, r.reply);
    EXPECT_TRUE(transport_.frames.empty()) << r.name;
    EXPECT_EQ(Read(EventJournal::kArchiveFile), "{\"kind\":5}\n{\"kind\":6}\n") << r.name;
  }
  EXPECT_NE(Read(EventJournal::kPendingFile), "") << "kept until the file is emptied";
}

// A pending file of several chunks goes one chunk per confirmation, each starting where the last
// ended, all of it into the archive.
TEST_F(JournalUploadTest, TwoChunksFollowWithoutOverlap) {
  std::string text;
  const std::string line(999'999, 'x');
  text = "1" + line + "\n2" + line + "\n3" + line;  // three lines of 1,000,000 bytes
  Write(EventJournal::kPendingFile, text);
  const auto journal = Journal();
  journal->SetUploadSwitch(true);
  ASSERT_EQ(transport_.sent.size(), 1u);
  EXPECT_EQ(transport_.sent[0].chunk, "1" + line + "\n2" + line + "\n");
  transport_.Confirm(0);
  ASSERT_EQ(transport_.frames.size(), 1u);
  EXPECT_EQ(transport_.sent.size(), 1u) << "the next chunk waits for the end of the frame";
  transport_.RunFrame();
  ASSERT_EQ(transport_.sent.size(), 2u);
  EXPECT_EQ(transport_.sent[1].chunk, "3" + line + "\n");
  transport_.Confirm(1);
  EXPECT_EQ(Read(EventJournal::kArchiveFile), text + "\n");
  EXPECT_EQ(Read(EventJournal::kPendingFile), "");
}

// The secondary chain: a confirmation that reached the end empties the file, and the next step
// finds nothing; a missing file ends the chain without a word.
TEST_F(JournalUploadTest, TheSecondaryChainEndsAtAnEmptyOrMissingFile) {
  const auto journal = Journal();
  journal->SetSecondarySwitch(true);
  EXPECT_TRUE(transport_.sent.empty()) << "no file";
  journal->AddSecondary(18, {});
  ASSERT_EQ(transport_.sent.size(), 1u);
  transport_.Confirm(0);
  EXPECT_EQ(Read(EventJournal::kSecondaryFile), "");
  EXPECT_EQ(journal->Counters().secondaryOffset, 0);
  ASSERT_EQ(transport_.frames.size(), 1u);
  transport_.RunFrame();
  EXPECT_EQ(transport_.sent.size(), 1u);
  EXPECT_TRUE(transport_.frames.empty());
  EXPECT_EQ(Read(EventJournal::kArchiveFile), "") << "the secondary file is not archived";
}

// The archive channel moves the pending file into the archive (its offset back to 0, so new
// lines go whole) and sends the archive from its start in every process.
TEST_F(JournalUploadTest, TheArchiveGoesFromItsStartAfterALaunch) {
  Write(EventJournal::kArchiveFile, "old\n");
  Write(EventJournal::kPendingFile, "p1\np2");
  JournalCounters counters;
  counters.pendingOffset = 3;
  Write(EventJournal::kCountersFile, EventJournal::WriteCounters(counters));
  {
    const auto journal = Journal();
    journal->UploadAll();
    EXPECT_EQ(Read(EventJournal::kPendingFile), "");
    EXPECT_EQ(journal->Counters().pendingOffset, 0);
    EXPECT_EQ(EventJournal::ParseCounters(Read(EventJournal::kCountersFile))->pendingOffset, 0);
    ASSERT_EQ(transport_.sent.size(), 1u);
    EXPECT_EQ(transport_.sent[0].chunk, "old\np1\np2\n");
    EXPECT_EQ(transport_.sent[0].kind, EventJournal::kArchiveKind);
    transport_.Confirm(0);
    transport_.RunFrame();
    EXPECT_EQ(transport_.sent.size(), 1u) << "nothing more";
    // A new line goes from the emptied file's start.
    journal->SetUploadSwitch(true);
    journal->Add(5, {});
    ASSERT_EQ(transport_.sent.size(), 2u);
    EXPECT_EQ(transport_.sent[1].chunk, "{\"kind\":5}\n");
    // A reply after the journal went finds nothing to do.
  }
  transport_.Confirm(1);
  const auto later = Journal();
  EXPECT_EQ(later->ArchiveOffset(), 0);
  later->UploadAll();
  ASSERT_EQ(transport_.sent.size(), 3u);
  EXPECT_EQ(transport_.sent[2].chunk, "old\np1\np2\n{\"kind\":5}\n") << "the line of the process before too";
}

}  // namespace
}  // namespace riposte
