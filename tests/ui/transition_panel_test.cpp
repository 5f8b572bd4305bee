/*
 * Plays a strip of five stage icons in a panel made from its registered prefab, and checks where
 * the icons end up and how large and opaque they are. Play fixes the total duration, and the tests
 * turn that into the number of frames to run before they read the end state. The remaining tests
 * cover calls that play nothing and the sizing of the last icon.
 */
#include "ui/windows/transition_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "platform/render/screen_capture.h"
#include "platform/ui/canvas.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/golden_picture.h"

namespace riposte {
namespace {

using engine::Ref;

class TransitionPanelTest : public engine::testing::UiTest {
 protected:
  Ref<TransitionPanel> Make() {
    // Registration has to come before the load, which looks the prefab up by its path. The loaded
    // object is only the template; tests work on the instance placed under the canvas.
    TransitionPanel::RegisterPrefab();
    auto object = engine::Object::Instantiate(engine::Resources::Load<engine::GameObject>(TransitionPanel::kPrefabPath),
                                              canvasRect(), false);
    return object->GetComponent<TransitionPanel>();
  }
  static std::vector<TransitionEntry> Five() {
    std::vector<TransitionEntry> entries;
    for (int i = 1; i <= 5; ++i) entries.push_back({"stage_" + std::to_string(i)});
    return entries;
  }
  // The pointer is borrowed from the item and must not be kept after the item is gone.
  static StripIcon* Icon(const Ref<engine::GameObject>& item) { return item->GetComponent<StripIcon>().get(); }
};

TEST_F(TransitionPanelTest, TheCurrentIconComesToTheCentreAndGrowsWhileTheOthersFade) {
  auto panel = Make();
  panel->Play(Five(), 2, false);
  ASSERT_EQ(panel->Items().size(), 5u);
  EXPECT_FLOAT_EQ(panel->get_TotalDuration(), 0.2f + 0.6f + 0.1f + 0.3f + 0.4f);
  for (int i = 0; i < 5; ++i) {
    // Entries before the current index count as done, so index 2 marks icons 0 and 1. The marks
    // are set by Play itself, before any frame.
    EXPECT_EQ(Icon(panel->Items()[i])->doneMark->activeSelf(), i < 2) << i;
  }
  // The steps add up to 1.6 s, or 96 frames at 60 per second. The 4 extra frames make up for the
  // cast cutting off a fraction.
  Frames(static_cast<int>(panel->get_TotalDuration() * 60.0f) + 4);
  const auto centre = panel->Items()[2]->transform()->position();
  EXPECT_NEAR(centre.x, panel->transform()->position().x, 0.5f);
  EXPECT_NEAR(panel->Items()[2]->transform()->localScale().x, 1.4f, 1e-4f);
  for (int i = 0; i < 5; ++i) {
    const float alpha = i == 2 ? 1.0f : 0.4f;
    EXPECT_NEAR(Icon(panel->Items()[i])->image->color().a, alpha, 1e-3f) << i;
    EXPECT_NEAR(Icon(panel->Items()[i])->frame->color().a, alpha, 1e-3f) << i;
    if (i != 2) EXPECT_NEAR(panel->Items()[i]->transform()->localScale().x, 1.0f, 1e-4f) << i;
  }
}

TEST_F(TransitionPanelTest, MissingPartsOrAnIndexPastTheEntriesPlayNothing) {
  engine::LogCapture log;
  auto panel = Make();
  // Five entries have the indexes 0 to 4, so 5 is the first one outside.
  panel->Play(Five(), 5, false);
  EXPECT_TRUE(panel->Items().empty());
  EXPECT_FLOAT_EQ(panel->get_TotalDuration(), 0.0f);
  // Index 1 would be valid, so here the absent prefab alone stops the strip, and it is also what
  // gets logged.
  panel->itemPrefab = nullptr;
  panel->Play(Five(), 1, false);
  EXPECT_TRUE(panel->Items().empty());
  EXPECT_FLOAT_EQ(panel->get_TotalDuration(), 0.0f);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "no icon prefab"));
  EXPECT_FALSE(panel->get_KeepAfterTransition());
  panel->KeepAfterTransition();
  EXPECT_TRUE(panel->get_KeepAfterTransition());
}

TEST_F(TransitionPanelTest, TheFitFlagSizesTheLastIconAndItsFrame) {
  auto panel = Make();
  panel->Play(Five(), 0, true);
  auto* last = dynamic_cast<engine::RectTransform*>(panel->Items()[4]->transform().get());
  ASSERT_NE(last, nullptr);
  // No frame has run since Play, so the sizes are set at once. The frame is 20 units wider than
  // its icon.
  EXPECT_FLOAT_EQ(last->sizeDelta().x, 150.0f);
  auto* frame = dynamic_cast<engine::RectTransform*>(Icon(panel->Items()[4])->frame->transform().get());
  EXPECT_FLOAT_EQ(frame->sizeDelta().x, 170.0f);
}

// The strip as the player sees it once it has played: two steps done, the third in the middle.
TEST_F(TransitionPanelTest, TheStripAtItsEndLooksAsDrawn) {
  auto panel = Make();
  panel->Play(Five(), 2, false);
  Frames(static_cast<int>(panel->get_TotalDuration() * 60.0f) + 4);
  // Brings the canvases up to date before the frame is rendered for the comparison.
  engine::Canvas::ForceUpdateCanvases();
  testing::ExpectPictureLooksLikeGolden(engine::ScreenCapture::RenderFrame(), "tests/ui/golden/transition_strip.png");
}

}  // namespace
}  // namespace riposte
