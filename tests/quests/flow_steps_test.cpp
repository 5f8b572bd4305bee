// The steps that steer the script: a branch runs the chain its conditions pick, from the first
// child on every start; a stage run by name is waited for and never started inside itself; a
// content download asks for https and plain names, checks its digest and ends its chain or its
// stage exactly once; a video ends its step once, also when it is cut short.
#include "quests/internal/steps/flow_steps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/bundle_index.h"
#include "platform/engine/debug.h"
#include "ui/ui_hosts.h"
#include "ui/windows/window_helpers.h"
#include "tests/quests/step_fixtures.h"
#include "tests/quests/step_kind_fixture.h"

namespace riposte {
namespace {

using testing::ImmediateStep;
using testing::StepLog;

// The noOp steps finish at once and leave one line each in the log, so the number of lines tells
// which chain ran. Step kinds and the bundle index are shared between tests, which is why TearDown
// undoes both.
class FlowStepsTest : public testing::StepKindTest {
 protected:
  void SetUp() override {
    StepKindTest::SetUp();
    // The lambda holds its own shared pointer to the log, so every step made later writes to the
    // log the test reads.
    ScriptedStep::RegisterKind(testing::kImmediateKind, [log = log] { return std::make_unique<ImmediateStep>(log); });
    BundleIndex::Instance().Clear();
  }
  void TearDown() override {
    ScriptedStep::UnregisterKind(testing::kImmediateKind);
    BundleIndex::Instance().Clear();
    StepKindTest::TearDown();
  }
  // The id matches the 'pack' used in the documents below. Digest and restart flag keep their
  // defaults, and a test that needs them sets them itself.
  StepHooks::ContentEntry Entry(std::string url, std::string fileName) {
    StepHooks::ContentEntry entry;
    entry.id = "pack";
    entry.url = std::move(url);
    entry.fileName = std::move(fileName);
    return entry;
  }
  std::shared_ptr<StepLog> log = std::make_shared<StepLog>();
};

TEST_F(FlowStepsTest, TheBranchRunsTheChainItsConditionsPick) {
  struct Case {
    const char* conditions;
    std::size_t steps;  // `then` holds one step, `else` two
  };
  // No conditions, or conditions that all hold, pick `then`. One false condition is enough for
  // `else`: 1 together with 0 gives two lines.
  const std::vector<Case> cases{
      {"", 1}, {"<conditions>1</conditions>", 1}, {"<conditions>0</conditions>", 2},
      {"<conditions><test value='1'/><test value='0'/></conditions>", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.conditions);
    log->lines.clear();
    finished = 0;
    Run(std::string("<conditional>") + c.conditions + "<then><noOp/></then><else><noOp/><noOp/></else></conditional>");
    EXPECT_EQ(log->lines.size(), c.steps);
    EXPECT_EQ(finished, 1);
  }
  Run("<conditional><then/></conditional>");
  // An empty chain finishes at once. The loop left the counter at 1, and this run adds one more.
  EXPECT_EQ(finished, 1 + 1);
}

TEST_F(FlowStepsTest, ABranchStartedTwiceRunsItsChainFromTheFirstChildAgain) {
  ScriptedStep* step = Load("<conditional><then><noOp/><noOp/></then></conditional>");
  step->Start(std::make_shared<StageVariables>());
  // Started again without a reset, the branch must run both children anew: 2+2=4 lines. Continuing
  // after the last child would leave only 2.
  step->Start(std::make_shared<StageVariables>());
  EXPECT_EQ(log->lines.size(), 4u);
  EXPECT_EQ(finished, 2);
}

TEST_F(FlowStepsTest, AStageRunByNameIsWaitedForAndNeverStartedInsideItself) {
  // The waiting step does not finish by itself, so the inner stage stays open until the test ends
  // that step.
  ScriptedStep::RegisterKind(testing::kWaitingKind, [] { return std::make_unique<testing::WaitingStep>(); });
  QuestStage* inner = AddStage("<stage name='inner'><steps><inventoryTab/></steps></stage>");
  QuestStage* outer = AddStage("<stage name='outer'><steps><runScript id='inner'/></steps></stage>");
  QuestStage* self = AddStage("<stage name='self'><steps><runScript id='self'/></steps></stage>");
  QuestStage* missing = AddStage("<stage name='missing'><steps><runScript id='nobody'/></steps></stage>");
  outer->Start(std::make_shared<StageVariables>());
  EXPECT_EQ(outer->State, 1);  // waits for the inner stage
  // Ending the inner step ends the inner stage, and that in turn finishes the outer stage's step
  // within the same call.
  inner->Chain.StepAt(0)->Finish();
  EXPECT_EQ(inner->State, 2);
  EXPECT_EQ(outer->State, 2);
  // A stage that names itself or an unknown one has nothing to wait for and must end at once.
  // Waiting for itself, it would never end.
  for (QuestStage* stage : {self, missing}) {
    stage->Start(std::make_shared<StageVariables>());
    EXPECT_EQ(stage->State, 2) << stage->Name;
  }
  // The fixture only takes back the immediate kind, so this one has to be removed here.
  ScriptedStep::UnregisterKind(testing::kWaitingKind);
}

TEST_F(FlowStepsTest, AContentDownloadAsksForHttpsAndPlainNamesAndAFreshAddressEachRun) {
  struct Case {
    std::string url;
    std::string fileName;
    bool downloads;
  };
  // Only the first case passes. The others each break one rule: a scheme other than https, a name
  // that climbs out of the folder, or a name with a subfolder.
  const std::vector<Case> cases{{"https://content.example/pack.bin", "pack.bin", true},
                                {"http://content.example/pack.bin", "pack.bin", false},
                                {"https://content.example/pack.bin", "../pack.bin", false},
                                {"https://content.example/pack.bin", "sub/pack.bin", false},
                                {"file:///etc/passwd", "pack.bin", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url + " " + c.fileName);
    hooks->contentEntries = {Entry(c.url, c.fileName)};
    hooks->downloads.clear();
    log->lines.clear();
    Run("<downloadContent id='pack'><onFailure><noOp/></onFailure></downloadContent>");
    // An accepted entry leaves one request open and no log line, as the download has not been
    // answered yet.
    EXPECT_EQ(hooks->downloads.size(), c.downloads ? 1u : 0u);
    EXPECT_EQ(log->lines.size(), c.downloads ? 0u : 1u);  // a refusal runs onFailure at once
  }
  // Two runs of one entry ask for two addresses.
  hooks->contentEntries = {Entry("https://content.example/pack.bin", "pack.bin")};
  hooks->downloads.clear();
  Run("<downloadContent id='pack'/>");
  Run("<downloadContent id='pack'/>");
  ASSERT_EQ(hooks->downloads.size(), 2u);
  EXPECT_NE(hooks->downloads[0].url, hooks->downloads[1].url);
  // The listed address stays as it is, and the part after ?r= is what differs from run to run.
  EXPECT_TRUE(hooks->downloads[0].url.starts_with("https://content.example/pack.bin?r="));
}

TEST_F(FlowStepsTest, AnUnknownEntryRunsTheFailureChainAtOnce) {
  Run("<downloadContent id='nothing'><onSuccess><noOp/></onSuccess><onFailure><noOp/><noOp/></onFailure></downloadContent>");
  EXPECT_TRUE(hooks->downloads.empty());
  // The success chain holds one step and the failure chain two, so two lines mean that only the
  // failure chain ran.
  EXPECT_EQ(log->lines.size(), 2u);
  EXPECT_EQ(finished, 1);
}

// A file that misses its digest, or whose entry lists none, is removed and never recorded.
TEST_F(FlowStepsTest, AFileThatMissesItsDigestIsRemovedAndNeverRecorded) {
  engine::LogCapture capture;
  // The first digest has the length of a SHA-256 in hex but does not fit the file; the second is
  // empty, as in an entry that lists none.
  for (const std::string& digest : {std::string(64, 'a'), std::string()}) {
    SCOPED_TRACE(digest.empty() ? "no digest" : "wrong digest");
    StepHooks::ContentEntry entry = Entry("https://content.example/pack.bin", "pack.bin");
    entry.digest = digest;
    hooks->contentEntries = {entry};
    hooks->downloads.clear();
    log->lines.clear();
    finished = 0;
    Run("<downloadContent id='pack'><onFailure><noOp/></onFailure></downloadContent>");
    ASSERT_EQ(hooks->downloads.size(), 1u);
    // The folder is taken from the request itself, so the file lies where the step will look for
    // it.
    const std::filesystem::path file = std::filesystem::path(hooks->downloads[0].folder) / "pack.bin";
    WriteFile(file, "not what the digest says");
    // The download reports success, so only the digest check can send the step into the failure
    // chain.
    hooks->AnswerDownload(0, true);
    hooks->AnswerDownload(0, true);  // a second answer is no answer
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(BundleIndex::Instance().Contains("pack.bin"));
    EXPECT_EQ(log->lines.size(), 1u);
    EXPECT_EQ(finished, 1);
  }
  EXPECT_TRUE(capture.Contains("'pack.bin' comes without a digest; removed"));
}

TEST_F(FlowStepsTest, WithTheRestartFlagTheStageEndsInsteadOfTheStep) {
  StepHooks::ContentEntry entry = Entry("https://content.example/pack.bin", "pack.bin");
  entry.restartAfter = true;
  hooks->contentEntries = {entry};
  QuestStage* stage = AddStage("<stage name='content'><steps><downloadContent id='pack'/><noOp/></steps></stage>");
  stage->Start(std::make_shared<StageVariables>());
  // The download fails, and still the restart is asked for and the stage ends: the flag applies to
  // either outcome.
  hooks->AnswerDownload(0, false);
  EXPECT_EQ(hooks->restarts.size(), 1u);
  EXPECT_EQ(stage->State, 2);
  EXPECT_TRUE(log->lines.empty());  // the step after it never ran
}

TEST_F(FlowStepsTest, AVideoCutShortFinishesItsStepOnceAndStopsThePlayer) {
  auto* step = dynamic_cast<PlayVideoStep*>(Run("<playVideo id='intro'/>"));
  ASSERT_NE(step, nullptr);
  EXPECT_TRUE(step->IsPlaying());
  EXPECT_EQ(finished, 0);
  // Copied before the reset so that the player's end can still arrive afterwards, as it would from
  // a video that was already stopping.
  const std::function<void()> lateEnd = hooks->videoEnd;
  // Resetting a playing step stops the player and finishes the step, so whatever waits for it is
  // not left hanging.
  step->Reset();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(hooks->videoStops, 1);
  // Neither the late end nor a second reset may finish the step again; the counter stays at 1.
  lateEnd();
  step->Reset();
  EXPECT_EQ(finished, 1);
  // A name with a separator never reaches the player; nothing to play finishes at once.
  Run("<playVideo id='../intro'/>");
  hooks->videoAvailable = false;
  Run("<playVideo id='missing'/>");
  // 'missing' was put to the player, which had nothing to play, while '../intro' was refused
  // before that. Both finish, which takes the counter from 1 to 3.
  EXPECT_EQ(hooks->videos, (std::vector<std::string>{"intro", "missing"}));
  EXPECT_EQ(finished, 3);
}

class UrlHooks : public WindowHelpers::Hooks {
 public:
  std::vector<std::string> AllowedHosts() override { return {"riposte.example"}; }
  void OpenUrl(const std::string& url) override { opened.push_back(url); }
  std::vector<std::string> opened;
};

TEST_F(FlowStepsTest, AnAddressOpensOnlyOverHttpsOnAConfiguredHost) {
  auto urls = std::make_shared<UrlHooks>();
  UiHosts::Modify([&](UiHosts& hosts) { hosts.windowHelpers = urls; });
  // The host must match as a whole: riposte.example.evil begins with the allowed name and is still
  // refused. The empty address is refused as well.
  for (const char* url : {"https://riposte.example/news", "http://riposte.example/news", "https://elsewhere.example/",
                          "https://riposte.example.evil/", "javascript:alert(1)", ""}) {
    Run(std::string("<openUrl url='") + url + "'/>");
  }
  UiHosts::Modify([](UiHosts& hosts) { hosts.windowHelpers = nullptr; });
  EXPECT_EQ(urls->opened, (std::vector<std::string>{"https://riposte.example/news"}));
  // A refused address does not hold up the chain; all six steps finish.
  EXPECT_EQ(finished, 6);
}

TEST_F(FlowStepsTest, AFightWithoutItsSetUpGoesToTheHubAndAStageByNameIsQueued) {
  Run("<startFight id='nothing'/>");
  // With no fight under that id the step shows screen 2, the hub, and finishes.
  EXPECT_EQ(hooks->shownScreens, (std::vector<std::pair<int, bool>>{{2, true}}));
  QuestStage* later = AddStage("<stage name='later'><steps><empty/></steps></stage>");
  Run("<startScript name='later'/>");
  // The stage is only put in the queue and the step finishes without waiting for it, unlike
  // runScript, which stays open until its stage ends.
  EXPECT_TRUE(ScriptRuntime::Instance().IsQueued(later));
  EXPECT_EQ(finished, 2);
}

}  // namespace
}  // namespace riposte
