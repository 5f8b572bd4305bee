/*
 * Checks how an audio source tracks its play position from frame to frame, and how clip data is
 * decoded from JSON descriptors and WAV bytes. Each counted frame moves time on by 1/60 s, so a
 * number of frames stands for a known position in the half-second clip. The decoding test uses no
 * engine state and so stands outside the fixture.
 */
#include "platform/engine/audio_source.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

class AudioSourceTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Frame();  // the first frame has its own fixed delta
    source_ = GameObject::Create("voice")->AddComponent<AudioSource>();
    // 22050 samples at 44100 Hz last 0.5 s, which is 30 frames of 1/60 s.
    clip_ = AudioClip::Create("hit", 44100 / 2, 1, 44100);  // half a second
  }
  Ref<AudioSource> source_;
  Ref<AudioClip> clip_;
};

TEST_F(AudioSourceTest, OneShotEndsAfterItsLength) {
  source_->Play();  // no clip: nothing
  EXPECT_FALSE(source_->isPlaying());
  source_->set_clip(clip_);
  source_->Play();
  EXPECT_TRUE(source_->isPlaying());
  // 29 frames reach 0.483 s, just short of the end; the 30th reaches 0.5 s, stops the source and
  // puts its position back to 0.
  Frames(29);
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_NEAR(source_->time(), 29.0 / 60.0, 1e-4);
  Frames(1);
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_EQ(source_->time(), 0.0f);
}

TEST_F(AudioSourceTest, LoopGoesOnAndPitchScalesTime) {
  source_->set_clip(clip_);
  source_->set_loop(true);
  source_->set_pitch(2.0f);
  source_->Play();
  Frames(40);  // 2/3 s at double speed: 1 1/3 s into a half-second clip
  EXPECT_TRUE(source_->isPlaying());
  // Two whole passes of 0.5 s are taken off 1.333 s, which leaves 0.333 s.
  EXPECT_NEAR(source_->time(), 4.0 / 3.0 - 1.0, 1e-3);
}

TEST_F(AudioSourceTest, PauseKeepsThePositionAndPlayResumes) {
  source_->set_clip(clip_);
  source_->Play();
  Frames(12);
  source_->Pause();
  EXPECT_FALSE(source_->isPlaying());
  Frames(100);
  EXPECT_NEAR(source_->time(), 0.2, 1e-4);
  source_->Play();
  EXPECT_TRUE(source_->isPlaying());
  // The pause held 12 frames of progress, so 16 more make 28 of 30, and the next 3 pass the end.
  Frames(16);
  EXPECT_TRUE(source_->isPlaying());
  Frames(3);
  EXPECT_FALSE(source_->isPlaying());

  source_->Play();
  Frames(6);
  source_->Stop();
  source_->Play();  // after a stop: from the start
  EXPECT_EQ(source_->time(), 0.0f);
  EXPECT_EQ(source_->playCount(), 4);  // the resume counts
}

TEST_F(AudioSourceTest, SettingsAreClampedAndADisabledSourceIsSilent) {
  source_->set_volume(1.5f);
  source_->set_spatialBlend(-1.0f);
  source_->set_mute(true);
  EXPECT_EQ(source_->volume(), 1.0f);
  EXPECT_EQ(source_->spatialBlend(), 0.0f);
  EXPECT_TRUE(source_->mute());

  source_->set_clip(clip_);
  source_->set_enabled(false);
  source_->Play();
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_TRUE(log().Contains(LogType::Warning, "disabled audio source"));
}

TEST(AudioClipDataTest, DecodesWavAndDescriptors) {
  auto d = AudioClipData::Decode(R"({"length": 1.5, "frequency": 22050, "channels": 2})");
  ASSERT_TRUE(d.has_value());
  // 1.5 s x 22050 Hz = 33075: samples are counted per channel, so two channels do not double the
  // number.
  EXPECT_EQ(d->samples, 33075);
  EXPECT_EQ(d->channels, 2);
  EXPECT_EQ(d->frequency, 22050);

  // The explicit length keeps the zero bytes; without it the string would end after "RIFF".
  std::string wav("RIFF\0\0\0\0WAVEfmt ", 16);
  // Appends the low n bytes of v, lowest first: le(8000, 4) gives 40 1F 00 00.
  auto le = [&](std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  le(16, 4);
  le(1, 2);      // PCM
  le(1, 2);      // mono
  le(8000, 4);   // frequency
  le(16000, 4);  // bytes per second
  le(2, 2);      // block align
  le(16, 2);     // bits
  wav += "data";
  le(16000, 4);  // one second
  wav += std::string(16000, '\0');
  auto w = AudioClipData::Decode(wav);
  ASSERT_TRUE(w.has_value());
  // 16000 data bytes at 2 bytes per block make 8000 samples.
  EXPECT_EQ(w->samples, 8000);
  EXPECT_EQ(w->frequency, 8000);

  // Counts that are no whole number in range are refused (their plain conversion is undefined).
  for (const char* bad :
       {"", "not json", R"({"frequency": 1})", R"({"length": "x"})", R"({"length": -1})",
        R"({"length": 1, "frequency": 1e300})", R"({"length": 1, "channels": -1e300})",
        R"({"length": 1, "channels": 1.5})", R"({"length": 1, "frequency": 0})"}) {
    EXPECT_FALSE(AudioClipData::Decode(bad).has_value()) << bad;
  }
}

}  // namespace
}  // namespace engine
