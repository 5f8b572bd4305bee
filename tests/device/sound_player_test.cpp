/*
 * Tests the layer below the sound engine: requests, players that track the voices of one owner,
 * and the pool of 16 voices they share. Playing looks up a clip by name, reuses the owner's voice
 * of that name or takes the first free one, and sets the voice up from the request. Afterwards the
 * voice recomputes its volume each frame, which is why most tests step frames before reading the
 * source. The pool must be initialised under a host before a player can play.
 */
#include "device/sound_player.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/player_prefs.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

using engine::AudioClip;
using engine::Ref;

class SoundPlayerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto host = engine::GameObject::Create("host");
    SoundVoicePool::Init(host->transform());
    clips_ = std::make_shared<SoundClipMap>();
    (*clips_)["long"] = AudioClip::Create("long", 44100 * 100, 1, 44100);
    (*clips_)["short"] = AudioClip::Create("short", 44100 / 10, 1, 44100);  // 6 frames
    settings_ = std::make_shared<VolumeSettings>();
    Frame();
  }

  std::shared_ptr<SoundPlayer> Player(std::int32_t id) {
    // Players share the fixture's clip map by pointer, so a clip destroyed later in a test is seen
    // by players made earlier.
    return std::make_shared<SoundPlayer>(id, false, clips_);
  }
  SoundRequest Request(std::int32_t owner, std::string name, bool keep_others = true,
                       float volume = 1.0f, bool loop = false, float pitch = 1.0f) {
    SoundRequest r(owner, std::move(name), loop, keep_others, volume, pitch);
    // All requests share one settings object, so changing it in a test reaches voices that are
    // already playing.
    r.set_settings(settings_);
    return r;
  }
  static Ref<SoundVoice> VoiceOf(const SoundPlayer& p, const std::string& name) {
    for (const auto& [n, v] : p.voices()) {
      if (n == name) return v;
    }
    return nullptr;
  }
  // Counts across the whole pool, whoever owns the voices, so a voice that was lost without being
  // freed would show up here.
  static int BusyVoices() {
    int n = 0;
    for (const auto& v : SoundVoicePool::voices()) n += v->IsFree() ? 0 : 1;
    return n;
  }

  std::shared_ptr<SoundClipMap> clips_;
  std::shared_ptr<VolumeSettings> settings_;
};

TEST_F(SoundPlayerTest, RequestVolumeIsClamped) {
  SoundRequest r(1, "x", false, true, 2.0f, 1.0f);
  EXPECT_EQ(r.volume(), 1.0f);
  r.set_volume(-1.0f);
  EXPECT_EQ(r.volume(), 0.0f);
  r.set_volume(0.5f);
  settings_->SetFirstVolume(0.5f);
  settings_->SetSecondVolume(0.2f);
  r.set_settings(settings_);
  EXPECT_EQ(r.EffectiveVolume(), 0.25f);
  r.set_usesSecondVolume(true);
  // The flag swaps the first volume for the second: 0.5 * 0.2 instead of 0.5 * 0.5.
  EXPECT_EQ(r.EffectiveVolume(), 0.5f * 0.2f);
}

// Sixteen owners take one voice each and empty the pool. The next sound is dropped rather than
// cutting off one that is playing or paused.
TEST_F(SoundPlayerTest, SeventeenthSoundIsDropped) {
  std::vector<std::shared_ptr<SoundPlayer>> players;
  for (int i = 0; i < 16; ++i) {
    players.push_back(Player(i));
    players.back()->Play(Request(i, "long"));
  }
  players[3]->SetPaused(true);  // a paused voice is busy too
  EXPECT_EQ(BusyVoices(), 16);
  auto extra = Player(99);
  extra->Play(Request(99, "long"));
  EXPECT_FALSE(extra->HasVoices());
  Frame();
  EXPECT_EQ(BusyVoices(), 16);
}

TEST_F(SoundPlayerTest, ReplayingANameRestartsItsVoice) {
  auto p = Player(1);
  p->Play(Request(1, "long"));
  Frames(30);
  Ref<SoundVoice> voice = VoiceOf(*p, "long");
  ASSERT_TRUE(voice);
  // Thirty frames are about half a second, so the position is clearly off zero before the replay
  // sets it back.
  EXPECT_GT(voice->source()->time(), 0.4f);
  p->Play(Request(1, "long", true, 0.5f, true, 1.5f));
  EXPECT_EQ(p->voices().size(), 1u);
  // The same voice is set up again with the new loop, volume and pitch; a second voice would let
  // one name play twice for an owner.
  EXPECT_EQ(VoiceOf(*p, "long"), voice);
  EXPECT_EQ(voice->source()->time(), 0.0f);
  EXPECT_TRUE(voice->source()->loop());
  EXPECT_EQ(voice->source()->volume(), 0.5f);
  EXPECT_EQ(voice->source()->pitch(), 1.5f);
  EXPECT_EQ(BusyVoices(), 1);
}

TEST_F(SoundPlayerTest, WithoutKeepOthersTheOwnersSoundsStopAtOnce) {
  auto p = Player(1);
  p->Play(Request(1, "long"));
  Ref<SoundVoice> first = VoiceOf(*p, "long");
  // The old sound must be stopped before a voice is chosen, otherwise the new one would occupy a
  // second voice.
  p->Play(Request(1, "short", false));
  EXPECT_EQ(p->voices().size(), 1u);
  EXPECT_EQ(BusyVoices(), 1);
  EXPECT_EQ(VoiceOf(*p, "short"), first);  // the stopped voice is the first free one again
}

