#include "services/video_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/engine/camera.h"
#include "platform/engine/engine_settings.h"
#include "platform/engine/game_object.h"
#include "online/lobby/raid_lobby.h"
#include "platform/engine/input.h"
#include "platform/engine/player_loop.h"
#include "platform/engine/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "content/saved/settings_store.h"
#include "profile/game_data.h"
#include "services/services_hosts.h"
#include "support/engine_fixture.h"
#include "tests/support/profile_files_fixture.h"
#include "ui/active_view.h"

namespace riposte {
namespace {

using engine::Color;

class VideoControllerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Frame();
    auto camera_object = engine::GameObject::Create("Main Camera");
    camera_object->set_tag("MainCamera");
    camera_ = camera_object->AddComponent<engine::Camera>();
    camera_->set_backgroundColor(kSky);
    view_ = engine::GameObject::CreateWith<engine::RectTransform>("view")->AddComponent<ActiveView>();
    canvas_ = view_->gameObject()->AddComponent<engine::Canvas>();
    view_->Activate();
  }
  void TearDown() override {
    ServicesHosts::Modify([&](ServicesHosts& hosts) { hosts.watchCounts = {}; });
    if (auto view = ActiveView::Current()) view->Clear();
    engine::InputDriver::ReleaseAll();
    EngineTest::TearDown();
  }

  // Watched counts kept here, as the profile's named counters would.
  void UseProfile() {
    VideoController::WatchCounts counts;
    counts.hasProfile = [] { return true; };
    counts.has = [this](const std::string& name) { return watched_.count(name) != 0; };
    counts.increment = [this](const std::string& name) { ++watched_[name]; };
    ServicesHosts::Modify([&](ServicesHosts& hosts) { hosts.watchCounts = std::move(counts); });
  }
  // One second at 30 frames a second.
  void PlayClip() {
    controller_ = VideoController::Create();
    controller_->Play("", engine::Object::New<engine::VideoClip>("intro", 1.0, 0, 0, 30.0),
                      [this] { ++finished_; });
    Frame();  // prepared, playing
  }
  void Tap() {
    engine::InputDriver::SetMouseButton(0, true);
    Frame();
    engine::InputDriver::SetMouseButton(0, false);
    Frame();
  }

  static constexpr Color kSky{0.2f, 0.4f, 0.8f, 1.0f};
  engine::Ref<engine::Camera> camera_;
  engine::Ref<ActiveView> view_;
  engine::Ref<engine::Canvas> canvas_;
  engine::Ref<VideoController> controller_;
  std::map<std::string, int> watched_;
  int finished_ = 0;
};

TEST_F(VideoControllerTest, PlayingSwitchesTheViewOffAndTheEndRestoresEverythingOnce) {
  PlayClip();
  EXPECT_TRUE(controller_->IsPlaying());
  EXPECT_TRUE(controller_->player()->isPlaying());
  EXPECT_FALSE(canvas_->enabled());
  EXPECT_EQ(camera_->backgroundColor(), Color::black());
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);

  Frames(70);  // past the end of one second
  EXPECT_FALSE(controller_->IsPlaying());
  EXPECT_TRUE(canvas_->enabled());
  EXPECT_EQ(camera_->backgroundColor(), kSky);
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::SystemSetting);
  EXPECT_EQ(finished_, 1);
  controller_->Stop();  // a later stop has no callback left
  EXPECT_EQ(finished_, 1);
}

