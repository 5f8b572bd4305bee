/*
 * Drives the static sound engine from set-up to playback: sound lists on disk become named clips
 * with volumes, and play calls hand those clips to a player for each owner id, which takes voices
 * from a pool. Init has to run before anything can play, though clips can be added earlier. Many
 * checks read the audio source behind an owner's voice, because that is where volume and pausing
 * finally show.
 */
#include "device/sound_engine.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "device/debug_log.h"
#include "device/file_utils.h"
#include "platform/engine/engine_settings.h"
#include "platform/engine/game_object.h"
#include "support/engine_fixture.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace {

using engine::AudioClip;
using engine::LogType;
using engine::Ref;
namespace fs = std::filesystem;

class SoundEngineTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Both paths point into the test's temporary folder, so nothing is read from or written to a
    // real install.
    engine::EngineSettings::Current().persistent_data_path = (tempDir() / "persistent").string();
    engine::EngineSettings::Current().data_path = (tempDir() / "game/assets").string();
    Frame();
  }

  static fs::path SourceDir() {
    return ::riposte::testing::SourceRoot();
  }
  // Files land under "sounds" in the temporary folder; a name may contain subfolders, which is how
  // the tests lay out a tree.
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (tempDir() / "sounds" / name).string();
    FileUtils::SaveText(path, text);
    return path;
  }
  // A clip file here is a small JSON text with its length in seconds; 0.5 is written as {"length":
  // 0.500000}.
  static std::string Clip(double seconds) {
    return R"({"length": )" + std::to_string(seconds) + "}";
  }
  // Null when the owner has no player or no voice under that name. Looking does not create a
  // player, so it can't disturb the tests about when players appear.
  static Ref<engine::AudioSource> SourceOf(std::int32_t owner, const std::string& name) {
    auto player = SoundEngine::PlayerOf(owner);
    if (!player) return nullptr;
    for (const auto& [n, voice] : player->voices()) {
      if (n == name) return voice->source();
    }
    return nullptr;
  }
};

TEST_F(SoundEngineTest, InitOnceWithoutAFolder) {
  SoundEngine::Init(std::nullopt, 7, {8, 9});
  ASSERT_TRUE(SoundEngine::host());
  EXPECT_EQ(SoundVoicePool::voices().size(), 16u);
  ASSERT_TRUE(SoundEngine::settings());
  EXPECT_TRUE(SoundEngine::IsRegistered(7));
  // Of the ids given to Init, the second argument is registered, while 8 from the list is not.
  EXPECT_FALSE(SoundEngine::IsRegistered(8));

  // The engine's warnings pass through the debug log switch, so it must be on before the call
  // whose message is checked.
  DebugLog::SetEnabled(true);
  auto host = SoundEngine::host();
  SoundEngine::Init(std::nullopt, 3);
  EXPECT_TRUE(log().Contains(LogType::Warning, "already set up"));
  // A repeated Init changes nothing that exists: same host, same registration, and still 16 voices
  // rather than 32.
  EXPECT_EQ(SoundEngine::host(), host);
  EXPECT_TRUE(SoundEngine::IsRegistered(7));
  EXPECT_EQ(SoundVoicePool::voices().size(), 16u);

  // The host survives a scene load.
  engine::SceneManager::RegisterScene("next", [](engine::Scene) {});
  engine::SceneManager::LoadScene("next");
  Frames(2);
  EXPECT_TRUE(SoundEngine::host());
  // The voices must outlive the load together with the host, or the pool would be left holding
  // dead references.
  EXPECT_TRUE(SoundVoicePool::voices().front());
}

TEST_F(SoundEngineTest, LoadsTheBuiltInSoundList) {
  SoundEngine::Init((SourceDir() / "assets/sounds").string(), 1);
  ASSERT_TRUE(SoundEngine::HasClip("ui_click"));
  EXPECT_NEAR(SoundEngine::GetClip("ui_click")->length(), 0.12f, 1e-4f);
  EXPECT_EQ(SoundEngine::ClipVolume("ui_click"), 0.8f);
  ASSERT_TRUE(SoundEngine::HasClip("ui_back"));  // written with a backslash
  EXPECT_EQ(SoundEngine::ClipVolume("ui_back"), 1.0f);
  EXPECT_EQ(SoundEngine::GetClip("ui_reward")->channels(), 2);
}

