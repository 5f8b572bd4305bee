/*
 * Checks sound playback and the settings layer above it: handle sharing, looping and recent lists,
 * volumes, muting, music and name checks. Effects go through the facade, which hands out engine
 * handles, and the tests then ask the engine what each handle really does. The settings add
 * zero-means-mute, save requests and a play-once flag on top of the facade. The fixture
 * initializes the facade and registers long clips, so the handles keep voices until a test stops
 * them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/core_fixture.h"
#include "core/core_hosts.h"
#include "core/sound/sound_cues.h"
#include "platform/engine/assets.h"

namespace riposte {
namespace {

using testing::CoreTest;

class SoundTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    SoundFacade::Initialize();
    // Long clips: every started sound is still playing while a test runs.
    for (const char* name : {"hit", "loop", "other"}) Register(name);
  }
  static void Register(const std::string& name) {
    // 44100 * 60 samples in one channel at 44100 Hz last one minute.
    SoundEngine::AddClip(engine::AudioClip::Create(name, 44100 * 60, 1, 44100), name, 1.0f);
  }
  // Also false when the handle has no player, so a true result proves both that it exists and that
  // it is muted.
  static bool Muted(int handle) {
    auto player = SoundEngine::PlayerOf(handle);
    return player && player->muted();
  }
};

TEST_F(SoundTest, TheTenthAndEleventhEffectShareHandleTenOutsideTheGroup) {
  std::vector<int> handles;
  for (int i = 0; i < 11; ++i) handles.push_back(SoundFacade::Play("hit", false, 1.0f, 1.0f));
  // The first nine plays get handles of their own; from the tenth on they share handle 10.
  EXPECT_EQ(handles, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10}));
  SoundFacade::SetSoundMuted(true);
  for (int h = 1; h <= 9; ++h) EXPECT_TRUE(Muted(h)) << h;
  // Muting reaches the group of handles 1 to 9, and the shared handle is not part of it.
  EXPECT_FALSE(Muted(10));
  // Eleven plays keep the last ten, oldest dropped first.
  EXPECT_EQ(SoundFacade::RecentList().size(), 10u);
  // Eleven entries with a limit of ten lose the first, so the list now begins with handle 2.
  EXPECT_EQ(SoundFacade::RecentList().front().second, 2);
}

TEST_F(SoundTest, StopSoundEndsTheFirstLoopingEntryOrEveryRecentOneOfThatName) {
  const int a = SoundFacade::Play("loop", true, 1.0f, 1.0f);
  const int b = SoundFacade::Play("loop", true, 1.0f, 1.0f);
  // Both loops have the same name, but one call ends only the older one. The second stays in the
  // looping list.
  SoundFacade::StopSound("loop");
  EXPECT_FALSE(SoundEngine::HasVoices(a));
  EXPECT_TRUE(SoundEngine::HasVoices(b));
  ASSERT_EQ(SoundFacade::LoopingList().size(), 1u);
  EXPECT_EQ(SoundFacade::LoopingList()[0].second, b);

  const int c = SoundFacade::Play("hit", false, 1.0f, 1.0f);
  // No looping entry has this name, so the call turns to the recent list.
  SoundFacade::StopSound("hit");
  EXPECT_FALSE(SoundEngine::HasVoices(c));
  SoundFacade::StopLoopingSounds();
  EXPECT_FALSE(SoundEngine::HasVoices(b));
  EXPECT_TRUE(SoundFacade::LoopingList().empty());
}

TEST_F(SoundTest, VolumesAreClampedAndApplied) {
  SoundFacade::Play("hit", false, 1.0f, 1.0f);
  // Volumes are held to 0..1: 1.7 becomes 1 and the -0.2 below becomes 0.
  SoundFacade::SetSoundVolume(1.7f);
  EXPECT_FLOAT_EQ(SoundFacade::GetSoundVolume(), 1.0f);
  SoundFacade::SetMusicVolume(-0.2f);
  EXPECT_FLOAT_EQ(SoundFacade::GetMusicVolume(), 0.0f);
  EXPECT_FLOAT_EQ(SoundEngine::GetVolumeOf(SoundFacade::kMusicHandle), 0.0f);
  SoundFacade::SetSoundVolume(0.25f);
  // Handle 1 was started before the change, so the new volume must reach a sound that is already
  // playing.
  EXPECT_FLOAT_EQ(SoundEngine::GetVolumeOf(1), 0.25f);
}

TEST_F(SoundTest, TheZeroTestOfTheSettings) {
  // Zero covers negative values and a tiny margin above 0: 4 times the smallest denormal still
  // counts, 16 times does not, and neither does 1e-30.
  struct Case {
    float value;
    bool zero;
  } cases[] = {{0.0f, true},
               {-1.0f, true},
               {-0.0f, true},
               {std::numeric_limits<float>::denorm_min() * 4, true},
               {std::numeric_limits<float>::denorm_min() * 16, false},
               {1e-30f, false},
               {0.5f, false}};
  for (const auto& c : cases) EXPECT_EQ(SoundSettings::IsZero(c.value), c.zero) << c.value;
}

TEST_F(SoundTest, MusicVolumeZeroMutesAndUnmutingRestoresFullVolume) {
  int saves = 0;
  // Counts the save requests, so the test can tell one save per settings call from a double one.
  CoreHosts::Modify([&](CoreHosts& hosts) { hosts.soundSaveRequest = [&saves] { ++saves; }; });
  SoundSettings::SetMusicVolume(0.0f);
  EXPECT_TRUE(SoundFacade::IsMusicMuted());
  EXPECT_TRUE(SoundSettings::GameDataMusicMuted());
  EXPECT_FLOAT_EQ(SoundSettings::GetMusicVolume(), 0.0f);
  SoundSettings::SetMusicMuted(false);
  // The volume was 0 when the mute was lifted. Keeping it would leave the music silent, so it goes
  // to 1.
  EXPECT_FLOAT_EQ(SoundFacade::GetMusicVolume(), 1.0f);
  EXPECT_FALSE(SoundFacade::IsMusicMuted());
  SoundSettings::SetMusicVolume(-1.0f);  // counts as zero
  EXPECT_TRUE(SoundFacade::IsMusicMuted());
  SoundSettings::SetSoundVolume(0.5f);  // no mute change: a plain save
  // Four settings calls so far, one save each; the mute changes caused by a volume do not add a
  // second.
  EXPECT_EQ(saves, 4);
  SoundFacade::SetSoundVolume(0.8f);
  SoundSettings::SetSoundMuted(true);
  // While muted the settings report 0, although the facade was just given 0.8.
  EXPECT_FLOAT_EQ(SoundSettings::GetSoundVolume(), 0.0f);
}

TEST_F(SoundTest, MusicPlaysOnceUntilStoppedAndShortNamesFail) {
  // Puts the theme's description into the test's own resource folder, where the music lookup finds
  // it.
  WriteFile(resources() / "sounds" / "music" / "theme.audio.json",
            ReadFile(testing::SourceAssets() / "sounds" / "music" / "theme.audio.json"));
  SoundSettings::PlayMusicOnce("theme", true);
  EXPECT_TRUE(SoundFacade::IsMusicPlaying());
  EXPECT_EQ(SoundFacade::GetMusicName(), "theme");
  SoundFacade::StopMusic();  // the track ends, but the once-flag stays
  EXPECT_FALSE(SoundFacade::GetMusicName());
  SoundSettings::PlayMusicOnce("theme", true);
  // Still silent because the facade's stop left the once-flag set. The settings' own stop below
  // clears it, and the third call plays.
  EXPECT_FALSE(SoundFacade::IsMusicPlaying());
  SoundSettings::StopMusic();
  SoundSettings::PlayMusicOnce("theme", true);
  EXPECT_TRUE(SoundFacade::IsMusicPlaying());
  SoundFacade::PauseMusic();
  EXPECT_TRUE(SoundFacade::IsMusicPaused());
  SoundFacade::ResumeMusic();
  SoundSettings::StopMusic();
  SoundFacade::PauseMusic();  // nothing active: nothing changes
  EXPECT_FALSE(SoundFacade::IsMusicPaused());
  // A two-letter name is refused with an exception, while a well-formed name without a file only
  // logs an error and leaves no music name.
  EXPECT_THROW(SoundFacade::PlayMusic("ab", false), std::invalid_argument);
  SoundFacade::PlayMusic("missing", false);
  EXPECT_FALSE(SoundFacade::GetMusicName());
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "sounds/music/missing"));
}

TEST_F(SoundTest, NamesThatLeaveTheSoundFoldersAreRefused) {
  // Parent steps, an absolute path, backslashes, the empty name and a drive prefix; both playing
  // and loading must turn each one down.
  for (const char* name : {"../secret", "a/../../b", "/etc/passwd", "..\\x", "", "C:\\x"}) {
    EXPECT_EQ(SoundFacade::Play(name, false, 1.0f, 1.0f), -1) << name;
    EXPECT_FALSE(SoundFacade::EnsureLoaded(name)) << name;
  }
  // Two dots inside a file name are allowed, since they do not form a path step of their own.
  EXPECT_TRUE(SoundFacade::IsSafeName("ui/click..wav"));
}

TEST_F(SoundTest, AMissingClipFailsOnceAndStaysRegisteredWithoutSound) {
  EXPECT_EQ(SoundFacade::Play("nowhere", false, 1.0f, 1.0f), -1);
  EXPECT_TRUE(log().Contains(engine::LogType::Log, "nowhere"));
  // The first failure registers the name without sound, so the second call gets a handle instead
  // of -1.
  EXPECT_NE(SoundFacade::Play("nowhere", false, 1.0f, 1.0f), -1);
}

TEST_F(SoundTest, EveryCueHasItsSoundInTheDataSet) {
  for (const char* name : SoundCues::Names()) {
    EXPECT_TRUE(std::filesystem::exists(testing::SourceAssets() / "sounds" / "effects" /
                                        (std::string(name) + ".audio.json")))
        << name;
  }
  // The variants are files numbered 1 to 4 after a common base name, checked apart from the list
  // of cues.
  for (int i = 1; i <= 4; ++i) {
    EXPECT_TRUE(std::filesystem::exists(testing::SourceAssets() / "sounds" / "effects" /
                                        (std::string(SoundCues::kVariantBase) + std::to_string(i) + ".audio.json")));
  }
}

TEST_F(SoundTest, InitializeMayRunAgain) {
  // Initialize must bring the limit back to 10. If the 3 survived, the twelve plays would leave
  // only three entries.
  SoundFacade::SetRecentLimit(3);
  SoundFacade::Initialize();
  for (int i = 0; i < 12; ++i) SoundFacade::Play("hit", false, 1.0f, 1.0f);
  EXPECT_EQ(SoundFacade::RecentList().size(), 10u);
}

}  // namespace
}  // namespace riposte
