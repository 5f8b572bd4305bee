/*
 * Checks what the run journal carries from one run to the next through its file. A test plays a
 * run by calling Start(), which drops the shared instance and starts a new one on the same
 * temporary folders, so calling it again without marking a quit stands for a killed run. Values()
 * and File() read the result back from disk, not from the object in memory.
 */
#include "ui/internal/windows/run_journal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/file_paths.h"
#include "foundation/json/json.h"
#include "platform/engine/debug.h"
#include "support/engine_fixture.h"
#include "tests/support/source_files.h"

namespace riposte::testing {
int FuzzRunJournal(const std::uint8_t* data, std::size_t size);
}

namespace riposte {
namespace {

class RunJournalTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    FilePaths::InitForTests((tempDir() / "data").string(), (tempDir() / "cache").string());
  }
  void TearDown() override {
    RunJournal::ResetForTests();
    FilePaths::ResetForTests();
    EngineTest::TearDown();
  }
  // One run: the journal starts, the steps run, then the run ends as the caller says.
  engine::Ref<RunJournal> Start() {
    // Without this reset Instance() could hand back the last run's object, and the file would not
    // be judged afresh.
    RunJournal::ResetForTests();
    auto journal = RunJournal::Instance();
    journal->StartUp();
    return journal;
  }
  std::string File() {
    std::ifstream in(RunJournal::FilePath());
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::string> Values() {
    std::vector<std::string> out;
    auto doc = Json::Parse(File());
    auto entries = doc->Get(RunJournal::kEntriesKey);
    for (const auto& e : entries->Children()) out.push_back(e->Get("value")->Value());
    return out;
  }
};

// Only two entries remain, so "hub" falls out when the round arrives. The type name loses its
// namespace, and stage and round join as "stage.3/round 2".
TEST_F(RunJournalTest, ThreeRecordsKeepTheLastTwoOldestFirst) {
  Start();
  RunJournal::RecordScreen("hub");
  RunJournal::RecordObjectType("riposte::DialogWindow");
  RunJournal::RecordRoundStart("stage.3", 2);
  EXPECT_EQ(Values(), (std::vector<std::string>{"DialogWindow", "stage.3/round 2"}));
}

TEST_F(RunJournalTest, AKillInTheBackgroundIsCleanAndOneInTheForegroundIsNot) {
  Start()->SetBackground(true);  // went to the background, then killed
  EXPECT_FALSE(Start()->PreviousRunCrashed());
  // That run was killed in the foreground.
  auto third = Start();
  EXPECT_TRUE(third->PreviousRunCrashed());
  third->ClearCrashed();
  EXPECT_FALSE(third->PreviousRunCrashed());
  third->MarkQuit();
  EXPECT_FALSE(Start()->PreviousRunCrashed());
}

TEST_F(RunJournalTest, ADamagedOrOversizedFileMeansUnknownNotACrash) {
  for (const std::string& content : {std::string("{not json"), std::string(RunJournal::kMaxFileBytes + 10, '[')}) {
    // An output stream creates no folders, and the first pass comes before any run could have made
    // them.
    std::filesystem::create_directories(std::filesystem::path(RunJournal::FilePath()).parent_path());
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // Start() reads it. Opening it also truncates the journal left by the first pass.
    std::ofstream(RunJournal::FilePath()) << content;
    auto journal = Start();
    EXPECT_TRUE(journal->PreviousRunCrashed());
    EXPECT_EQ(Values(), (std::vector<std::string>{""}));  // a fresh journal with its run start
  }
}

TEST_F(RunJournalTest, RecordsBeforeTheStartWriteNothing) {
  RunJournal::ResetForTests();
  // The instance exists but StartUp() was not called, so the record has to be dropped rather than
  // create the file.
  RunJournal::Instance();
  RunJournal::RecordScreen("early");
  EXPECT_FALSE(std::filesystem::exists(RunJournal::FilePath()));
}

// Mutations of journal files a run may leave, through the journal's fuzz entry.
TEST_F(RunJournalTest, MutatedJournalFilesNeverBreakTheStart) {
  engine::LogCapture log;
  const std::vector<std::string> seeds = {
      R"({"background":false,"quit":true,"entries":[{"kind":"start","value":"","fights":0,"MiB":512,"KiB":524288}]})",
      R"({"background":true,"quit":false,"entries":[{"kind":"screen","value":"hub"},{"kind":"round","value":"stage.3/round 2"}]})",
      R"({"entries":{"kind":1},"quit":"yes"})",
      "",
  };
  testing::ReplaySeedMutations(testing::FuzzRunJournal, seeds, 600, 17, false, "{}[]\":,0-9a");
}

}  // namespace
}  // namespace riposte