// A second video asked for while one plays: the first caller hears of its end once, the second
// at the end of its own video, and the camera gets back its own background, not black.
TEST_F(VideoControllerTest, ASecondVideoEndsTheFirstOnceAndRestoresTheBackground) {
  PlayClip();
  int second = 0;
  controller_->Play("", engine::Object::New<engine::VideoClip>("next", 1.0, 0, 0, 30.0),
                    [&second] { ++second; });
  EXPECT_EQ(finished_, 1);
  EXPECT_EQ(second, 0);
  EXPECT_TRUE(controller_->IsPlaying());
  EXPECT_FALSE(canvas_->enabled());
  EXPECT_EQ(camera_->backgroundColor(), Color::black());
  Frames(70);
  EXPECT_FALSE(controller_->IsPlaying());
  EXPECT_EQ(finished_, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(camera_->backgroundColor(), kSky);
  EXPECT_TRUE(canvas_->enabled());
}

TEST_F(VideoControllerTest, WithoutACurrentViewTheCanvasSwitchDoesNothing) {
  view_->Clear();
  PlayClip();
  EXPECT_TRUE(canvas_->enabled());
  canvas_->set_enabled(false);  // switched off by someone else while the video plays
  controller_->Stop();
  EXPECT_FALSE(canvas_->enabled());
  EXPECT_EQ(finished_, 1);
}

TEST_F(VideoControllerTest, AFirstViewingCannotBeSkippedAndCountsOnceWatchedToTheEnd) {
  UseProfile();
  PlayClip();
  Tap();
  EXPECT_TRUE(controller_->IsPlaying());
  Frames(70);
  EXPECT_EQ(watched_["intro"], 1);

  PlayClip();
  Tap();
  EXPECT_FALSE(controller_->IsPlaying());
  EXPECT_EQ(watched_["intro"], 1);  // stopped early: not counted again
  EXPECT_EQ(finished_, 2);
}

TEST_F(VideoControllerTest, WithoutAProfileAnyTapSkipsAndNothingIsCounted) {
  PlayClip();
  Tap();
  EXPECT_FALSE(controller_->IsPlaying());
  EXPECT_TRUE(canvas_->enabled());
  EXPECT_EQ(finished_, 1);
}

TEST_F(VideoControllerTest, AnAddressThatCannotBeOpenedStopsTheVideoThroughItsCallback) {
  UseProfile();
  controller_ = VideoController::Create();
  controller_->Play((tempDir() / "missing.mp4").string(), nullptr, [this] { ++finished_; });
  EXPECT_FALSE(canvas_->enabled());
  Frame();
  EXPECT_FALSE(controller_->IsPlaying());
  EXPECT_TRUE(canvas_->enabled());
  EXPECT_EQ(camera_->backgroundColor(), kSky);
  EXPECT_EQ(finished_, 1);
  EXPECT_TRUE(watched_.empty());
}

TEST_F(VideoControllerTest, CreateTwiceGivesOneControllerAndDestroyingItWhilePlayingStopsFirst) {
  auto first = VideoController::Create();
  ASSERT_TRUE(first);
  EXPECT_EQ(VideoController::Create(), first);
  EXPECT_EQ(first->gameObject()->name(), VideoController::kObjectName);
  EXPECT_TRUE(first->player());
  EXPECT_TRUE(first->audio());
  EXPECT_EQ(first->player()->GetTargetAudioSource(0), first->audio()) << "the prefab's audio takes track 0";
  controller_ = first;
  controller_->Play("", engine::Object::New<engine::VideoClip>("intro", 1.0, 0, 0, 30.0),
                    [this] { ++finished_; });
  Frame();
  VideoController::Destroy();
  Frames(30);  // 0.4 s later the object goes
  EXPECT_FALSE(VideoController::Instance());
  EXPECT_TRUE(canvas_->enabled());
  EXPECT_EQ(finished_, 1);
}

TEST_F(VideoControllerTest, TheScreenControllerMarksTheCameraAndCountsEveryStop) {
  UseProfile();
  auto object = engine::GameObject::Create("VideoScreen");
  object->AddComponent<engine::VideoPlayer>()->set_playOnAwake(false);
  auto screen = object->AddComponent<VideoScreenController>();
  screen->videoName = "trailer";
  EXPECT_EQ(VideoController::Instance(), engine::Ref<VideoController>(screen.get()));
  EXPECT_EQ(camera_->backgroundColor(), Color::black());
  auto hook = camera_->gameObject()->GetComponent<VideoCameraHook>();
  ASSERT_TRUE(hook);
  EXPECT_FALSE(hook->IsPlaying());

  screen->Play("", nullptr, [this] { ++finished_; });
  EXPECT_TRUE(hook->IsPlaying());
  EXPECT_FALSE(canvas_->enabled());
  screen->Stop();
  EXPECT_TRUE(canvas_->enabled());
  EXPECT_EQ(watched_["trailer"], 1);

  engine::Object::Destroy(object.get());
  Frame();
  EXPECT_FALSE(hook);
  EXPECT_FALSE(VideoController::Instance());
}

// Back from a pause: a player that went on playing keeps its video; one that froze is stopped at
// the sixth sample (about 0.6 s) through the error path, its caller told once, nothing counted.
TEST_F(VideoControllerTest, AfterAPauseAFrozenPlayerIsStoppedAndAMovingOneKeepsPlaying) {
  UseProfile();
  controller_ = VideoController::Create();
  controller_->Play("", engine::Object::New<engine::VideoClip>("long", 10.0, 0, 0, 30.0), [this] { ++finished_; });
  Frame();
  engine::EngineHost::SendPause(true);
  engine::EngineHost::SendPause(false);
  EXPECT_TRUE(controller_->IsWatching());
  Frames(120);  // two seconds: all fifteen samples taken
  EXPECT_FALSE(controller_->IsWatching());
  EXPECT_TRUE(controller_->IsPlaying());

  controller_->player()->Pause();
  engine::EngineHost::SendPause(false);
  Frames(30);  // 0.5 s: five samples at most
  EXPECT_TRUE(controller_->IsPlaying());
  Frames(18);  // the sixth within 0.8 s
  EXPECT_FALSE(controller_->IsPlaying());
  EXPECT_EQ(finished_, 1);
  EXPECT_TRUE(canvas_->enabled());
  EXPECT_EQ(camera_->backgroundColor(), kSky);
  EXPECT_TRUE(log().Contains(engine::LogType::Error, VideoController::kStalledText));
  EXPECT_TRUE(watched_.empty());
}

// The lobby overlay goes while a video plays; it comes back only when it had been shown.
TEST_F(VideoControllerTest, TheRaidLobbyIsHiddenWhileAVideoPlaysAndComesBackIfItWasShown) {
  RaidLobby* lobby = RaidLobby::Instance();
  ASSERT_TRUE(lobby);
  for (const bool shown : {false, true}) {
    SCOPED_TRACE(shown);
    if (shown) lobby->Show();
    PlayClip();
    EXPECT_FALSE(lobby->gameObject()->activeSelf());
    controller_->Stop();
    EXPECT_EQ(lobby->gameObject()->activeSelf(), shown);
  }
  RaidLobby::ResetForTests();
}

// The installed counts are the loaded profile's named counters: a first viewing holds a tap
// back, its end counts the video there and asks for a save, and the next viewing may be
// skipped. Without a loaded profile nothing is counted and a tap skips.
class ProfileWatchCountsTest : public testing::ProfileFilesTest {
 protected:
  void TearDown() override {
    ServicesHosts::Modify([&](ServicesHosts& hosts) { hosts.watchCounts = {}; });
    engine::InputDriver::ReleaseAll();
    ProfileFilesTest::TearDown();
  }
  bool PlayAndTap() {
    auto controller = VideoController::Create();
    controller->Play("", engine::Object::New<engine::VideoClip>("credits", 1.0, 0, 0, 30.0), nullptr);
    Frame();
    engine::InputDriver::SetMouseButton(0, true);
    Frame();
    engine::InputDriver::SetMouseButton(0, false);
    Frame();
    return !controller->IsPlaying();
  }
};

TEST_F(ProfileWatchCountsTest, TheProfilesNamedCountersHoldBackTheFirstViewingsTap) {
  VideoController::InstallWatchCounts();
  EXPECT_TRUE(PlayAndTap()) << "no profile yet";
  ASSERT_NO_FATAL_FAILURE(StartSampleProfile());
  const auto settings = GameData::Settings();
  ASSERT_TRUE(settings);
  EXPECT_FALSE(settings->HasSeen("credits")) << "the skip before the profile counted nothing";

  EXPECT_FALSE(PlayAndTap()) << "a first viewing";
  Frames(70);
  EXPECT_TRUE(settings->HasSeen("credits"));
  EXPECT_EQ(settings->GetState(), StoredData::kSaveRequested);
  EXPECT_TRUE(PlayAndTap());
  EXPECT_EQ(settings->Counters().Counts().at("credits"), 1) << "skipped early: not counted again";
}

}  // namespace
}  // namespace riposte
