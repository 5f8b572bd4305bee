// The collection cells' pulse: a linear swing of the glow (and image) alpha between two limits,
// one frame per step, under a class switch that stops the alpha but not the counter.
#include "screens/collection/pulse_cell.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "screens/collection/collection_screen.h"
#include "tests/support/engine_fixture.h"
#include "ui/collection_ui_settings.h"

namespace riposte {
namespace {

// Steps a single collection cell by hand, calling Pulse directly so that one call is one step, and
// reads the resulting alpha from the glow's image. The animation switch is static, so the fixture
// turns it on before and after each test. Pulse tests choose the step count and glow limits before
// SetupPulse and SetPulsing; the others check clamping, the marks and selection by click.
class PulseCellTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    PulseCell::SetCellAnimationsEnabled(true);
  }
  void TearDown() override {
    PulseCell::SetCellAnimationsEnabled(true);
    EngineTest::TearDown();
  }
  // Leaves image, alternateObject and closedMark unset, so the pulse tests see the glow alone. The
  // marks test adds those parts itself.
  engine::Ref<PulseCell> MakeCell(const std::string& name = "Cell") {
    auto root = engine::GameObject::CreateWith<engine::RectTransform>(name);
    auto cell = root->AddComponent<PulseCell>();
    auto glow = engine::GameObject::CreateWith<engine::RectTransform>("Glow", root->transform());
    glow->AddComponent<engine::Image>();
    cell->glowFrame = glow->AddComponent<GraphicAlphaValue>();
    cell->extraMark = engine::GameObject::Create("Extra", root->transform());
    return cell;
  }
  // Takes the alpha from the Image next to the GraphicAlphaValue, so it checks the colour actually
  // set on the graphic.
  static float GlowAlpha(const PulseCell& cell) {
    return cell.glowFrame->gameObject()->GetComponent<engine::Image>()->color().a;
  }
};

// With 5 steps each frame moves the alpha by 255 / 5 = 51, or 0.2. The counter runs from 0 through
// 5, which is six frames per direction, so each end value appears twice in a row and a full swing
// takes twelve frames. The fourteen expected values cover one swing and the start of the next.
TEST_F(PulseCellTest, GlowSwingsLinearlyAndTurnsEveryStepsPlusOneFrames) {
  CollectionUiSettings::SetPulseSteps(5);
  CollectionUiSettings::SetGlowLimits({0.0f, 255.0f});
  auto cell = MakeCell();
  cell->SetupPulse();
  EXPECT_FALSE(cell->extraMark->activeSelf());
  cell->SetPulsing(true);
  EXPECT_TRUE(cell->glowFrame->gameObject()->activeSelf());
  const float expected[] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f, 0.8f, 0.6f, 0.4f, 0.2f, 0.0f, 0.0f, 0.2f};
  for (float alpha : expected) {
    cell->Pulse();
    EXPECT_NEAR(GlowAlpha(*cell), alpha, 1e-5f);
  }
}

