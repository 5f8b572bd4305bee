// Buttons that show their selection state somewhere else: the progress button on its bar's
// background, the tint button on a chosen graphic.
#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/tween/dotween.h"
#include "platform/ui/rect_transform.h"
#include "support/engine_fixture.h"
#include "ui/images/resolution_image.h"
#include "ui/internal/widgets/progress_button.h"
#include "ui/internal/widgets/tint_button.h"

namespace riposte {
namespace {

using engine::Color;
using engine::Ref;
using State = engine::Selectable::SelectionState;

class StateButtonsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Tweens live in one static engine, so leftovers are cleared before and after each test.
    // Otherwise a running tween could act on objects of a test that has ended.
    engine::tween::DOTween::Clear();
  }
  void TearDown() override {
    engine::tween::DOTween::Clear();
    EngineTest::TearDown();
  }

  // A progress button over a width bar whose background is 200 x 20.
  Ref<ProgressButton> MakeProgressButton() {
    auto go = engine::GameObject::CreateWith<engine::RectTransform>("progress");
    // Held inactive until the bar and the colours are assigned, so the button does not show its
    // first state without them.
    go->SetActive(false);
    go->AddComponent<ResolutionImage>();
    auto button = go->AddComponent<ProgressButton>();
    auto back = engine::GameObject::CreateWith<engine::RectTransform>("back", go->transform());
    background_ = back->AddComponent<ResolutionImage>();
    // The size must be set before Init, which takes the bar's range from the background's width.
    engine::RefCast<engine::RectTransform>(back->transform())->set_sizeDelta({200.0f, 20.0f});
    auto fill = engine::GameObject::CreateWith<engine::RectTransform>("fill", back->transform());
    auto bar = back->AddComponent<WidthFillBar>();
    bar->background = engine::RefCast<engine::RectTransform>(back->transform());
    bar->fillRect = engine::RefCast<engine::RectTransform>(fill->transform());
    bar->Init();
    button->bar = bar;
    // Four clearly different colours, so that a check on the background also tells which state was
    // painted.
    engine::ColorBlock block;
    block.normalColor = Color(1, 0, 0, 1);
    block.highlightedColor = Color(0, 1, 0, 1);
    block.pressedColor = Color(0, 0, 1, 1);
    block.disabledColor = Color(0.5f, 0.5f, 0.5f, 0.5f);
    button->set_colors(block);
    go->SetActive(true);
    return button;
  }

  // The image the button paints in place of its own graphic. It is kept here so that the tests can
  // read its colour.
  Ref<ResolutionImage> background_;
};

TEST_F(StateButtonsTest, ProgressButtonColoursItsBarByState) {
  auto button = MakeProgressButton();
  const engine::ColorBlock block = button->colors();
  Frame();
  EXPECT_EQ(background_->color(), block.normalColor);

  engine::PointerEventData data(nullptr);
  button->OnPointerEnter(data);
  EXPECT_EQ(button->currentSelectionState(), State::Highlighted);
  EXPECT_EQ(background_->color(), block.highlightedColor);  // at once, not next frame

  // A press with another mouse button would not count, so the left one is named before the pointer
  // goes down.
  data.button = engine::PointerEventData::InputButton::Left;
  button->OnPointerDown(data);
  EXPECT_EQ(button->currentSelectionState(), State::Pressed);
  Frame();
  EXPECT_EQ(background_->color(), block.pressedColor);

  // Not interactable: the disabled colour whatever the shown state.
  button->set_interactable(false);
  // Entering with the pointer would normally bring the highlighted colour. On a disabled button
  // the disabled colour must win.
  button->OnPointerEnter(data);
  Frame();
  EXPECT_EQ(background_->color(), block.disabledColor);
}

TEST_F(StateButtonsTest, ProgressButtonWithoutColourTintLeavesTheBarAlone) {
  auto button = MakeProgressButton();
  button->set_transition(engine::Selectable::Transition::SpriteSwap);
  // This grey is none of the four state colours, so a repaint by the button in any state would be
  // noticed.
  background_->set_color(Color(0.25f, 0.25f, 0.25f, 1));
  button->set_interactable(false);
  Frames(2);
  EXPECT_EQ(background_->color(), Color(0.25f, 0.25f, 0.25f, 1));
}

TEST_F(StateButtonsTest, ProgressButtonForwardsToItsBarAndResets) {
  auto button = MakeProgressButton();
  EXPECT_EQ(button->GetMaximum(), 200.0f);  // the bar measures in background widths
  int done = 0;
  button->SetValue(150.0f, 0.5f, [&] { ++done; });
  Frames(40);
  // The callback comes once, at the end of the tween, and the forty frames are enough for a
  // duration of 0.5.
  EXPECT_EQ(done, 1);
  EXPECT_EQ(button->GetValue(), 150.0f);
  // The range equals the background's width of 200, so the value 150 is also the fill's width.
  EXPECT_FLOAT_EQ(button->bar->fillRect->sizeDelta().x, 150.0f);

  // No frame runs between this call and Reset, so the tween is replaced before it has moved or
  // finished.
  button->SetValue(50.0f, 1.0f, [&] { ++done; });
  button->Reset();  // the replaced tween still reports once
  EXPECT_EQ(done, 2);
  EXPECT_EQ(button->GetMinimum(), 0.0f);
  // Reset also replaces the measured range of 200 with 0 to 1, so code that counts in background
  // widths has to set the range up again.
  EXPECT_EQ(button->GetMaximum(), 1.0f);
  EXPECT_EQ(button->GetValue(), 0.0f);
  EXPECT_FALSE(button->bar->IsAnimating());
  EXPECT_FLOAT_EQ(button->bar->fillRect->sizeDelta().x, 0.0f);
}

TEST_F(StateButtonsTest, TintButtonShowsThePressedColourOnlyWhilePressed) {
  auto go = engine::GameObject::CreateWith<engine::RectTransform>("tint");
  go->AddComponent<ResolutionImage>();
  auto button = go->AddComponent<TintButton>();
  auto label = engine::GameObject::CreateWith<engine::RectTransform>("mark", go->transform());
  auto target = label->AddComponent<engine::Image>();
  button->normalColor = Color(1, 1, 1, 1);
  button->pressedColor = Color(1, 0, 0, 1);
  // The button paints this child image and not the image on its own object, and the test reads the
  // colour there.
  button->target = target;

  button->ShowPressed();
  EXPECT_EQ(target->color(), button->pressedColor);
  EXPECT_EQ(button->GetColor(), button->pressedColor);
  // Any state but pressed shows the normal colour, highlighted included. There is no third colour.
  button->ShowState(State::Highlighted, false);
  EXPECT_EQ(target->color(), button->normalColor);
  button->ShowPressed();
  // Disabling takes effect at once, even though the pressed colour was showing and no frame has
  // run.
  button->set_interactable(false);  // disabled: the normal colour
  EXPECT_EQ(target->color(), button->normalColor);

  // Without a target only the base transition runs; the getter answers the normal colour.
  button->target = nullptr;
  button->set_interactable(true);
  button->ShowPressed();
  EXPECT_EQ(button->GetColor(), button->normalColor);
  // The image kept its last colour although ShowPressed ran, which shows that the button no longer
  // paints a target it has let go.
  EXPECT_EQ(target->color(), button->normalColor);
}

}  // namespace
}  // namespace riposte
