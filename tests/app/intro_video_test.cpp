#include <gtest/gtest.h>

#include <filesystem>

#include "app/profile_host.h"
#include "base/switch_flags.h"
#include "core/startup/startup_host.h"
#include "core/startup/startup_tasks.h"
#include "core/startup/loader_screen.h"
#include "platform/engine/engine_settings.h"
#include "platform/engine/game_object.h"
#include "profile/game_data.h"
#include "services/video_controller.h"
#include "support/engine_fixture.h"
#include "support/source_files.h"

namespace riposte::app {
namespace {

class IntroVideoTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    saved_streaming_ = engine::EngineSettings::Current().streaming_assets_path;
    engine::EngineSettings::Current().streaming_assets_path =
        (riposte::testing::SourceRoot() / "assets" / "StreamingAssets").string();
    StartupHost::Install(MakeGameStartupHost());
    // The loader's object stays inactive: only its panel is used.
    auto object = engine::GameObject::Create("Loader");
    object->SetActive(false);
    loader_ = object->AddComponent<LoaderScreen>();
    loader_->panel = engine::GameObject::Create("Panel");
    loader_->panel->SetActive(false);
  }
  void TearDown() override {
    StartupHost::Install(nullptr);
    SwitchFlags::ResetForTests();
    GameData::SetIntroVideoEnabled(true);
    engine::EngineSettings::Current().streaming_assets_path = saved_streaming_;
    EngineTest::TearDown();
  }
  std::shared_ptr<IntroVideoTask> StartTask(bool switchOn, bool flag) {
    SwitchFlags::Mutable().get3 = switchOn;
    GameData::SetIntroVideoEnabled(flag);
    auto task = std::make_shared<IntroVideoTask>(loader_.get());
    task->Start();
    return task;
  }
  engine::Ref<LoaderScreen> loader_;
  std::string saved_streaming_;
};

TEST_F(IntroVideoTest, TheTaskWaitsForTheVideosEndThenShowsThePanelAndDropsTheController) {
  auto task = StartTask(true, true);
  EXPECT_FALSE(task->IsDone());
  ASSERT_TRUE(VideoController::Instance());
  EXPECT_TRUE(VideoController::Instance()->IsPlaying());
  EXPECT_NE(VideoController::Instance()->player()->url().find(IntroVideoTask::kVideoFile), std::string::npos);
  // The sample lasts three seconds.
  Frames(150);
  EXPECT_FALSE(task->IsDone());
  EXPECT_FALSE(loader_->panel->activeSelf()) << "no panel while the video plays";
  Frames(40);
  EXPECT_TRUE(task->IsDone());
  EXPECT_TRUE(loader_->panel->activeSelf());
  Frames(30);  // the controller's object goes 0.4 s after the end
  EXPECT_FALSE(VideoController::Instance());
}

TEST_F(IntroVideoTest, WithoutTheSwitchOrTheFlagTheTaskIsDoneAtOnce) {
  struct Case {
    bool switchOn, flag;
  };
  for (const Case c : {Case{false, true}, Case{true, false}, Case{false, false}}) {
    SCOPED_TRACE(std::to_string(c.switchOn) + " " + std::to_string(c.flag));
    loader_->panel->SetActive(false);
    auto task = StartTask(c.switchOn, c.flag);
    EXPECT_TRUE(task->IsDone());
    EXPECT_TRUE(loader_->panel->activeSelf());
    EXPECT_FALSE(VideoController::Instance());
  }
}

TEST_F(IntroVideoTest, AVideoThatCannotBeOpenedStillEndsTheTask) {
  engine::EngineSettings::Current().streaming_assets_path = (tempDir() / "nothing here").string();
  auto task = StartTask(true, true);
  EXPECT_FALSE(task->IsDone());
  Frames(3);
  EXPECT_TRUE(task->IsDone());
  EXPECT_TRUE(loader_->panel->activeSelf());
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "Video playback failed"));
  Frames(30);
  EXPECT_FALSE(VideoController::Instance());
}

}  // namespace
}  // namespace riposte::app
