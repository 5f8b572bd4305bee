// Drives the run journal's fuzz entry with mutations of journal files a run may leave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/file_paths.h"
#include "platform/engine/debug.h"
#include "support/engine_fixture.h"
#include "tests/support/source_files.h"
#include "ui/windows/run_journal.h"

namespace riposte::testing {
// Namespace and parameter types have to match the entry's definition, or the test fails to link.
int FuzzRunJournal(const std::uint8_t* data, std::size_t size);
}

namespace riposte {
namespace {

class RunJournalFuzzTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    FilePaths::InitForTests((tempDir() / "data").string(), (tempDir() / "cache").string());
  }
  void TearDown() override {
    // The journal is reset first, while the test paths still hold, so that nothing it does then
    // can land outside the temporary folders.
    RunJournal::ResetForTests();
    FilePaths::ResetForTests();
    EngineTest::TearDown();
  }
};

TEST_F(RunJournalFuzzTest, MutatedJournalFilesNeverBreakTheStart) {
  engine::LogCapture log;
  // The seeds differ in shape: one entry after a quit, two entries left in the background, and
  // wrong types, with entries as an object and quit as a string.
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
