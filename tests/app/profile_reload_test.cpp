// The profile load as the runner composes it: the start-up pipeline waits for the profile
// service's loaded event, and a restart from the start screen reaches it again although the
// service sent its one settings request in the first start-up.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/profile_host.h"
#include "app/runner.h"
#include "app/runner_options.h"
#include "base/switch_flags.h"
#include "core/screens/screen_manager.h"
#include "core/startup/app_root.h"
#include "core/startup/loader_screen.h"
#include "core/startup/startup_state.h"
#include "core/startup/startup_tasks.h"
#include "platform/engine/main_thread_queue.h"
#include "platform/engine/player_loop.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "profile/profile_service.h"
#include "profile/reload_waiter.h"
#include "support/engine_fixture.h"

namespace riposte::app {
namespace {

class ProfileReloadRunTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Bootstrap::ResetForTests();
    AppRoot::ResetForTests();
    LoaderScreen::ResetForTests();
    StartupState::ResetForTests();
    ProfileService::ResetForTests();
  }
  void TearDown() override {
    ProfileService::ResetForTests();
    ReloadWaiter::SetHost({});
    SwitchFlags::ResetForTests();
    engine::MainThreadQueue::Clear();
    EngineTest::TearDown();
  }
  RunnerOptions Options() {
    RunnerOptions options;
    options.paced = false;
    options.home_dir = tempDir().string();
    return options;
  }
  // Counts the loaded events the pipeline's own handler would see.
  void Watch() {
    ProfileService::Instance().AddLoaded("watch", [this] { ++loads; });
  }
  int loads = 0;
};

TEST_F(ProfileReloadRunTest, ARestartFromTheStartScreenReachesTheProfileLoadedStepAgain) {
  RunnerBoot boot(Options());
  boot.Start();
  Watch();
  std::string error;
  ASSERT_TRUE(boot.RunStartup(error)) << error;
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(ProfileService::Instance().RequestsSent, 1);
  EXPECT_TRUE(StartupState::ScriptsDone());
  std::weak_ptr<PlayerProfile> first = GameData::Profile();
  ASSERT_FALSE(first.expired());

  // Some frames on the start screen, then the game restarts through the loader.
  engine::EngineHost::RunUntilQuit(10, false);
  SceneLoader::Restart();
  EXPECT_FALSE(StartupState::ScriptsDone());
  EXPECT_FALSE(GameData::Profile()) << "the restart drops the game data";
  ASSERT_TRUE(boot.RunStartup(error)) << error;
  EXPECT_TRUE(StartupState::ScriptsDone());
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(ProfileService::Instance().RequestsSent, 1) << "the service asks once per process";
  ASSERT_TRUE(GameData::Profile());
  EXPECT_TRUE(first.expired()) << "the profile was built again";

  // Nothing answers twice later on.
  engine::EngineHost::RunUntilQuit(30, false);
  EXPECT_EQ(loads, 2);
}

TEST_F(ProfileReloadRunTest, TheSignInWaitOfAReloadEndsAtItsTimeOutOnTheQueuesRoutines) {
  RunnerBoot boot(Options());
  boot.Start();
  std::string error;
  ASSERT_TRUE(boot.RunStartup(error)) << error;
  Watch();

  // A player who turned the notifications on: the reload waits for the sign-in result, which
  // no service sends headless, so the configured wait runs out and the load goes on.
  auto profile = GameData::Profile();
  ASSERT_TRUE(profile);
  profile->SetSettingsSwitch(true);
  profile->SetNotificationsOn(true);
  profile->ResetNotificationPromptCount();
  GameData& data = GameData::Instance();
  SwitchFlags::Mutable().int11 = 500;
  data.ReloadData();
  ASSERT_TRUE(data.GetReloadWaiter().IsRunning());
  Frames(20);
  EXPECT_TRUE(data.GetReloadWaiter().IsRunning()) << "the wait runs on the game's time";
  EXPECT_EQ(loads, 0);

  // A stopped wait never ends later; a new one does, once.
  data.StopScripts();
  EXPECT_FALSE(data.GetReloadWaiter().IsRunning());
  Frames(40);
  EXPECT_EQ(loads, 0);
  data.ReloadData();
  Frames(20);
  EXPECT_TRUE(data.GetReloadWaiter().IsRunning());
  Frames(20);
  EXPECT_FALSE(data.GetReloadWaiter().IsRunning());
  Frames(5);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(ProfileService::Instance().RequestsSent, 1);
}

}  // namespace
}  // namespace riposte::app
