#include "platform/ui/selectable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

namespace {

using namespace engine;
using State = Selectable::SelectionState;
using Button_ = PointerEventData::InputButton;

class SelectablePanel : public MaskableGraphic {};

// Records every state transition it is asked for.
class RecordingButton : public Button {
 public:
  std::vector<State> states;
  std::vector<bool> instants;

 protected:
  void DoStateTransition(SelectionState state, bool instant) override {
    Button::DoStateTransition(state, instant);
    states.push_back(state);
    instants.push_back(instant);
  }
};

class SelectableTest : public engine::testing::UiTest {
 protected:
  template <class T>
  Ref<T> Make(const char* name, Vector2 size = {100, 40}) {
    Ref<RectTransform> rt = MakeRect(name, canvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, size);
    rt->gameObject()->AddComponent<SelectablePanel>();
    return rt->gameObject()->template AddComponent<T>();
  }
  static PointerEventData Pointer(Button_ button = Button_::Left) {
    PointerEventData d;
    d.button = button;
    return d;
  }
};

TEST_F(SelectableTest, StatesFollowThePointerAndTheTintShowsThem) {
  Ref<RecordingButton> b = Make<RecordingButton>("b");
  ASSERT_TRUE(b->targetGraphic());  // found on the object at wake-up
  EXPECT_EQ(b->states, (std::vector<State>{State::Normal}));
  EXPECT_TRUE(b->instants.back());  // the first state shows at once

  PointerEventData p = Pointer();
  b->OnPointerEnter(p);
  b->OnPointerDown(p);
  EXPECT_TRUE(b->targetGraphic()->canvasRenderer()->GetColor() == b->colors().pressedColor);
  PointerEventData right = Pointer(Button_::Right);
  b->OnPointerUp(right);  // only the left button counts
  EXPECT_EQ(b->currentSelectionState(), State::Pressed);
  b->OnPointerUp(p);
  b->OnPointerExit(p);
  EXPECT_EQ(b->states, (std::vector<State>{State::Normal, State::Highlighted, State::Pressed,
                                           State::Highlighted, State::Normal}));
  EXPECT_EQ(static_cast<int>(State::Disabled), 3);

  b->set_interactable(false);
  EXPECT_EQ(b->currentSelectionState(), State::Disabled);
  EXPECT_TRUE(b->targetGraphic()->canvasRenderer()->GetColor() == b->colors().disabledColor);
}

TEST_F(SelectableTest, AllSelectablesKeepTheOrderOfEnablingThroughManyDisables) {
  // Enough buttons that their disables squeeze the list more than once.
  std::vector<Ref<Button>> buttons;
  for (int i = 0; i < 300; ++i) buttons.push_back(Make<Button>(("b" + std::to_string(i)).c_str()));
  for (int i = 0; i < 300; ++i) {
    if (i % 3 != 0) buttons[static_cast<size_t>(i)]->gameObject()->SetActive(false);
  }
  buttons[3]->gameObject()->SetActive(false);
  buttons[1]->gameObject()->SetActive(true);  // enabled again: now the last
  std::vector<Ref<Selectable>> expected;
  for (int i = 0; i < 300; i += 3) {
    if (i != 3) expected.emplace_back(buttons[static_cast<size_t>(i)].get());
  }
  expected.emplace_back(buttons[1].get());
  std::vector<Ref<Selectable>> all;
  for (const auto& s : Selectable::allSelectables()) {
    if (s->gameObject()->transform()->parent() == canvasRect()) all.push_back(s);
  }
  EXPECT_EQ(all, expected);
}

TEST_F(SelectableTest, ClicksPressOnlyForTheLeftButtonWhileActiveAndInteractable) {
  Ref<Button> b = Make<Button>("b");
  int clicks = 0;
  b->onClick().AddListener([&] { ++clicks; });
  PointerEventData left = Pointer(), right = Pointer(Button_::Right);
  b->OnPointerClick(left);
  b->OnPointerClick(right);
  EXPECT_EQ(clicks, 1);
  b->set_interactable(false);
  b->OnPointerClick(left);
  b->set_interactable(true);
  b->set_enabled(false);
  b->OnPointerClick(left);
  EXPECT_EQ(clicks, 1);
  b->set_enabled(true);

  // A canvas group above that is not interactable disables it too.
  Ref<CanvasGroup> group = canvas_go_->AddComponent<CanvasGroup>();
  group->set_interactable(false);
  EXPECT_EQ(b->currentSelectionState(), State::Disabled);
  b->OnPointerClick(left);
  EXPECT_EQ(clicks, 1);
  group->set_interactable(true);
  EXPECT_EQ(b->currentSelectionState(), State::Normal);

  // End to end: the event system delivers a real click.
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  Frame();
  ASSERT_TRUE(PointerSimulator::ClickObject(b->gameObject(), [this] { Frame(); }));
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(EventSystem::current()->currentSelectedGameObject() == b->gameObject());
  EXPECT_EQ(b->currentSelectionState(), State::Highlighted);  // selected
}

TEST_F(SelectableTest, SpriteSwapAndAnimationTransitions) {
  Ref<Texture2D> tex = Object::New<Texture2D>("t", 8, 8);
  Ref<Sprite> pressed = Sprite::Create(tex, Rect(0, 0, 8, 8), Vector2(0.5f, 0.5f));
  Ref<Sprite> normal = Sprite::Create(tex, Rect(0, 0, 4, 4), Vector2(0.5f, 0.5f));
  Ref<RectTransform> rt = MakeRect("b", canvasRect());
  Ref<Image> img = rt->gameObject()->AddComponent<Image>();
  img->set_sprite(normal);
  Ref<Button> b = rt->gameObject()->AddComponent<Button>();
  b->set_transition(Selectable::Transition::SpriteSwap);
  SpriteState sprites;
  sprites.pressedSprite = pressed;
  b->set_spriteState(sprites);
  PointerEventData p = Pointer();
  b->OnPointerEnter(p);
  b->OnPointerDown(p);
  EXPECT_TRUE(b->swappedSprite() == pressed);
  EXPECT_TRUE(img->overrideSprite() == pressed);
  b->OnPointerUp(p);
  EXPECT_TRUE(b->swappedSprite() == nullptr);  // highlighted has no sprite here
  EXPECT_TRUE(img->overrideSprite() == normal);

  Ref<Animator> animator = b->gameObject()->AddComponent<Animator>();
  b->set_transition(Selectable::Transition::Animation);
  b->OnPointerDown(p);
  EXPECT_TRUE(animator->IsTriggerSet("Pressed"));
  EXPECT_FALSE(animator->IsTriggerSet("Highlighted"));
}

TEST_F(SelectableTest, ToggleFlipsOnClickAndGroupsKeepOneOn) {
  Ref<Toggle> a = Make<Toggle>("a");
  std::vector<bool> seen;
  a->onValueChanged().AddListener([&](bool v) { seen.push_back(v); });
  PointerEventData left = Pointer(), right = Pointer(Button_::Right);
  a->OnPointerClick(left);
  a->OnPointerClick(right);
  EXPECT_FALSE(a->isOn());
  a->set_isOn(false);  // no change, no event
  a->SetIsOnWithoutNotify(true);
  EXPECT_EQ(seen, (std::vector<bool>{false}));

  Ref<ToggleGroup> group = canvas_go_->AddComponent<ToggleGroup>();
  Ref<Toggle> b = Make<Toggle>("b");
  a->set_group(group);
  b->set_group(group);  // b is on too: a goes off
  EXPECT_FALSE(a->isOn());
  EXPECT_TRUE(b->isOn());
  b->OnPointerClick(left);  // the last one on stays on
  EXPECT_TRUE(b->isOn());
  a->OnPointerClick(left);
  EXPECT_TRUE(a->isOn());
  EXPECT_FALSE(b->isOn());
  group->set_allowSwitchOff(true);
  a->OnPointerClick(left);
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(SelectableTest, SliderClampsRoundsAndFollowsThePointer) {
  Ref<Slider> s = Make<Slider>("s", {200, 20});
  Ref<RectTransform> area =
      MakeRect("Fill Area", RefCast<RectTransform>(s->transform()), {0, 0}, {1, 1}, {0, 0});
  Ref<RectTransform> fill = MakeRect("Fill", area, {0, 0}, {1, 1}, {0, 0});
  s->set_fillRect(fill);
  std::vector<float> seen;
  s->onValueChanged().AddListener([&](float v) { seen.push_back(v); });
  s->set_minValue(10);
  s->set_maxValue(20);
  EXPECT_EQ(s->value(), 10.0f);  // clamped into the new range
  s->set_value(12.5f);
  EXPECT_FLOAT_EQ(s->normalizedValue(), 0.25f);
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.25f);
  s->set_wholeNumbers(true);
  EXPECT_EQ(s->value(), 12.0f);  // 12.5 rounds to even
  s->set_value(99);
  EXPECT_EQ(s->value(), 20.0f);
  EXPECT_EQ(seen, (std::vector<float>{10, 12.5f, 12, 20}));

  s->set_wholeNumbers(false);
  PointerEventData p = Pointer();
  p.position = {512 - 100 + 150, 384};  // three quarters along the slider
  s->OnPointerDown(p);
  EXPECT_FLOAT_EQ(s->normalizedValue(), 0.75f);
  s->set_direction(Slider::Direction::RightToLeft);
  s->OnDrag(p);
  EXPECT_FLOAT_EQ(s->normalizedValue(), 0.25f);
  EXPECT_FLOAT_EQ(fill->anchorMin().x, 0.75f);
}

}  // namespace