// Each entry of the tree covers one rule: nesting, a duplicate name, an empty file, a missing
// file, an unreadable volume, a malformed list and a wrong file ending.
TEST_F(SoundEngineTest, SoundListsOfAFolderTree) {
  Write("a/b.wav.json", Clip(0.5));
  Write("a/deep/c.json", Clip(0.25));
  Write("a/deep/deep.sounds.xml", R"(<Sounds><Sound name="deep" file="c.json"/>
      <Sound name="same" file="c.json" volume="0.3"/></Sounds>)");
  // File names are resolved against the folder of the list that holds them, and a backslash counts
  // as a separator, so deep\c.json means a/deep/c.json.
  Write("a/list.sounds.xml", R"(<Sounds>
      <Sound name="b" file="b.wav.json" volume="0.5"/>
      <Sound name="skipped" file=""/>
      <Sound name="missing" file="nothing.json" volume="0.7"/>
      <Sound name="same" file="deep\c.json" volume="0.9"/>
      <Sound name="odd" file="b.wav.json" volume="loud"/></Sounds>)");
  Write("a/broken.sounds.xml", "<Sounds><Sound name=");
  Write("a/ignored.xml", R"(<Sounds><Sound name="no" file="b.wav.json"/></Sounds>)");
  DebugLog::SetEnabled(true);
  SoundEngine::Init((tempDir() / "sounds/a").string(), 1);

  EXPECT_TRUE(SoundEngine::HasClip("deep"));
  EXPECT_TRUE(SoundEngine::HasClip("b"));
  EXPECT_EQ(SoundEngine::ClipVolume("b"), 0.5f);
  EXPECT_FALSE(SoundEngine::HasClip("skipped"));
  EXPECT_FALSE(SoundEngine::HasClip("missing"));
  EXPECT_EQ(SoundEngine::ClipVolume("missing"), 0.7f);  // stored without its clip
  EXPECT_TRUE(log().Contains(LogType::Log, "nothing.json"));
  // The 0.3 from the deep folder is stored first and then overwritten by the 0.9 of the parent's
  // list.
  EXPECT_EQ(SoundEngine::ClipVolume("same"), 0.9f);  // subfolders load first
  // "loud" is not a number, so the volume falls back to 1.
  EXPECT_EQ(SoundEngine::ClipVolume("odd"), 1.0f);
  // The ending .sounds.xml marks a list; a plain .xml file is passed over.
  EXPECT_FALSE(SoundEngine::HasClip("no"));
  // A malformed list costs a warning, and the lists beside it still load.
  EXPECT_TRUE(log().Contains(LogType::Warning, "broken.sounds.xml"));
}

// Playing an unknown clip, reading a volume, stopping and pausing leave an unknown owner without a
// player. Muting and setting a volume create one, since the state has to be kept somewhere.
TEST_F(SoundEngineTest, PlayersComeOnlyWhenNeeded) {
  SoundEngine::Init(std::nullopt, 1);
  SoundEngine::PlayOnChannel(5, "never added", false, true, 1.0f, 1.0f);
  EXPECT_FALSE(SoundEngine::PlayerOf(5));
  EXPECT_EQ(SoundEngine::GetVolumeOf(5), 1.0f);
  EXPECT_FALSE(SoundEngine::PlayerOf(5));
  SoundEngine::StopOwner(5, true);
  SoundEngine::PauseOwner(true, 5);
  EXPECT_FALSE(SoundEngine::PlayerOf(5));
  SoundEngine::MuteOwner(5);
  ASSERT_TRUE(SoundEngine::PlayerOf(5));
  EXPECT_TRUE(SoundEngine::PlayerOf(5)->muted());
  SoundEngine::SetVolumeOf(6, 2.5f);
  // An owner's volume is stored as given, unlike a request's, which is clamped to 1.
  EXPECT_EQ(SoundEngine::GetVolumeOf(6), 2.5f);
}

TEST_F(SoundEngineTest, RequestVolumeIsTheClipVolumeTimesTheGivenOne) {
  SoundEngine::Init(std::nullopt, 1);
  // Ten seconds of clip keep the sound playing through the whole test.
  SoundEngine::AddClip(AudioClip::Create("hit", 44100 * 10, 1, 44100), "hit", 0.8f);
  SoundEngine::PlayOnChannel(2, "hit", false, true, 2.0f, 1.0f);
  auto source = SourceOf(2, "hit");
  ASSERT_TRUE(source);
  EXPECT_EQ(source->volume(), 1.0f);  // 1.6 clamped by the request
  SoundEngine::PlayOnChannel(2, "hit", false, true, 0.5f, 1.0f);
  // 0.8 * 0.5 = 0.4. Replaying the name reuses its voice, which is why the source fetched earlier
  // is still the right one.
  EXPECT_EQ(source->volume(), 0.4f);
  SoundEngine::settings()->SetFirstVolume(0.5f);
  Frame();
  // Halving the first volume turns 0.4 into 0.2, once a frame has let the voice pick it up.
  EXPECT_EQ(source->volume(), 0.2f);
}

