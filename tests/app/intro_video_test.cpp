#include <gtest/gtest.h>

#include <filesystem>

#include "app/profile_host.h"
#include "app/runner_options.h"
#include "platform/engine/player_loop.h"
#include "platform/engine/time.h"
#include "tests/app/fresh_process.h"
#include "tests/app/runner_output.h"
#include "tests/support/golden_picture.h"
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

// The intro as a person sees it on two runs of the game on one home: the first, left alone, is
// black while the intro plays; in the second a tap (Escape) a second in ends it and the loader
// shows. The profile loads after the intro, so at start-up no count holds a tap back.
class IntroSkipRunTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    testing::ResetStartupForFreshProcess();
  }
  void Run(const std::string& shot, bool tap) {
    RunnerOptions options;
    options.paced = false;
    options.skip_tutorial = true;
    options.max_frames = kShotFrame + 10;
    options.home_dir = tempDir().string();
    if (tap) options.key_actions.push_back({static_cast<int>(engine::KeyCode::Escape), kTapFrame, kTapFrame});
    options.screenshots.push_back({kShotFrame, shot});
    int code = -1;
    const std::string text = testing::RunWithOutput(options, code);
    EXPECT_EQ(code, 0) << text;
  }
  // The share of the picture's pixels that are black.
  static double BlackShare(const std::string& path) {
    std::string error;
    auto image = riposte::testing::ReadPicture(path, &error);
    EXPECT_TRUE(image) << error;
    if (!image) return -1.0;
    size_t black = 0;
    for (size_t i = 0; i + 3 < image->pixels.size(); i += 4) {
      black += image->pixels[i] + image->pixels[i + 1] + image->pixels[i + 2] < 15 ? 1 : 0;
    }
    return static_cast<double>(black) / static_cast<double>(image->pixels.size() / 4);
  }
  static constexpr long long kTapFrame = 60;
  static constexpr long long kShotFrame = 90;
};

TEST_F(IntroSkipRunTest, TheIntroPlaysAndOnASecondRunATapSkipsIt) {
  const std::string first = (tempDir() / "first_run.png").string();
  const std::string second = (tempDir() / "second_run.png").string();
  Run(first, false);
  EXPECT_GT(BlackShare(first), 0.99) << "the intro plays";
  engine::EngineHost::ResetForTests();
  engine::Time::SetClock(std::make_shared<engine::ManualClock>());
  testing::ResetStartupForFreshProcess();
  Run(second, true);
  EXPECT_LT(BlackShare(second), 0.5) << "the tap ended the intro: the loader shows";
}

}  // namespace
}  // namespace riposte::app
