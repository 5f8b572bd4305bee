/*
 * Drives a video player frame by frame and checks its clock, its events and its error texts. The
 * fixture makes one player whose four callbacks append short labels to a shared list, so a test
 * reads back both which events came and in what order. A request to play or prepare does nothing
 * visible at first: the next frame finishes it, and later frames move the time on by a sixtieth of
 * a second each. Videos come from clip objects, from small JSON descriptors written to the
 * temporary folder, or from the sample in the source tree.
 */
#include "platform/engine/video_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/source_files.h"

namespace engine {
namespace {

class VideoPlayerTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Frame();  // past the first frame's own delta
    player_ = GameObject::Create("Video")->AddComponent<VideoPlayer>();
    // This must come before the next frame, because a player left on its default starts by itself
    // then and would add events of its own to the list.
    player_->set_playOnAwake(false);
    player_->prepareCompleted().Add(this, [this](VideoPlayer*) { events_.push_back("prepared"); });
    player_->started().Add(this, [this](VideoPlayer*) { events_.push_back("started"); });
    player_->loopPointReached().Add(this, [this](VideoPlayer*) { events_.push_back("end"); });
    player_->errorReceived().Add(this, [this](VideoPlayer*, const std::string& m) { events_.push_back("error " + m); });
  }

  // The stream is a temporary, so the file is flushed and closed before the path is returned.
  // Writing the same name again replaces the old text.
  std::string Write(const std::string& name, const std::string& text) {
    const auto path = tempDir() / name;
    std::ofstream(path) << text;
    return path.string();
  }

  static std::filesystem::path SourceDir() {
    return ::riposte::testing::SourceRoot();
  }

  Ref<VideoPlayer> player_;
  // Labels in order of arrival. An error is stored as "error " followed by its message, so tests
  // can match the start of the text.
  std::vector<std::string> events_;
};

TEST_F(VideoPlayerTest, AThreeSecondVideoPlayedInOneHundredEightyFramesEndsOnce) {
  // Only the descriptor is written. The address names clip.mp4, which does not exist, and the
  // player takes length and rate from the JSON beside it.
  Write("clip.video.json", R"({"length": 3, "frameRate": 30})");
  player_->set_source(VideoSource::Url);
  player_->set_url("file://" + (tempDir() / "clip.mp4").string());
  player_->Play();
  // Play on an unprepared player only asks for the prepare, so it is not playing yet.
  EXPECT_FALSE(player_->isPlaying());
  Frame();  // the prepare completes and playback starts
  EXPECT_EQ(events_, (std::vector<std::string>{"prepared", "started"}));
  EXPECT_TRUE(player_->isPlaying());
  // 3 s at 30 frames a second gives 90 frames, numbered 0 to 89.
  EXPECT_EQ(player_->frameCount(), 90u);
  EXPECT_EQ(player_->length(), 3.0);
  // The frame that started playback added no time. After 179 more the time is 179/60 = 2.98 s, and
  // 2.98 * 30 = 89.5 is cut down to frame 89. The 180th reaches 3 s and raises the end.
  Frames(179);
  EXPECT_TRUE(player_->isPlaying());
  EXPECT_EQ(player_->frame(), 89);
  Frame();
  EXPECT_EQ(events_, (std::vector<std::string>{"prepared", "started", "end"}));
  EXPECT_FALSE(player_->isPlaying());
  EXPECT_EQ(player_->frame(), 89);  // stays on its last frame
  Frames(60);
  EXPECT_EQ(events_.size(), 3u);
  EXPECT_EQ(player_->DumpState(), "url=file://" + (tempDir() / "clip.mp4").string() + " prepared time=3/3 frame=89/90");
}

TEST_F(VideoPlayerTest, ALoopingVideoReachesItsLoopPointEachTime) {
  player_->set_clip(Object::New<VideoClip>("short", 0.5, 16, 16, 10.0));
  player_->set_isLooping(true);
  // Preparing first means Play starts at once, so the 90 frames below count in full.
  player_->Prepare();
  Frame();
  player_->Play();
  Frames(90);  // 1.5 s: three ends
  EXPECT_EQ(std::count(events_.begin(), events_.end(), "end"), 3);
  EXPECT_TRUE(player_->isPlaying());
  EXPECT_NEAR(player_->time(), 0.0, 1e-6);
  EXPECT_NE(player_->DumpState().find("clip=short playing"), std::string::npos);
  EXPECT_NE(player_->DumpState().find("looping"), std::string::npos);
}