TEST_F(SoundEngineTest, VoicesStayWithTheirOwnerUntilStopped) {
  SoundEngine::Init(std::nullopt, 1);
  SoundEngine::AddClip(AudioClip::Create("blip", 4410, 1, 44100), "blip", 1.0f);  // 0.1 s
  SoundEngine::PlayOnChannel(3, "blip", false, true, 1.0f, 1.0f);
  // Twenty frames are about a third of a second, well past the end of the 0.1 s clip.
  Frames(20);
  EXPECT_FALSE(SourceOf(3, "blip")->isPlaying());
  // A finished sound still counts as the owner's voice; stopping the owner is what lets go of it.
  EXPECT_TRUE(SoundEngine::HasVoices(3));
  SoundEngine::StopOwner(3, false);
  EXPECT_FALSE(SoundEngine::HasVoices(3));
}

TEST_F(SoundEngineTest, RemovingAPlayingClip) {
  SoundEngine::Init(std::nullopt, 1);
  SoundEngine::AddClip(AudioClip::Create("music", 44100 * 60, 2, 44100), "music", 1.0f);
  SoundEngine::PlayOnChannel(1, "music", true, true, 1.0f, 1.0f);
  // Removal takes the name out of the table, so a second call finds nothing. The voice holds the
  // clip itself and plays on, but a new play after the stop finds no clip.
  EXPECT_TRUE(SoundEngine::RemoveClip("music"));
  EXPECT_FALSE(SoundEngine::RemoveClip("music"));
  Frames(3);
  EXPECT_TRUE(SourceOf(1, "music")->isPlaying());
  SoundEngine::StopOwner(1, false);
  SoundEngine::PlayOnChannel(1, "music", true, true, 1.0f, 1.0f);
  EXPECT_FALSE(SoundEngine::HasVoices(1));
}

TEST_F(SoundEngineTest, PausingAndRequests) {
  // Clips can be added before Init and are still there after it, as the later plays of "hit" rely
  // on.
  SoundEngine::AddClip(AudioClip::Create("hit", 44100 * 10, 1, 44100), "hit", 1.0f);
  DebugLog::SetEnabled(true);
  SoundEngine::PlayRequest(SoundRequest(4, "hit", false, true, 1.0f, 1.0f));  // before Init
  EXPECT_TRUE(log().Contains(LogType::Warning, "not set up"));
  EXPECT_FALSE(SoundEngine::PlayerOf(4));

  SoundEngine::Init(std::nullopt, 1);
  SoundRequest music(4, "hit", true, true, 1.0f, 1.0f);
  music.set_usesSecondVolume(true);
  SoundEngine::PlayRequest(music);
  SoundEngine::PlayOnChannel(5, "hit", false, true, 1.0f, 1.0f);
  SoundEngine::PauseAll(true);
  EXPECT_FALSE(SourceOf(4, "hit")->isPlaying());
  EXPECT_FALSE(SourceOf(5, "hit")->isPlaying());
  // Resuming goes by owner and name here: owner 4 plays a sound of the same name and must stay
  // paused.
  SoundEngine::PauseSound(false, 5, "hit");
  EXPECT_TRUE(SourceOf(5, "hit")->isPlaying());
  EXPECT_FALSE(SourceOf(4, "hit")->isPlaying());
  SoundEngine::PauseOwner(false, 4);
  EXPECT_TRUE(SourceOf(4, "hit")->isPlaying());
  SoundEngine::settings()->SetSecondVolume(0.25f);
  Frame();
  // Just the request flagged for the second volume follows it; owner 5 stays on the first and
  // keeps 1.
  EXPECT_EQ(SourceOf(4, "hit")->volume(), 0.25f);
  EXPECT_EQ(SourceOf(5, "hit")->volume(), 1.0f);
}

TEST_F(SoundEngineTest, OnlyOneHost) {
  SoundEngine::Init(std::nullopt, 1);
  auto other = engine::GameObject::Create("another")->AddComponent<SoundEngineHost>();
  SoundEngine::EnsureSingleHost(other);
  // Passing the engine's own host must not destroy it; a different one is removed, and the frame
  // lets that removal take effect.
  SoundEngine::EnsureSingleHost(SoundEngine::host());
  Frame();
  EXPECT_FALSE(other);
  EXPECT_TRUE(SoundEngine::host());
}

}  // namespace
}  // namespace riposte
