// The start-up as the game composes it: the pipeline over the data set reads the fight
// definitions, a restart clears and reads them again, and a damaged document is fatal.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_scenes.h"
#include "content/fight/definition_names.h"
#include "core/core_fixture.h"
#include "device/native_dialog.h"
#include "content/moves/move_data.h"

namespace riposte::testing {
namespace {

// Notes how many moves the store holds when the profile load starts.
class ProfileStepHost : public RecordingStartupHost {
 public:
  void StartProfileLoad(int argument) override {
    movesAtProfileLoad = static_cast<int>(FightStatics::Moves().size());
    RecordingStartupHost::StartProfileLoad(argument);
  }
  int movesAtProfileLoad = -1;
};

class StartupFightDefinitionsTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    FightStatics::Clear();
    app::InstallGameServices();
    host = std::make_shared<ProfileStepHost>();
    startup = host;
    StartupHost::Install(host);
    ScreenHost::Install(screens);
  }
  void TearDown() override {
    ConfigLoader::SetFightDefinitionsLoader(nullptr);
    FightStatics::Clear();
    CoreTest::TearDown();
  }

  void InstallAssets() {
    InstallDataSet(false);
    for (const auto& file : std::filesystem::directory_iterator(SourceAssets() / "data" / "fights")) {
      WriteFile(FightsFolder() / file.path().filename(), ReadFile(file.path()));
    }
  }
  std::filesystem::path FightsFolder() { return resources() / "data" / "fights"; }
  std::filesystem::path Document() { return FightsFolder() / std::string(fight_names::kFileName); }

  int RunToFinish(int limit = 400) {
    for (int n = 1; n <= limit; ++n) {
      Frame();
      auto loader = LoaderScreen::Instance();
      if (loader && loader->finished()) return n;
    }
    return -1;
  }

  std::shared_ptr<ProfileStepHost> host;
};

TEST_F(StartupFightDefinitionsTest, ThePipelineReadsTheDefinitionsBeforeTheProfileLoad) {
  InstallAssets();
  InitPaths();
  Open(0);
  ASSERT_GT(RunToFinish(), 0);
  EXPECT_EQ(host->movesAtProfileLoad, 13);
  ASSERT_TRUE(FightStatics::FindMove("punch"));
  EXPECT_EQ(FightStatics::FindMove("punch")->LinkedMove.lock(), FightStatics::FindMove("idle"));
  EXPECT_EQ(host->Count("fatal"), 0);
}

TEST_F(StartupFightDefinitionsTest, ARestartClearsTheDefinitionsAndReadsThemAgain) {
  InstallAssets();
  InitPaths();
  Open(0);
  ASSERT_GT(RunToFinish(), 0);
  std::weak_ptr<MoveData> before = FightStatics::FindMove("punch");
  ASSERT_FALSE(before.expired());

  // The document changes between the two start-ups: the second one must read it, not keep
  // what the first read.
  std::string text = ReadFile(Document());
  const std::string from = "name=\"walk\"";
  const auto at = text.find(from);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, from.size(), "name=\"stride\"");
  WriteFile(Document(), text);
  ForgetBuiltInFiles();

  Open(0);
  Frame();
  EXPECT_EQ(host->Count("upper reset"), 1);
  EXPECT_TRUE(FightStatics::Moves().empty());
  EXPECT_FALSE(FightStatics::FindMove("punch"));
  EXPECT_TRUE(before.expired());

  host->movesAtProfileLoad = -1;
  ASSERT_GT(RunToFinish(), 0);
  EXPECT_EQ(host->movesAtProfileLoad, 13);
  EXPECT_TRUE(FightStatics::FindMove("stride"));
  EXPECT_FALSE(FightStatics::FindMove("walk"));
  EXPECT_TRUE(FightStatics::FindMove("punch"));
}

TEST_F(StartupFightDefinitionsTest, ADamagedDocumentIsFatalOnceAndItsDialogEndsTheProcess) {
  InstallAssets();
  // A required section of the document is gone.
  std::string text = ReadFile(Document());
  for (const std::string tag : {"<handlers>", "</handlers>"}) {
    const auto at = text.find(tag);
    ASSERT_NE(at, std::string::npos) << tag;
    text.replace(at, tag.size(), tag[1] == '/' ? "</handler_list>" : "<handler_list>");
  }
  WriteFile(Document(), text);
  InitPaths();
  Open(0);
  Frames(60);

  EXPECT_TRUE(StartupState::Failed());
  EXPECT_EQ(host->Count("fatal"), 1);  // no retry on the following frames
  EXPECT_NE(host->fatalMessage.find(std::string(fight_names::kFileName)), std::string::npos)
      << host->fatalMessage;
  EXPECT_NE(host->fatalMessage.find("'handlers'"), std::string::npos) << host->fatalMessage;
  EXPECT_EQ(host->Count("game data"), 0);  // frozen: no later step ran
  EXPECT_EQ(host->movesAtProfileLoad, -1);
  EXPECT_FALSE(LoaderScreen::Instance()->finished());

  auto dialog = StartupHost::ShownDialog();
  ASSERT_TRUE(dialog);
  ASSERT_EQ(dialog->Buttons().size(), 1u);
  dialog->OnButton(dialog->Buttons()[0].first);
  EXPECT_TRUE(AppRoot::Terminated());
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_NE(AppRoot::TerminateReason().find(std::string(fight_names::kFileName)), std::string::npos);
}

// The master configuration is one the game cannot run without: one that does not parse stops
// the start-up with one fatal error naming it, as a missing section does.
TEST_F(StartupFightDefinitionsTest, AMasterConfigurationThatDoesNotParseIsFatal) {
  InstallAssets();
  WriteFile(resources() / "data" / "master.xml", "<config><switches>");
  InitPaths();
  Open(0);
  Frames(60);
  EXPECT_TRUE(StartupState::Failed());
  EXPECT_EQ(host->Count("fatal"), 1);
  EXPECT_NE(host->fatalMessage.find("master.xml"), std::string::npos) << host->fatalMessage;
  EXPECT_NE(host->fatalMessage.find("does not parse"), std::string::npos) << host->fatalMessage;
  EXPECT_EQ(host->Count("game data"), 0);
}

}  // namespace
}  // namespace riposte::testing
