/*
 * Drives the start-up pipeline update by update, first with single tasks, then with the staged
 * actions, then with the whole loader screen. Nothing advances between updates, so the tests can
 * count them exactly and compare the order of calls recorded in `startup`. The loader tests
 * install the data set, set up the paths and open the loader in that order, and make their changes
 * to files or host settings before opening it. The last group skips the pipeline and calls the
 * damaged-file handling directly.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "base/startup_exception.h"
#include "core/core_fixture.h"
#include "core/input/key_input.h"
#include "data/config_names.h"
#include "device/native_dialog.h"
#include "platform/ui/image.h"

namespace riposte {
namespace {

using testing::CoreTest;

// A task that finishes in its first update and counts its updates.
class QuickTask : public StartupTask {
 public:
  void Update() override {
    ++updates;
    SetDone();
  }
  int updates = 0;
};

// Gives the number of the update, counted from one, after which the task is done, or -1 when the
// limit is used up. The limit keeps a stuck task from hanging the test.
int UpdatesUntilDone(StartupTask& task, int limit = 100) {
  task.Start();
  for (int n = 1; n <= limit; ++n) {
    task.Update();
    if (task.IsDone()) return n;
  }
  return -1;
}

TEST(StartupTaskTest, EveryFinishedChildCostsAFurtherCall) {
  for (int children : {0, 1, 3, 7}) {
    StartupTask root;
    for (int i = 0; i < children; ++i) root.AddTask(std::make_shared<QuickTask>());
    // A child takes one update to run and another to be found done, and a last update finds
    // nothing left. Three children therefore need 2 * 3 + 1 = 7 updates, and an empty root needs
    // one.
    EXPECT_EQ(UpdatesUntilDone(root), 2 * children + 1) << children << " children";
  }
}

TEST(StartupTaskTest, TheNextChildNeverStartsInTheCallThatFindsItsPredecessorDone) {
  StartupTask root;
  auto first = std::make_shared<QuickTask>();
  auto second = std::make_shared<QuickTask>();
  root.AddTask(first);
  root.AddTask(second);
  root.Start();
  root.Update();  // first starts and finishes
  root.Update();  // first found done
  // The second update was spent on noticing that the first child is done, so the second child has
  // to wait for the third.
  EXPECT_FALSE(second->IsStarted());
  root.Update();
  EXPECT_EQ(second->updates, 1);
}

TEST(StartupTaskTest, AddingATaskTwiceKeepsItsPlaceAndStopKeepsTheState) {
  StartupTask root;
  auto a = std::make_shared<QuickTask>();
  auto b = std::make_shared<QuickTask>();
  EXPECT_EQ(root.AddTask(a), 0);
  EXPECT_EQ(root.AddTask(b), 1);
  // A task already in the list gives back its old index and is not added again.
  EXPECT_EQ(root.AddTask(a), 0);
  EXPECT_EQ(root.AddTasks({a, b}), 2);  // the list form appends as it is
  // Two tasks from the single adds and two from the list, which does not filter out duplicates.
  EXPECT_EQ(root.children().size(), 4u);
  root.Stop();
  root.Update();  // not started: nothing happens
  EXPECT_FALSE(a->IsStarted());
  root.Clear(false);
  EXPECT_TRUE(root.IsEmpty());
}

class StagedInitTest : public CoreTest {
 protected:
  // Records in which update each static action ran.
  void RecordStaticActions() {
    // Slots 5, 6, 7 and 11 get no recording action here. The slot is captured by value because it
    // changes with the loop, while `update` is read through the fixture when the action runs.
    for (int slot : {1, 2, 3, 4, 8, 9, 10, 12, 13}) {
      StagedInitTask::SetStaticAction(slot, [this, slot] { ranAt[slot] = update; });
    }
  }
  // Returns the update in which the task finished, or -1. An exception is counted and does not end
  // the loop, so the task can go on in the next update. The loop counter is a fixture member
  // because the recording actions read it.
  int Run(StagedInitTask& task, int limit = 60) {
    task.Start();
    for (update = 1; update <= limit; ++update) {
      try {
        task.Update();
      } catch (const std::runtime_error&) {
        ++thrown;
      }
      if (task.IsDone()) return update;
    }
    return -1;
  }
  std::map<int, int> ranAt;
  int update = 0;
  int thrown = 0;
};

TEST_F(StagedInitTest, OneActionEverySecondFrameTheFirstAtOnce) {
  RecordStaticActions();
  StagedInitTask task;
  // Slot n runs in update 2n - 1, so slot 13 runs in update 25, and one more update finds the task
  // done.
  EXPECT_EQ(Run(task), 26);
  EXPECT_EQ(ranAt[1], 1);
  EXPECT_EQ(ranAt[2], 3);
  EXPECT_EQ(ranAt[13], 25);
  // The bound objects and the store set-up, in slot order.
  EXPECT_EQ(startup->calls, (std::vector<std::string>{"game data", "store", "shop lists", "third"}));
}

TEST_F(StagedInitTest, AThrowingActionIsNotRepeatedAndTheNextRunsWithoutAnIdleFrame) {
  RecordStaticActions();
  int runs = 0;
  // Has to follow RecordStaticActions, which would otherwise put its own action back in slot 2.
  StagedInitTask::SetStaticAction(2, [&runs] {
    ++runs;
    throw std::runtime_error("action failed");
  });
  StagedInitTask task;
  // The throw in update 3 takes away the idle update after it: slot 3 runs in update 4 instead of
  // 5. All later slots move up by one, so the end comes at 25 instead of 26.
  EXPECT_EQ(Run(task), 25);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(thrown, 1);
  EXPECT_EQ(ranAt[3], 4);
}

class LoaderTest : public CoreTest {
 protected:
  // Runs frames until the pipeline reports the profile and the finishing step ran.
  int RunToFinish(int limit = 400) {
    for (int n = 1; n <= limit; ++n) {
      Frame();
      auto loader = LoaderScreen::Instance();
      if (loader && loader->finished()) return n;
    }
    return -1;
  }
  // Tests that must change an installed file first write these three steps out themselves, because
  // the change has to fall between them.
  void Boot() {
    InstallDataSet(false);
    InitPaths();
    Open(0);
  }
};

TEST_F(LoaderTest, ThePipelineRunsOverTheDataSetToTheProfileAndGoesOnlineAfterwards) {
  Boot();
  ASSERT_GT(RunToFinish(), 0);
  // Comparing the whole list fixes the order and also rules out extra calls. Going online has to
  // come after the profile load.
  EXPECT_EQ(startup->calls,
            (std::vector<std::string>{"content", "commands", "sign-in", "platform", "folder", "language",
                                      "game data", "store", "shop lists", "third", "trigger 18",
                                      "trigger 49", "profile load 0", "online"}));
  EXPECT_TRUE(StartupState::ScriptsDone());
  EXPECT_TRUE(AppRoot::Instance());
  EXPECT_TRUE(KeyInput::Exists());
  // The configuration really loaded: the switch section's values, the intro video switch on
  // (the recording host wants no video, so none plays).
  EXPECT_TRUE(SwitchFlags::Get3());
  EXPECT_FLOAT_EQ(SwitchFlags::GetHudScale(), 1.2f);
  auto loader = LoaderScreen::Instance();
  ASSERT_TRUE(loader->panel);
  EXPECT_TRUE(loader->panel->activeSelf());  // no video: the panel shows at once
  EXPECT_EQ(startup->Count("damaged message"), 0);

  // After the finishing step the pipeline is empty and done; nothing runs again.
  Frames(20);
  EXPECT_TRUE(loader->pipeline()->IsEmpty());
  EXPECT_TRUE(loader->pipeline()->IsDone());
  EXPECT_EQ(startup->Count("online"), 1);
  EXPECT_FALSE(engine::Application::quitRequested());
}

TEST_F(LoaderTest, WhenAScriptTakesOverTheProfileTheTaskStillWaitsForItsCompletion) {
  // In the normal run trigger 49 comes just before the profile load. Listing it here lets the
  // script side take that step over, so the loader makes no load call of its own.
  startup->stageTriggers = {49};
  Boot();
  // Here -1 is the wanted result: 200 frames pass and the task is still waiting.
  EXPECT_EQ(RunToFinish(200), -1);
  EXPECT_EQ(startup->Count("profile load 0"), 0);
  EXPECT_EQ(startup->Count("scripts"), 1);
  ASSERT_TRUE(startup->profileReady);
  // Calls the stored callback in place of the script that would report the profile ready. Only
  // then can the pipeline reach its end.
  startup->profileReady();
  EXPECT_GT(RunToFinish(), 0);
  EXPECT_EQ(startup->Count("online"), 1);
}

TEST_F(LoaderTest, AConfigurationFailureIsFatalOnceAndItsDialogEndsTheProcess) {
  InstallDataSet(false);
  // Damage the master configuration: a required switch is gone.
  const auto master = resources() / "data" / "master.xml";
  std::string text = ReadFile(master);
  const auto at = text.find("<introVideo");
  // Without this check a missing element would make the erase below start from npos, which throws
  // out_of_range.
  ASSERT_NE(at, std::string::npos);
  // The + 2 takes the two characters of the closing mark along. With the element at 10 and its
  // "/>" at 30, 22 characters go, and the rest of the document stays well formed.
  text.erase(at, text.find("/>", at) + 2 - at);
  WriteFile(master, text);
  InitPaths();
  Open(0);
  Frames(60);
  EXPECT_TRUE(StartupState::Failed());
  EXPECT_EQ(startup->Count("fatal"), 1);  // no retry on the following frames
  // Exactly one problem is reported, and its text is the same as the fatal message.
  EXPECT_EQ(startup->reportedProblems, std::vector<std::string>{startup->fatalMessage});
  EXPECT_NE(startup->fatalMessage.find("master.xml"), std::string::npos) << startup->fatalMessage;
  EXPECT_NE(startup->fatalMessage.find("introVideo"), std::string::npos) << startup->fatalMessage;
  EXPECT_EQ(startup->Count("game data"), 0);  // frozen: no later task ran
  EXPECT_FALSE(LoaderScreen::Instance()->finished());

  auto dialog = StartupHost::ShownDialog();
  ASSERT_TRUE(dialog);
  ASSERT_EQ(dialog->Buttons().size(), 1u);
  // The dialog offers a single button, and the first part of its entry is what OnButton expects.
  dialog->OnButton(dialog->Buttons()[0].first);
  EXPECT_TRUE(AppRoot::Terminated());
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_NE(AppRoot::TerminateReason().find("introVideo"), std::string::npos);
}

TEST_F(LoaderTest, OpeningTheLoaderAgainResetsOnceAndAThirdOpeningDoesNot) {
  Boot();
  ASSERT_GT(RunToFinish(), 0);
  EXPECT_EQ(startup->Count("upper reset"), 0);
  // The first opening counts as the normal start and resets nothing. The second one resets and
  // marks the state as restarted, and the third leaves the count at 1.
  Open(0);
  Frames(2);
  EXPECT_EQ(startup->Count("upper reset"), 1);
  EXPECT_TRUE(StartupState::Restarted());
  Open(0);
  Frames(2);
  EXPECT_EQ(startup->Count("upper reset"), 1);
  // The singletons are made once per process, whatever the pipeline runs.
  ASSERT_GT(RunToFinish(), 0);
  EXPECT_EQ(startup->Count("commands"), 1);
}

TEST_F(LoaderTest, TheBackgroundKeyPicksTheImagesOfTheActiveBackground) {
  struct Case {
    const char* key;
    const char* front;
  } cases[] = {{"dojo", "front_dojo"}, {"nowhere", "front"}, {"", "front"}};
  for (const auto& c : cases) {
    startup->backgroundKey = c.key;
    // PickBackground returns only the ending that follows "front" in the image name, so five
    // characters are cut off: "front_dojo" leaves "_dojo". An unknown key and an empty key both
    // give an empty ending.
    EXPECT_EQ(LoaderScreen::PickBackground(), std::string(c.front).substr(5)) << c.key;
  }
  startup->backgroundKey = "harbour";
  InitPaths();
  Open(0);
  auto loader = LoaderScreen::Instance();
  ASSERT_TRUE(loader && loader->background);
  auto active = loader->background->Active();
  ASSERT_TRUE(active);
  EXPECT_EQ(active->name(), "BackgroundWide");
  auto front = active->transform()->Find(LoaderScreen::kFirstImageName)->gameObject();
  // Both images of the active background carry the ending of the same key, here "_harbour".
  EXPECT_EQ(front->GetComponent<LoaderImage>()->path, "front_harbour");
  ASSERT_TRUE(front->GetComponent<engine::Image>()->sprite());
  auto back = active->transform()->Find(LoaderScreen::kSecondImageName)->gameObject();
  EXPECT_EQ(back->GetComponent<LoaderImage>()->path, "back_harbour");
  EXPECT_FALSE(loader->panel->activeSelf());  // hidden until the intro task shows it
}

TEST_F(LoaderTest, TheBackgroundPicturesAreMadeAndShownThroughTheStartUpHost) {
  startup->backgroundKey = "harbour";
  InitPaths();
  Open(0);
  // The host gets the front picture before the back one, each with the "loader/" folder in front
  // of its path.
  EXPECT_EQ(startup->loaderImages, (std::vector<std::string>{"loader/front_harbour", "loader/back_harbour"}));
}

TEST_F(LoaderTest, BrokenSceneDataGivesTheScreenAloneAndTheStartStillRuns) {
  InstallDataSet(false);
  InitPaths();
  // The text breaks off inside a tag, so there is no panel to build. The screen still comes back,
  // and its frames carry the pipeline to the end without a call to Open.
  auto screen = LoaderScene::BuildFromText("<scene><panel name='P'");
  ASSERT_TRUE(screen);
  EXPECT_FALSE(screen->panel);
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "not valid XML"));
  EXPECT_GT(RunToFinish(), 0);
}

TEST_F(LoaderTest, ASavedFileThatCannotBeReadIsFatalButNotReportedAsDamage) {
  InstallDataSet(false);
  InitPaths();
  // Both stored version copies are there but no file can be read from them.
  std::filesystem::create_directories(FilePaths::GetUserFolder() + names::version::StoredVersionFileName);
  std::filesystem::create_directories(FilePaths::GetUserFolder() + names::version::StoredVersionAltFileName);
  Open(0);
  Frames(60);
  EXPECT_TRUE(StartupState::Failed());
  EXPECT_EQ(startup->Count("fatal"), 1);
  // A read failure stops the start like a broken configuration does, but it sends no problem
  // report.
  EXPECT_EQ(startup->Count("report problem"), 0) << startup->fatalMessage;
}

// Registers paths by hand and calls OnStartupFinished itself, with no screen opened and no frames
// run.
class DamagedFilesTest : public CoreTest {};

TEST_F(DamagedFilesTest, CacheFilesGoTheVersionDocumentIsSetAsideOthersStay) {
  InitPaths();
  const std::string cacheFile = FilePaths::GetCachePath() + "tables.xml";
  const std::string version = FilePaths::GetUserFolder() + "data_version.xml";
  const std::string user = FilePaths::GetUserFolder() + "profile.xml";
  for (const auto& path : {cacheFile, version, user}) WriteFile(path, "<x/>");
  for (const auto& path : {cacheFile, version, user}) MasterConfigTask::AddDamagedFile(path);

  // What happens depends on the kind of file: the cache file is deleted, the version document is
  // renamed with ".corrupt" added, and the profile is left where it is.
  MasterConfigTask::OnStartupFinished();
  EXPECT_FALSE(std::filesystem::exists(cacheFile));
  EXPECT_FALSE(std::filesystem::exists(version));
  EXPECT_TRUE(std::filesystem::exists(version + ".corrupt"));
  EXPECT_TRUE(std::filesystem::exists(user));
  // The script stages are cancelled before the message goes up, and the report follows last.
  EXPECT_EQ(startup->calls, (std::vector<std::string>{"cancel stages", "damaged message", "report problem"}));
  auto dialog = StartupHost::ShownDialog();
  ASSERT_TRUE(dialog);
  dialog->OnButton(NativeDialog::kCloseName);  // closing the message ends the process too
  EXPECT_TRUE(AppRoot::Terminated());
}

// Only the player's saved files, kept and used as read (their signature failed): the message
// says so, the script stages stay, and its closing finishes the start-up rather than the game.
TEST_F(DamagedFilesTest, TheSavedFilesAloneAreKeptAndTheStartUpGoesOn) {
  InitPaths();
  const std::string user = FilePaths::GetUserFolder() + "user_data.xml";
  WriteFile(user, "<x/>");
  MasterConfigTask::AddDamagedFile(user);
  // Only the path is registered, with no such file on disk. A signature counts as one of the saved
  // files, so it does not turn this into the case that ends the game.
  MasterConfigTask::AddDamagedFile(user + ".sig");
  MasterConfigTask::OnStartupFinished();
  EXPECT_TRUE(std::filesystem::exists(user));
  EXPECT_EQ(startup->calls, (std::vector<std::string>{"damaged message", "report problem"}));
  auto dialog = StartupHost::ShownDialog();
  ASSERT_TRUE(dialog);
  dialog->OnButton(NativeDialog::kCloseName);
  EXPECT_FALSE(AppRoot::Terminated());
  EXPECT_EQ(startup->finished, 1);
}

TEST_F(DamagedFilesTest, NoDamagedFileShowsNoMessage) {
  MasterConfigTask::OnStartupFinished();
  // With nothing registered the call leaves the host alone: no stages cancelled, no message, no
  // report.
  EXPECT_TRUE(startup->calls.empty());
  EXPECT_FALSE(StartupHost::ShownDialog());
}

}  // namespace
}  // namespace riposte
