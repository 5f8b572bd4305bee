/*
 * Sends clicks and frames to elements under a test canvas, and checks which handlers hear them,
 * when they do, and what the element shows. Some clicks go through the pointer simulator, while
 * others call OnPointerClick directly to look at the click logic alone. Delayed clicks, blinking
 * and restored states advance with the frames, so the number of frames run is part of what is
 * tested. The overlay test asks whether an element can be reached, with and without a marker.
 */
#include "ui/widgets/ui_element.h"

#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "foundation/job_runner.h"
#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "support/engine_fixture.h"
#include "ui/lists/panel_base.h"
#include "ui/widgets/ui_overlay.h"

namespace riposte {
namespace {

class UiElementTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The delay is static and shared by the elements, so it is set here and again in TearDown; a
    // value left by one test would hold back the clicks of another.
    UiElement::ClickDelayFrames = 0;
    engine::Screen::SetResolution(800, 600, false);
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }
  void TearDown() override {
    UiElement::ClickDelayFrames = 0;
    EngineTest::TearDown();
  }
  template <class T = UiElement>
  engine::Ref<T> Make(const char* name, engine::Vector2 position = {0, 0}) {
    auto go = engine::GameObject::CreateWith<engine::RectTransform>(name, canvas->transform());
    // The image gives the element a graphic to be hit by the pointer and to serve as its target.
    go->AddComponent<engine::Image>();
    auto rect = engine::RefCast<engine::RectTransform>(go->transform());
    rect->set_anchoredPosition(position);
    return go->AddComponent<T>();
  }
  void Click(const engine::Ref<engine::GameObject>& go) {
    // The simulator is given a way to run a frame, so the element can update in the course of the
    // click.
    engine::PointerSimulator::ClickObject(go, [this] { Frame(); });
  }

  engine::Ref<engine::GameObject> canvas;
};

TEST_F(UiElementTest, PointerEventsReachTheHandlersWithTheElementIndex) {
  auto e = Make("a");
  e->set_index(7);
  std::vector<std::pair<int, int>> calls;
  for (int key : {0, 1, 2}) {
    // The key is captured by value because each turn of the loop has its own. The cast needs
    // exactly an int32_t, which is how the element passes its index.
    e->AddHandler(key, UiElement::Handler([&calls, key](std::any v) { calls.emplace_back(key, std::any_cast<int32_t>(v)); }));
  }
  Frame();
  Click(e->gameObject());
  // One click raises all three keys in the order 0, 1, 2, each with the index 7 set above.
  EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{0, 7}, {1, 7}, {2, 7}}));
}

TEST_F(UiElementTest, ANonInteractableElementCallsNobodyAndRaiseSaysTrue) {
  auto e = Make("a");
  int clicks = 0, handled = 0;
  e->onClick().AddListener([&] { ++clicks; });
  e->AddHandler(2, UiElement::Handler([&](std::any) { ++handled; }));
  e->set_interactable(false);
  Frame();
  Click(e->gameObject());
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(handled, 0);
  // Raise returns true although no handler ran, so its result does not tell whether anybody was
  // called.
  EXPECT_TRUE(e->Raise(2, std::any(0)));
}

TEST_F(UiElementTest, AClickDelayOfTwoTakesEffectAfterTwoFrameEnds) {
  auto e = Make("a");
  int clicks = 0;
  e->onClick().AddListener([&] { ++clicks; });
  Frame();
  UiElement::ClickDelayFrames = 2;
  engine::PointerEventData data(engine::EventSystem::current().get());
  e->OnPointerClick(data);
  EXPECT_TRUE(e->clickPending());
  e->OnPointerClick(data);  // ignored while pending
  EXPECT_EQ(clicks, 0);
  Frame();
  EXPECT_EQ(clicks, 0);
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(e->clickPending());
  // Three more frames show that the second click was dropped and not queued behind the first.
  Frames(3);
  EXPECT_EQ(clicks, 1);
  UiElement::ClickDelayFrames = 0;
  e->OnPointerClick(data);
  EXPECT_EQ(clicks, 2);  // at once, nothing pending
  EXPECT_FALSE(e->clickPending());
}