TEST_F(VideoPlayerTest, MissingFilesAndUnsupportedAddressesRaiseOnlyTheError) {
  struct Case {
    const char* what;
    std::string url;
    const char* message_start;
  };
  // This file exists but has no descriptor, which gives a different error from a file that is
  // absent.
  Write("bare.mp4", "not a video");
  const std::vector<Case> cases = {
      {"missing file", (tempDir() / "gone.mp4").string(), "error Cannot read file"},
      {"file address of a missing file", "file://" + (tempDir() / "gone.mp4").string(), "error Cannot read file"},
      {"no descriptor beside it", (tempDir() / "bare.mp4").string(), "error Cannot play video"},
      {"another scheme", "ftp://example.com/a.mp4", "error Unsupported video address"},
      {"another host", "file://elsewhere/a.mp4", "error Unsupported video address"},
      {"nothing", "", "error No video address"},
  };
  player_->set_source(VideoSource::Url);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    events_.clear();
    player_->set_url(c.url);
    player_->Play();
    // Several frames pass so that an error repeated on each frame would show as more than one
    // event.
    Frames(5);
    ASSERT_EQ(events_.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(events_[0].rfind(c.message_start, 0), 0u) << events_[0];
    EXPECT_FALSE(player_->isPrepared());
    EXPECT_FALSE(player_->isPlaying());
  }
  events_.clear();
  player_->set_source(VideoSource::VideoClip);  // and no clip
  player_->Prepare();
  Frame();
  EXPECT_EQ(events_, (std::vector<std::string>{"error No video clip was given"}));
}

TEST_F(VideoPlayerTest, BadDescriptorsAreErrorsNotVideos) {
  player_->set_source(VideoSource::Url);
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"zero length", R"({"length": 0})"},
      {"negative rate", R"({"length": 2, "frameRate": -5})"},
      {"not JSON", "{"},
      {"too large", std::string(70000, ' ') + "{}"},
  };
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    events_.clear();
    // Here the address names the descriptor itself instead of a video beside it.
    player_->set_url(Write("bad.video.json", text));
    player_->Prepare();
    Frame();
    ASSERT_EQ(events_.size(), 1u);
    // Just the prefix is checked, so the wording for each kind of bad descriptor stays free.
    EXPECT_EQ(events_[0].rfind("error ", 0), 0u);
    player_->Stop();
  }
}

TEST_F(VideoPlayerTest, PauseStopSeekAndTracks) {
  player_->set_clip(Object::New<VideoClip>("c", 2.0, 0, 0, 25.0));
  player_->Play();
  Frame();
  Frames(30);  // 0.5 s
  player_->Pause();
  EXPECT_TRUE(player_->isPaused());
  Frames(30);
  // The 30 paused frames add nothing: the time is still the 30/60 = 0.5 s played before the pause.
  EXPECT_NEAR(player_->time(), 0.5, 1e-6);
  player_->Play();  // resumes: no second start
  EXPECT_EQ(std::count(events_.begin(), events_.end(), "started"), 1);
  player_->set_frame(40);
  // Seeking by frame sets the time to 40 / 25 = 1.6 s, and the frame read back must be 40 again
  // despite rounding.
  EXPECT_NEAR(player_->time(), 1.6, 1e-9);
  EXPECT_EQ(player_->frame(), 40);
  // A time past the end is cut to the clip's length of 2 s.
  player_->set_time(99.0);
  EXPECT_EQ(player_->time(), 2.0);
  player_->Stop();
  EXPECT_FALSE(player_->isPrepared());
  // An unprepared player has no current frame and reports -1, not 0.
  EXPECT_EQ(player_->frame(), -1);
  EXPECT_EQ(player_->time(), 0.0);
  // A prepare dropped by Stop never completes.
  events_.clear();
  player_->Prepare();
  player_->Stop();
  Frames(3);
  EXPECT_TRUE(events_.empty());

  player_->set_audioOutputMode(VideoAudioOutputMode::AudioSource);
  auto audio = player_->gameObject()->AddComponent<AudioSource>();
  player_->SetTargetAudioSource(0, audio);
  player_->EnableAudioTrack(0, true);
  player_->SetDirectAudioMute(0, true);
  player_->set_controlledAudioTrackCount(500);
  EXPECT_EQ(player_->GetTargetAudioSource(0).get(), audio.get());
  EXPECT_TRUE(player_->GetDirectAudioMute(0));
  EXPECT_FALSE(player_->GetDirectAudioMute(3));
  EXPECT_EQ(player_->controlledAudioTrackCount(), VideoPlayer::kMaxTracks);
  // Track indexes end at kMaxTracks - 1, so this one is just past the last and reads as not
  // enabled.
  EXPECT_FALSE(player_->IsAudioTrackEnabled(VideoPlayer::kMaxTracks));
  EXPECT_NE(player_->DumpState().find("muted"), std::string::npos);
}

TEST_F(VideoPlayerTest, PlaysOnAwakeAndTheBuiltInSample) {
  auto auto_player = GameObject::Create("Auto")->AddComponent<VideoPlayer>();
  auto_player->set_source(VideoSource::Url);
  // The address is set after the component was added and still counts, because the automatic start
  // waits for the next frame.
  auto_player->set_url((SourceDir() / "assets" / "StreamingAssets" / "intro.mp4").string());
  int ended = 0;
  auto_player->loopPointReached().Add(this, [&](VideoPlayer*) { ++ended; });
  Frame();
  EXPECT_TRUE(auto_player->isPlaying());
  EXPECT_EQ(auto_player->length(), 3.0);
  EXPECT_EQ(auto_player->width(), 1280u);
  Frames(180);
  EXPECT_EQ(ended, 1);
  // A player without a source does not try to play on its own.
  Frames(2);
  EXPECT_TRUE(events_.empty());
}

}  // namespace
}  // namespace engine
