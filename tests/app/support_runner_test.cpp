// The runner and the back office of its in-process server: the journal's files in the home's
// cache with the start request and a chunk on the server's form page; a console report on its
// report page; a fatal problem posts its report (text, log and saved data) and the game quits
// once, the run ending with 1; so does damaged saved data found at start-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/exit_codes.h"
#include "app/runner.h"
#include "app/runner_options.h"
#include "platform/engine/debug.h"
#include "services/event_journal.h"
#include "services/game_exit.h"
#include "services/support_manager.h"
#include "support/engine_fixture.h"
#include "tests/app/runner_output.h"
#include "tests/app/runner_walk_fixture.h"

namespace riposte::app {
namespace {

// Runs the whole game through the runner with its in-process server and judges each run from
// outside: by exit code, printed server lines, captured log and files left in the home. Each test
// fills in its options and hands them to RunWithCode, which points the run at the test's temporary
// directory, so InHome can search that same directory afterwards. Anything the run must find at
// start-up, such as a server script or a damaged save, has to be written before that call.
class SupportRunnerTest : public testing::RunnerWalkTest {
 protected:
  // Takes the options by value, so the overrides below win over what a test set and leave the
  // test's own copy unchanged. The output is returned and the exit code comes back through the
  // reference.
  std::string RunWithCode(RunnerOptions options, int& code) {
    StartWalkClock();
    options.paced = false;
    options.skip_tutorial = true;
    options.home_dir = tempDir().string();
    return testing::RunWithOutput(options, code);
  }
  // The file name must match exactly, while the folder may appear anywhere in the full path, so a
  // file nested deeper below it is found too.
  bool InHome(const std::string& name, const std::string& folder) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tempDir())) {
      if (entry.path().filename() == name && entry.path().string().find(folder) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(SupportRunnerTest, AnOnlineRunLeavesTheJournalAndSendsTheStartRequestAndAChunk) {
  const std::string script = (tempDir() / "upload.txt").string();
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before the runner reads it.
  std::ofstream(script) << "start upload 1\n";
  RunnerOptions options;
  options.online = true;
  options.server_script = script;
  options.nickname = "Journal_1";
  options.max_frames = 1200;
  int code = -1;
  const std::string text = RunWithCode(options, code);
  EXPECT_EQ(code, kExitDone) << text;
  EXPECT_NE(text.find("server: form start signed\n"), std::string::npos) << text;
  EXPECT_NE(text.find("server: form chunk signed\n"), std::string::npos) << text;
  EXPECT_TRUE(InHome(EventJournal::kPendingFile, "cache")) << "the journal's files stay in the cache";
  // The journal is a single shared instance that outlives this test, so its upload is switched off
  // for whatever runs next in the process. The checks above are EXPECTs, which don't return on
  // failure, so this line is still reached after one fails.
  EventJournal::Instance().SetUploadSwitch(false);
}

TEST_F(SupportRunnerTest, AConsoleReportReachesTheReportPageAndLeavesItsCopy) {
  RunnerOptions options;
  options.online = true;
  options.developer = true;
  options.nickname = "Report_1";
  options.commands.push_back({"sendReport", {"from the runner test"}, 300});
  options.max_frames = 900;
  int code = -1;
  const std::string text = RunWithCode(options, code);
  EXPECT_EQ(code, kExitDone) << text;
  EXPECT_NE(text.find("server: report ok: "), std::string::npos) << text;
  // Searched from the start of the output, independently of the line matched above.
  EXPECT_NE(text.find(SupportReportNames::kReportEntry), std::string::npos);
  EXPECT_TRUE(InHome(SupportReportNames::kArchiveCopyName, "persistent"));
}

TEST_F(SupportRunnerTest, AFatalProblemPostsTheReportAndTheGameQuitsOnce) {
  // Created before the run so that it is already capturing when the quit message is logged.
  engine::LogCapture log;
  RunnerOptions options;
  options.online = true;
  options.developer = true;
  options.nickname = "Fatal_1";
  options.commands.push_back({"reportProblem", {"the save is damaged"}, 300});
  options.max_frames = 3000;
  int code = -1;
  const std::string text = RunWithCode(options, code);
  EXPECT_EQ(code, kExitFailed) << text;
  EXPECT_NE(text.find("error: the game closed after a fatal problem"), std::string::npos) << text;
  // Matched as one string, so the order counts as well: saved data, then log, then report.
  const std::string expected = std::string("server: report ok: ") + SupportReportNames::kSavedDataEntry + ", " +
                               SupportReportNames::kLogEntry + ", " + SupportReportNames::kReportEntry;
  EXPECT_NE(text.find(expected), std::string::npos) << text;
  int quits = 0;
  // Counts the entries that begin with the quit text; a missing quit gives 0 and a repeated one 2,
  // and both fail the check.
  for (const auto& e : log.entries()) quits += e.message.starts_with(GameExit::kQuitText) ? 1 : 0;
  EXPECT_EQ(quits, 1);
}

TEST_F(SupportRunnerTest, DamagedSavedDataAtStartUpPostsTheReportAndTheRunFails) {
  // A stored version document without its signature.
  const std::filesystem::path user = tempDir() / "persistent" / "user";
  // An output stream doesn't create folders, and the run that would fill this home hasn't started
  // yet.
  std::filesystem::create_directories(user);
  std::ofstream(user / "data_version.xml") << "<?xml version=\"1.0\"?><version/>";
  int code = -1;
  engine::LogCapture log;
  RunnerOptions options;
  options.online = true;
  options.developer = true;
  options.nickname = "Damaged_1";
  options.max_frames = 3000;
  const std::string text = RunWithCode(options, code);
  EXPECT_EQ(code, kExitFailed) << text;
  // Checks just the line's beginning, leaving open which entries the report holds.
  EXPECT_NE(text.find("server: report ok: "), std::string::npos) << text;
  int quits = 0;
  for (const auto& e : log.entries()) quits += e.message.starts_with(GameExit::kQuitText) ? 1 : 0;
  EXPECT_EQ(quits, 1);
}

}  // namespace
}  // namespace riposte::app
