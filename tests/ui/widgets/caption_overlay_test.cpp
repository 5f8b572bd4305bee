/*
 * Runs caption overlays frame by frame and checks that fades, captions, music and the owner's
 * callback fall on exact frames. SetUp gives each test a temporary resource root with three track
 * descriptions, a music volume of 0.8 and "theme" playing. The overlay then covers the screen,
 * swaps the music, reveals, holds and closes, calling the owner once. Further tests repeat that
 * path with a list of captions, muted music, an early destruction or no fade graphic.
 */
#include "ui/widgets/caption_overlay.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/sound/sound_facade.h"
#include "core/sound/sound_settings.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "platform/tween/dotween.h"
#include "support/engine_fixture.h"
#include "support/source_files.h"
#include "ui/ui_utils.h"

namespace riposte {
namespace {

namespace fs = std::filesystem;

// The prefab's timing: cover 30 frames, reveal 30, hold 120, close 30.
class CaptionOverlayTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::tween::DOTween::Clear();
    const fs::path music = tempDir() / "sounds" / "music";
    fs::create_directories(music);
    for (const char* track : {"story", "menu_theme", "theme"}) {
      const std::string file = std::string(track) + ".audio.json";
      fs::copy_file(testing::SourceRoot() / "assets" / "sounds" / "music" / file, music / file);
    }
    // The root must point at the copied tracks before the sound facade starts. The volume set
    // below is the level the overlay has to return to after its fade.
    engine::Resources::SetRoot(tempDir().string());
    SoundFacade::Initialize();
    Frame();  // the first frame's delta is the engine's own
    SoundFacade::SetMusicVolume(0.8f);
    SoundSettings::PlayMusicOnce("theme", true);
  }
  void TearDown() override {
    engine::tween::DOTween::Clear();
    EngineTest::TearDown();
  }
  engine::Ref<CaptionOverlay> Make() {
    auto overlay = UiUtils::InstantiateResource();
    EXPECT_TRUE(overlay);
    return overlay;
  }
  static float Alpha(const engine::Ref<CaptionOverlay>& overlay) { return overlay->fadeGraphic->color().a; }
  static bool CaptionShown(const engine::Ref<CaptionOverlay>& overlay) {
    return overlay->label->gameObject()->activeSelf() && overlay->decorationA->gameObject()->activeSelf();
  }
  static std::string Music() { return SoundFacade::GetMusicName().value_or(""); }
  int calls_ = 0;
};

TEST_F(CaptionOverlayTest, OneTextCoversRevealsHoldsAndClosesOnTheFrame) {
  auto overlay = Make();
  overlay->ShowText("story_intro", [this] { ++calls_; });
  EXPECT_FALSE(CaptionShown(overlay));
  EXPECT_EQ(overlay->label->get_Alias(), "story_intro");
  EXPECT_FLOAT_EQ(Alpha(overlay), 0.0f);

  Frames(15);  // halfway through the cover: the music fades with it
  EXPECT_GT(Alpha(overlay), 0.0f);
  EXPECT_LT(SoundFacade::GetMusicVolume(), 0.8f);
  EXPECT_GT(SoundFacade::GetMusicVolume(), 0.0f);
  // 15 + 14 = 29 frames, one short of the full cover: caption and music must not have changed yet.
  Frames(14);
  EXPECT_FALSE(CaptionShown(overlay));
  EXPECT_EQ(Music(), "theme");
  Frame();  // frame 30: covered, the overlay's track at the saved volume, the caption up
  EXPECT_FLOAT_EQ(Alpha(overlay), 1.0f);
  EXPECT_TRUE(CaptionShown(overlay));
  EXPECT_EQ(Music(), "story");
  EXPECT_FLOAT_EQ(SoundFacade::GetMusicVolume(), 0.8f);

  Frames(30);  // revealed
  EXPECT_NEAR(Alpha(overlay), 0.0f, 1e-5f);
  Frames(120);  // held
  EXPECT_NEAR(Alpha(overlay), 0.0f, 1e-5f);
  // 30 + 30 + 120 + 29 = 209, the last frame before the close ends.
  Frames(29);
  EXPECT_EQ(calls_, 0);
  Frame();  // frame 210: closed, the owner called, the main track looping
  EXPECT_EQ(calls_, 1);
  EXPECT_EQ(Music(), CaptionOverlay::kMainTrack);
  Frame();
  EXPECT_FALSE(overlay);
  Frames(60);
  EXPECT_EQ(calls_, 1);
}

