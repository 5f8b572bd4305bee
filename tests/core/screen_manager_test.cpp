/*
 * Drives ScreenManager through screen changes, refusals, input locks and resets, and checks the
 * startup rule that sends a process through the loader first. Show answers at once and updates the
 * current id; a frame then has to run before the tests look at events, scenes and opened screens.
 * The fixture's screens object plays the surrounding game: tests set its fields to steer decisions
 * and read its recorded calls.
 */
#include <gtest/gtest.h>

#include "core/core_fixture.h"

namespace riposte {
namespace {

using testing::CoreTest;
using testing::TestScreen;

class ScreenManagerTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // Settles the startup check beforehand. Otherwise the first screen opened could be turned into
    // a restart through the loader, as FirstScreenTest shows.
    SceneLoader::CheckFirstScreen(0);  // the process started at the loader
  }
  // Fetches the instance on each call, so the tests reach the new manager after ResetInstance.
  ScreenManager& manager() { return ScreenManager::Instance(); }
};

TEST_F(ScreenManagerTest, TheFirstChangeClosesScreenTenAndLoadsTheRequestedScene) {
  std::vector<int> closing, loading, changed;
  manager().ScreenClosing.Add(this, [&closing](int id) { closing.push_back(id); });
  manager().ScreenLoading.Add(this, [&loading](int id) { loading.push_back(id); });
  manager().ScreenChanged.Add(this, [&changed](int id) { changed.push_back(id); });
  bool opened = false;
  ASSERT_TRUE(manager().Show(3, ScreenArgs{7, 1, "", ""}, [&opened](const std::any&) { opened = true; }));
  // A fresh manager counts 10 as its current screen, so that is what the first change closes.
  EXPECT_EQ(manager().State().previous, 10);
  EXPECT_EQ(manager().GetCurrentScreen(), 3);
  Frame();
  EXPECT_EQ(closing, std::vector<int>{10});
  EXPECT_EQ(loading, std::vector<int>{3});
  EXPECT_EQ(changed, std::vector<int>{3});
  EXPECT_TRUE(opened);
  // Without a transition controller the scene of the requested screen loads, not the loader's.
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Inventory");
  ASSERT_TRUE(TestScreen<3>::Instance());
  EXPECT_EQ(std::any_cast<ScreenArgs>(TestScreen<3>::Instance()->args()).screen, 7);
  EXPECT_EQ(manager().CurrentScreen(), TestScreen<3>::Instance().get());
}

TEST_F(ScreenManagerTest, ScriptsTakingTheChangeOverOrALoadingTransitionRefuseIt) {
  screens->stageTriggers = {19};
  EXPECT_FALSE(manager().Show(2));
  EXPECT_EQ(manager().GetCurrentScreen(), 10);
  EXPECT_EQ(screens->calls.front(), "ui scene Hub");  // set before the scripts took over
  // The trigger is still set; only the last argument lets this change through.
  EXPECT_TRUE(manager().Show(7, {}, nullptr, false));  // the controller navigation skips scripts

  screens->stageTriggers = {46};
  EXPECT_FALSE(manager().Show(3));
  // With the triggers cleared, the refusal below can come only from the loading transition.
  screens->stageTriggers.clear();
  screens->transitionController = true;
  screens->transitionLoading = true;
  EXPECT_FALSE(manager().Show(2));
  EXPECT_EQ(manager().GetCurrentScreen(), 7);
}

TEST_F(ScreenManagerTest, ScreenFourAsksTheOfferWallTwice) {
  ASSERT_TRUE(manager().Show(4));
  EXPECT_EQ(screens->offerWall, std::vector<std::string>{"request 3"});
  Frame();
  // The request goes out during Show, the display call only once a frame has run.
  EXPECT_EQ(screens->offerWall, (std::vector<std::string>{"request 3", "show 3"}));
}