TEST_F(UiElementTest, TheBlinkRisesAndFallsByTimeWithinItsRange) {
  struct Case {
    // The rise covers 250 units. In 25 frames of 1/60 s that is 10 a frame, or 600 a second. At
    // 1/30 s a frame adds 20, and 250 / 20 = 12.5 takes 13 frames.
    double dt;
    int framesOneWay;
  } cases[] = {{1.0 / 60.0, 25}, {1.0 / 30.0, 13}};
  for (const auto& c : cases) {
    auto e = Make("blink");
    auto highlight = engine::GameObject::CreateWith<engine::RectTransform>("h", e->transform());
    e->set_highlight(highlight->AddComponent<engine::Image>());
    e->SetState(true);
    Frame(c.dt);  // starts falling at 0 and turns to rising
    int frames = 0;
    float top = 0.0f;
    // The limit of 100 frames ends the loop if the blink never reaches the top; the count then
    // fails the check below.
    while (e->highlightAlpha() < 250.0f && frames < 100) {
      Frame(c.dt);
      ++frames;
      top = std::max(top, e->highlightAlpha());
    }
    EXPECT_NEAR(frames, c.framesOneWay, 1) << c.dt;
    int down = 0;
    while (e->highlightAlpha() > 0.0f && down < 100) {
      Frame(c.dt);
      ++down;
      EXPECT_GE(e->highlightAlpha(), 0.0f);
    }
    EXPECT_NEAR(down, c.framesOneWay, 1) << c.dt;  // the fall keeps the rise's pace
    // The highlight's alpha is counted up to 250 on a scale of 255, while the colour wants a
    // fraction, so its peak is 250 / 255, about 0.98.
    EXPECT_LE(e->highlight()->color().a, 250.0f / 255.0f + 1e-6f);
  }
}

TEST_F(UiElementTest, AShownStateRestoresOnceToTheRealState) {
  auto e = Make("a");
  Frame();
  e->ShowPressedState(true);
  // The second call must not save again: it would store the pressed look as the real state, and
  // the element would be restored to that instead of Normal.
  e->ShowPressedState(true);
  ASSERT_TRUE(e->savedState());
  EXPECT_EQ(*e->savedState(), engine::Selectable::SelectionState::Normal);
  Frames(10);  // past the fade delay of 0.1 s
  EXPECT_FALSE(e->savedState());
  e->RestoreState();  // nothing saved: only clears
  EXPECT_FALSE(e->savedState());
}

TEST_F(UiElementTest, MarkersLetAnElementThroughTheOverlayAndQueriesNeverMakeIt) {
  auto e = Make("target", {0, 0});
  EXPECT_FALSE(MarkerFlag::IsBlocked(e->gameObject().get()));
  EXPECT_FALSE(UiOverlay::Existing());  // the query made no overlay
  // Without a marker component on the element, Set can only log an error that names it.
  MarkerFlag::Set(e.get());
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "target"));
  auto overlay = UiOverlay::Instance();
  overlay->SetShown(true);
  EXPECT_TRUE(MarkerFlag::IsBlocked(e->gameObject().get()));
  // The component alone is not what lets the element through: Set has to switch it on, and Clear
  // blocks the element again.
  e->gameObject()->AddComponent<MarkerFlag>();
  MarkerFlag::Set(e.get());
  EXPECT_FALSE(MarkerFlag::IsBlocked(e->gameObject().get()));
  MarkerFlag::Clear(e.get());
  EXPECT_TRUE(MarkerFlag::IsBlocked(e->gameObject().get()));
  engine::Canvas::ForceUpdateCanvases();
  // Its target graphic is on top at its place: usable without a marker.
  EXPECT_FALSE(MarkerFlag::IsSelectableBlocked(e.get()));
  // The cover is a later sibling on the same canvas, so it is drawn above the element. At 2000 by
  // 2000 it spans the whole 800 by 600 screen.
  auto cover = engine::GameObject::CreateWith<engine::RectTransform>("cover", canvas->transform());
  cover->AddComponent<engine::Image>();
  engine::RefCast<engine::RectTransform>(cover->transform())->set_sizeDelta({2000, 2000});
  engine::Canvas::ForceUpdateCanvases();
  EXPECT_TRUE(MarkerFlag::IsSelectableBlocked(e.get()));
  overlay->SetShown(false);
  // The cover is still in place, yet nothing counts as blocked once the overlay is hidden.
  EXPECT_FALSE(MarkerFlag::IsSelectableBlocked(e.get()));
  EXPECT_FALSE(MarkerFlag::IsGraphicBlocked(e.get()));
  // The overlay can be found through a static accessor, so it is destroyed here to keep it from
  // turning up in other tests.
  engine::Object::DestroyImmediate(overlay->gameObject());
}

TEST_F(UiElementTest, APanelRaisesItsDoubleClickFromTheSecondClick) {
  auto panel = Make<PanelBase>("panel");
  int clicks = 0, doubles = 0;
  panel->onClick().AddListener([&] { ++clicks; });
  panel->onDoubleClick().AddListener([&] { ++doubles; });
  engine::PointerEventData data(nullptr);
  // Each call counts as a click, and those with a count of 2 or more also raise the double click.
  // Counts 1, 2 and 3 thus give three clicks and two double clicks.
  for (int count : {1, 2, 3}) {
    data.clickCount = count;
    panel->OnPointerClick(data);
  }
  EXPECT_EQ(clicks, 3);
  EXPECT_EQ(doubles, 2);
  panel->SetVisible(false);  // no content: nothing happens
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_EQ(panel->GetSize(), engine::Vector2(100, 100));
}

}  // namespace
}  // namespace riposte