TEST_F(CaptionOverlayTest, CaptionsHoldTheirFramesAndAnEmptyListClosesAfterTheReveal) {
  auto overlay = Make();
  // The label has the first caption at once, though its 30 frames count from the end of the
  // reveal. So the second comes at 60 + 30 = 90 and the close ends at 90 + 60 + 30 = 180.
  overlay->ShowCaptions({{"first", 30}, {"second", 60}}, [this] { ++calls_; });
  EXPECT_EQ(overlay->label->get_Alias(), "first");
  Frames(60);  // cover and reveal
  EXPECT_EQ(overlay->label->get_Alias(), "first");
  Frames(29);
  EXPECT_EQ(overlay->label->get_Alias(), "first");
  Frame();  // half a second later the second caption replaces it
  EXPECT_EQ(overlay->label->get_Alias(), "second");
  Frames(60 + 29);
  EXPECT_EQ(calls_, 0);
  Frame();
  EXPECT_EQ(calls_, 1);

  auto empty = Make();
  int emptyCalls = 0;
  empty->ShowCaptions({}, [&] { ++emptyCalls; });
  // With nothing to hold, cover, reveal and close follow directly: 30 + 30 + 30 = 90 frames.
  Frames(60 + 29);
  EXPECT_EQ(emptyCalls, 0);
  Frame();
  EXPECT_EQ(emptyCalls, 1);
}

TEST_F(CaptionOverlayTest, MutedMusicIsLeftAloneButTheFadesAndCallbackRun) {
  SoundFacade::SetMusicMuted(true);
  auto overlay = Make();
  overlay->ShowText("story_intro", [this] { ++calls_; });
  Frames(15);
  EXPECT_FLOAT_EQ(SoundFacade::GetMusicVolume(), 0.8f);
  Frames(15);
  EXPECT_EQ(Music(), "theme");
  EXPECT_TRUE(CaptionShown(overlay));
  Frames(180);
  EXPECT_EQ(calls_, 1);
  EXPECT_EQ(Music(), "theme");
  EXPECT_FLOAT_EQ(SoundFacade::GetMusicVolume(), 0.8f);
}

TEST_F(CaptionOverlayTest, DestroyedBeforeItsEndCallsBackOnceAndKeepsTheVolume) {
  auto overlay = Make();
  overlay->ShowText("story_intro", [this] { ++calls_; });
  Frames(15);
  // The volume must already have dropped, or finding 0.8 after the destruction would prove
  // nothing.
  ASSERT_LT(SoundFacade::GetMusicVolume(), 0.8f);
  engine::Object::Destroy(overlay->gameObject());
  Frame();
  EXPECT_FALSE(overlay);
  EXPECT_EQ(calls_, 1);
  EXPECT_FLOAT_EQ(SoundFacade::GetMusicVolume(), 0.8f);
  // Longer than a full run of 210 frames, so a fade or timer that outlived the overlay would show.
  Frames(240);
  EXPECT_EQ(calls_, 1);
  EXPECT_FLOAT_EQ(SoundFacade::GetMusicVolume(), 0.8f);
}

TEST_F(CaptionOverlayTest, AMissingFadeGraphicStillTakesItsTime) {
  auto overlay = Make();
  overlay->fadeGraphic = nullptr;
  overlay->ShowText("story_intro", [this] { ++calls_; });
  // Without a graphic to fade the schedule stays at 210 frames, so the callback must not come
  // early.
  Frames(209);
  EXPECT_EQ(calls_, 0);
  Frame();
  EXPECT_EQ(calls_, 1);
}

}  // namespace
}  // namespace riposte