TEST_F(ScreenManagerTest, AnUnlockCancelsAWaitingDelayedLock) {
  manager().SetDelayedLock(true, false, 500);
  Frames(10);  // well within the delay
  manager().SetDelayedLock(false, false, 500);
  // Runs well past the 500 ms at which the cancelled lock would have taken effect.
  Frames(90);  // 1.5 s
  EXPECT_TRUE(screens->overlay.empty());
  EXPECT_FALSE(manager().BlockerShown());

  manager().SetDelayedLock(true, true, 500);
  // At 60 frames a second this is 250 ms, still short of the delay; the 30 frames below bring it
  // to 750 ms.
  Frames(15);
  EXPECT_FALSE(manager().BlockerShown());
  Frames(30);
  EXPECT_TRUE(manager().BlockerShown());
  EXPECT_EQ(screens->overlay, (std::vector<std::pair<bool, bool>>{{true, true}}));
}

TEST_F(ScreenManagerTest, TheRulesLockHoldsTheBlockerWhenTheOnlineLockClears) {
  manager().SetOnlineLock(true, false);
  manager().SetRulesLock(true, false);
  manager().SetOnlineLock(false, false);
  EXPECT_TRUE(manager().BlockerShown());
  manager().SetRulesLock(false, false);
  EXPECT_FALSE(manager().BlockerShown());
  // Four lock calls give two overlay calls: the second lock finds the blocker already up, and
  // clearing the first leaves it held.
  EXPECT_EQ(screens->overlay, (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}}));
  // A new variant while shown passes through variant true first.
  manager().SetRulesLock(true, false);
  manager().SetRulesLock(true, true);
  // One change of variant adds two identical entries, so both of the last two are checked.
  EXPECT_EQ(screens->overlay.back(), std::make_pair(true, true));
  EXPECT_EQ(screens->overlay[screens->overlay.size() - 2], std::make_pair(true, true));
}

TEST_F(ScreenManagerTest, TheProfileRecordCheck) {
  EXPECT_TRUE(ScreenManager::CheckProfileRecord());  // no profile
  // Only this exact record is shown to fail the check; no record and another text both pass.
  screens->profileRecord = ScreenManager::kRecordText;
  EXPECT_FALSE(ScreenManager::CheckProfileRecord());
  screens->profileRecord = "on";
  EXPECT_TRUE(ScreenManager::CheckProfileRecord());
}

TEST_F(ScreenManagerTest, ReopeningTheListScreenBuildsItsArguments) {
  ASSERT_TRUE(manager().Show(3, ScreenArgs{2, 0, "a", "b"}));
  Frame();
  ASSERT_TRUE(manager().Reopen());
  // The pointer form of any_cast gives null on a wrong type instead of throwing, which the next
  // check relies on.
  const auto* args = std::any_cast<ScreenArgs>(&manager().State().args);
  ASSERT_NE(args, nullptr);
  // Both texts passed to Show were non-empty, so an empty one proves the arguments were rebuilt
  // rather than reused.
  EXPECT_TRUE(args->first.empty());
  EXPECT_EQ(manager().State().previous, 3);
}

TEST_F(ScreenManagerTest, ResetInstanceGivesAFreshManager) {
  // Leaves a lock and a changed screen behind, so the reset has both to undo.
  manager().SetOnlineLock(true, false);
  ASSERT_TRUE(manager().Show(2));
  ScreenManager::ResetInstance();
  EXPECT_EQ(manager().GetCurrentScreen(), 10);
  EXPECT_FALSE(manager().BlockerShown());
}

TEST_F(ScreenManagerTest, AnUnknownIdHasNoSceneButTheChangeGoesOn) {
  EXPECT_EQ(ScreenIds::GetSceneName(9), "");
  EXPECT_TRUE(manager().Show(9));
  EXPECT_EQ(manager().GetCurrentScreen(), 9);
  // The missing scene is reported in the log and not through the return value.
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "screen id 9"));
}

// Skips the startup check made in ScreenManagerTest, because that check is what this test
// exercises.
class FirstScreenTest : public CoreTest {};

TEST_F(FirstScreenTest, AProcessThatStartsOnTheHubRestartsThroughTheLoaderOnce) {
  Open(2);
  EXPECT_FALSE(TestScreen<2>::Instance());  // it did not open
  EXPECT_EQ(startup->Count("upper reset"), 1);
  Frame();
  EXPECT_TRUE(LoaderScreen::Instance());
  // The second attempt opens normally, and the unchanged reset count shows that the restart
  // happens once.
  Open(2);
  EXPECT_TRUE(TestScreen<2>::Instance());
  EXPECT_EQ(startup->Count("upper reset"), 1);
}

}  // namespace
}  // namespace riposte