TEST_F(PulseCellTest, ASwingThatCannotMoveLeavesTheAlpha) {
  struct Case {
    const char* what;
    int32_t steps;
    LimitPair glow;
  };
  // Zero steps would leave nothing to divide the swing by, and the two limit pairs give no upward
  // range. In all three cases the pulse must not write any alpha.
  const Case cases[] = {{"no steps", 0, {0.0f, 255.0f}},
                        {"equal limits", 5, {128.0f, 128.0f}},
                        {"max below min", 5, {200.0f, 100.0f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CollectionUiSettings::SetPulseSteps(c.steps);
    CollectionUiSettings::SetGlowLimits(c.glow);
    auto cell = MakeCell();
    cell->SetupPulse();
    cell->SetPulsing(true);
    auto image = cell->glowFrame->gameObject()->GetComponent<engine::Image>();
    // 0.37 matches none of the limits as an alpha (128 / 255 is about 0.50, 200 / 255 about 0.78,
    // 100 / 255 about 0.39), so a write of either limit would show.
    image->set_color(engine::Color(1.0f, 1.0f, 1.0f, 0.37f));
    // Eight calls go past the turn that five steps would reach after six frames, so both
    // directions are tried.
    for (int i = 0; i < 8; ++i) cell->Pulse();
    EXPECT_FLOAT_EQ(GlowAlpha(*cell), 0.37f);
  }
}

TEST_F(PulseCellTest, TheSwitchStopsTheAlphaButNotTheCounter) {
  CollectionUiSettings::SetPulseSteps(4);
  CollectionUiSettings::SetGlowLimits({0.0f, 255.0f});
  auto cell = MakeCell();
  cell->SetupPulse();
  cell->SetPulsing(true);
  cell->Pulse();  // counter 0: alpha 0
  // Set through the screen class here and through PulseCell in the fixture; both reach the same
  // switch.
  CollectionScreen::SetCellAnimationsEnabled(false);
  for (int i = 0; i < 6; ++i) cell->Pulse();
  EXPECT_FLOAT_EQ(GlowAlpha(*cell), 0.0f);
  // Seven frames in: past the turn at five, falling, counter 2.
  EXPECT_EQ(cell->PulseCounter(), 2);
  EXPECT_FALSE(cell->PulseRising());
  CollectionScreen::SetCellAnimationsEnabled(true);
  cell->Pulse();
  // Falling step 2 of 4 gives 1 - 2 / 4 = 0.5. Had the counter stopped with the alpha, this call
  // would be rising step 1 and give 0.25.
  EXPECT_NEAR(GlowAlpha(*cell), 1.0f - 0.5f, 1e-5f);
}

TEST_F(PulseCellTest, LevelAndValueAreClamped) {
  auto cell = MakeCell();
  const std::pair<float, float> levels[] = {{1.7f, 1.0f}, {-2.0f, 0.0f}, {0.25f, 0.25f}};
  for (const auto& [given, stored] : levels) {
    cell->SetLevel(given);
    EXPECT_FLOAT_EQ(cell->Level(), stored) << given;
  }
  // The value is an integer stored as a float between 0 and 1, so any count above zero tried here
  // ends as 1 and a negative one as 0.
  const std::pair<int32_t, float> values[] = {{5, 1.0f}, {1, 1.0f}, {0, 0.0f}, {-3, 0.0f}};
  for (const auto& [given, stored] : values) {
    cell->SetValue(given);
    EXPECT_FLOAT_EQ(cell->Value(), stored) << given;
  }
}

TEST_F(PulseCellTest, MarksFollowOpenAndAlternateStates) {
  auto cell = MakeCell();
  cell->image = engine::GameObject::CreateWith<engine::RectTransform>("Image", cell->transform())
                    ->AddComponent<ResolutionImage>();
  cell->alternateObject = engine::GameObject::Create("Alt", cell->transform());
  cell->closedMark = engine::GameObject::Create("Closed", cell->transform());
  cell->SetImageName("blade");
  cell->ShowImage();
  EXPECT_EQ(cell->image->GetPath(), "ui/items/blade");
  EXPECT_FALSE(cell->glowFrame->gameObject()->activeSelf());
  EXPECT_FALSE(cell->alternateObject->activeSelf());
  EXPECT_TRUE(cell->closedMark->activeSelf());  // not open
  cell->SetOpen(true);
  EXPECT_FALSE(cell->closedMark->activeSelf());
  // The alternate object and the image replace each other, so turning the state off must bring the
  // image back.
  cell->SetAltState(true);
  EXPECT_TRUE(cell->alternateObject->activeSelf());
  EXPECT_FALSE(cell->image->gameObject()->activeSelf());
  cell->SetAltState(false);
  EXPECT_TRUE(cell->image->gameObject()->activeSelf());
}

// A click selects the cell on the live screen; the previous cell loses its mark.
TEST_F(PulseCellTest, AClickSelectsTheCellOnTheLiveScreen) {
  auto first = MakeCell("First");
  auto second = MakeCell("Second");
  engine::PointerEventData click;
  first->OnPointerClick(click);  // no screen: nothing to select on
  auto screen = engine::GameObject::Create("CollectionScreen")->AddComponent<CollectionScreen>();
  ASSERT_EQ(CollectionScreen::Instance().get(), screen.get());
  first->OnPointerClick(click);
  EXPECT_EQ(screen->SelectedCell().get(), first.get());
  EXPECT_TRUE(first->State());
  second->OnPointerClick(click);
  EXPECT_EQ(screen->SelectedCell().get(), second.get());
  EXPECT_FALSE(first->State());
  EXPECT_TRUE(second->State());
  // Selecting null clears the selection and also takes the mark off the last cell.
  screen->SelectCell(nullptr);
  EXPECT_FALSE(second->State());
  EXPECT_FALSE(screen->SelectedCell());
  // The screen is created in this test and not held by the fixture, so it is destroyed here,
  // before a later test looks for a live instance.
  engine::Object::DestroyImmediate(screen->gameObject());
}

}  // namespace
}  // namespace riposte