TEST_F(SoundPlayerTest, FadeStopsOnTheTwentyNinthFrame) {
  auto p = Player(1);
  p->Play(Request(1, "long"));
  Frame();
  Ref<SoundVoice> voice = VoiceOf(*p, "long");
  p->StopAll(true);
  // The owner lets go of a fading voice at once, while the voice finishes its fade by itself.
  EXPECT_FALSE(p->HasVoices());
  Frames(28);
  EXPECT_TRUE(voice->source()->isPlaying());
  // Each frame multiplies the volume by 0.9: 28 frames leave about 0.052 and the 29th would leave
  // about 0.047, where the voice stops instead.
  EXPECT_NEAR(voice->source()->volume(), std::pow(0.9f, 28.0f), 1e-5f);
  Frame();
  EXPECT_FALSE(voice->source()->isPlaying());
  EXPECT_FALSE(voice->fading());
}

TEST_F(SoundPlayerTest, EverySetupClearsTheFade) {
  auto p = Player(1);
  p->Play(Request(1, "long"));
  Ref<SoundVoice> voice = VoiceOf(*p, "long");
  voice->Stop(true);
  voice->Stop(false);  // stopped at once while fading
  p->Play(Request(1, "long"));
  EXPECT_FALSE(voice->fading());
  Frames(3);
  // A fade left over from the earlier stop would have brought the volume to 0.9 * 0.9 * 0.9 =
  // 0.729 by now.
  EXPECT_EQ(voice->source()->volume(), 1.0f);
}

TEST_F(SoundPlayerTest, PauseHaltsTheFadeAndResumeContinuesIt) {
  auto p = Player(1);
  p->Play(Request(1, "long"));
  Ref<SoundVoice> voice = VoiceOf(*p, "long");
  voice->Stop(true);
  Frames(5);
  voice->Pause();
  const float held = voice->source()->volume();
  // Forty frames would be more than enough to finish the fade, so an unchanged volume shows that
  // it stands still.
  Frames(40);
  EXPECT_EQ(voice->source()->volume(), held);
  EXPECT_TRUE(voice->fading());
  voice->Resume();
  EXPECT_TRUE(voice->source()->isPlaying());
  // Five fading frames have already passed, so 29 more are certain to reach the end.
  Frames(29);
  EXPECT_FALSE(voice->source()->isPlaying());
}

TEST_F(SoundPlayerTest, ResumingAnEndedSoundLeavesItSilentAndFree) {
  auto p = Player(1);
  p->Play(Request(1, "short"));
  Frames(10);
  EXPECT_TRUE(p->HasVoices());  // the ended voice stays with its owner
  p->SetPaused(true);
  // The sound ended after about 6 frames. Pausing and resuming must neither start it again nor
  // make its voice look busy.
  p->SetPaused(false);
  Ref<SoundVoice> voice = VoiceOf(*p, "short");
  EXPECT_FALSE(voice->source()->isPlaying());
  EXPECT_TRUE(voice->IsFree());

  auto other = Player(2);
  other->Play(Request(2, "long"));
  EXPECT_EQ(VoiceOf(*other, "long"), voice);  // taken over...
  // Without this the old owner could stop or mute a sound that now belongs to someone else.
  EXPECT_FALSE(p->HasVoices());               // ...and forgotten by its old owner
}

TEST_F(SoundPlayerTest, MutedOwnerStartsMutedAndOccupiesAVoice) {
  auto p = Player(1);
  // Muting comes before the play, so the state has to be kept by the player and applied to voices
  // it gets later.
  p->Mute();
  p->Play(Request(1, "long"));
  Ref<SoundVoice> voice = VoiceOf(*p, "long");
  ASSERT_TRUE(voice);
  EXPECT_TRUE(voice->mute());
  EXPECT_EQ(BusyVoices(), 1);
  p->Unmute();
  EXPECT_FALSE(voice->mute());
}

TEST_F(SoundPlayerTest, VolumeChangesReachVoicesOnTheNextFrame) {
  auto p = Player(1);
  p->Play(Request(1, "long", true, 0.8f));
  Ref<SoundVoice> voice = VoiceOf(*p, "long");
  p->set_volume(0.5f);
  // Setting the owner's volume does not touch the source directly; the voice applies it in its
  // next update.
  EXPECT_EQ(voice->source()->volume(), 0.8f);
  Frame();
  EXPECT_EQ(voice->source()->volume(), 0.5f * 0.8f);
  settings_->SetMasterVolume(0.5f);
  Frame();
  // Owner, request and master volumes multiply: 0.5 * 0.8 * 0.5 = 0.2.
  EXPECT_EQ(voice->source()->volume(), 0.5f * 0.8f * 0.5f);

  voice->Pause();
  settings_->SetMuted(true);
  Frame();
  // A paused voice skips its volume update, so the mute goes unnoticed until Resume, which applies
  // it at once without waiting for a frame.
  EXPECT_EQ(voice->source()->volume(), 0.5f * 0.8f * 0.5f);
  voice->Resume();
  EXPECT_EQ(voice->source()->volume(), 0.0f);
}

TEST_F(SoundPlayerTest, MissingOrDestroyedClipPlaysNothing) {
  auto p = Player(1);
  p->Play(Request(1, "nothing"));
  // The name stays in the map but its clip is dead, so finding an entry is not enough; the clip
  // itself must be checked before a voice is taken.
  engine::Object::DestroyImmediate((*clips_)["short"], true);
  p->Play(Request(1, "short"));
  EXPECT_FALSE(p->HasVoices());
  EXPECT_EQ(BusyVoices(), 0);
}

}  // namespace
}  // namespace riposte