namespace {

using namespace engine;

class ScrollbarTest : public engine::testing::UiTest {};

TEST_F(ScrollbarTest, HandleAnchorsStepsAndDrag) {
  Ref<RectTransform> bar_rect =
      MakeRect("Bar", canvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 200});
  Ref<RectTransform> area = MakeRect("Area", bar_rect, {0, 0}, {1, 1}, {0, 0});
  Ref<RectTransform> handle = MakeRect("Handle", area, {0, 0}, {1, 1}, {0, 0});
  Ref<Scrollbar> bar = bar_rect->gameObject()->AddComponent<Scrollbar>();
  bar->set_direction(Scrollbar::Direction::BottomToTop);
  bar->set_handleRect(handle);
  bar->set_size(0.25f);
  bar->set_value(1.0f);
  EXPECT_FLOAT_EQ(handle->anchorMin().y, 0.75f);
  EXPECT_FLOAT_EQ(handle->anchorMax().y, 1.0f);
  bar->set_direction(Scrollbar::Direction::TopToBottom);
  EXPECT_FLOAT_EQ(handle->anchorMin().y, 0.0f);

  std::vector<float> seen;
  bar->onValueChanged().AddListener([&](float v) { seen.push_back(v); });
  bar->set_numberOfSteps(3);  // 0, 0.5, 1
  bar->set_value(0.7f);
  EXPECT_FLOAT_EQ(bar->value(), 0.5f);
  bar->set_value(0.6f);  // the same step: no event
  EXPECT_EQ(seen, (std::vector<float>{0.5f}));

  bar->set_numberOfSteps(0);
  bar->set_direction(Scrollbar::Direction::BottomToTop);
  bar->set_value(0.0f);
  // Take the handle at its centre (y 284 + 25) and move it up by 75 of the 150 free pixels.
  PointerEventData d;
  d.pressPosition = d.position = {512, 309};
  bar->OnBeginDrag(d);
  d.position = {512, 309 + 75};
  bar->OnDrag(d);
  EXPECT_NEAR(bar->value(), 0.5f, 1e-5f);
}

}  // namespace
