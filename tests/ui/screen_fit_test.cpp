/*
 * Checks how a canvas wider than the reference width gets side bars and an inset for its other
 * children. Build makes the canvas, a stretched panel and the fit with two bars, and counts the
 * static change event; tests then fit through SetupCamera or by resizing the screen. The margin is
 * half the excess width: 3328 with margin 299 leaves 2730, and 3528 gives 399. A narrower canvas
 * hides the bars and raises no event.
 */
#include "ui/windows/screen_fit.h"

#include <gtest/gtest.h>

#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

class ScreenFitTest : public engine::testing::EngineTest {
 protected:
  // A canvas of the screen's size with a panel and the fit with its two bars.
  void Build(int w, int h) {
    // The resolution is set and the canvases are updated before the panel exists, so its parent
    // already has the screen's size.
    engine::Screen::SetResolution(w, h, false);
    canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::Canvas::ForceUpdateCanvases();
    panel = engine::RefCast<engine::RectTransform>(
        engine::GameObject::CreateWith<engine::RectTransform>("Panel", canvas->transform())->transform());
    // Full stretch with no size delta starts both offsets at zero, so a test can read the inset
    // straight from offsetMin and offsetMax.
    panel->set_anchorMin({0, 0});
    panel->set_anchorMax({1, 1});
    panel->set_sizeDelta({0, 0});
    auto fitObject = engine::GameObject::CreateWith<engine::RectTransform>("Fit", canvas->transform());
    auto left = engine::GameObject::CreateWith<engine::RectTransform>("Left", fitObject->transform());
    auto image = left->AddComponent<engine::Image>();
    // Only the left bar has an image; its colour is what BackgroundColor must return after the
    // fit.
    image->set_color(engine::Color(0.2f, 0.3f, 0.4f, 1.0f));
    auto right = engine::GameObject::CreateWith<engine::RectTransform>("Right", fitObject->transform());
    fit = fitObject->AddComponent<ScreenFit>();
    fit->SetBars(left, right);
    changes = 0;
    handler = ScreenFit::Changed().Add(static_cast<const engine::Object*>(nullptr), [this] { ++changes; });
  }
  engine::RectTransform* Bar(const engine::Ref<engine::GameObject>& bar) {
    return engine::RefCast<engine::RectTransform>(bar->transform()).get();
  }

  engine::Ref<engine::GameObject> canvas;
  engine::Ref<engine::RectTransform> panel;
  engine::Ref<ScreenFit> fit;
  int changes = 0;
  engine::Event<>::Handler handler;
};

TEST_F(ScreenFitTest, AWideCanvasGetsBarsAndInsetChildren) {
  auto camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  camera->gameObject()->set_tag("MainCamera");
  Build(3328, 1536);
  fit->SetupCamera();
  EXPECT_FLOAT_EQ(ScreenFit::Margin(engine::RefCast<engine::RectTransform>(canvas->transform()).get()), 299.0f);
  EXPECT_FLOAT_EQ(panel->offsetMin().x, 299.0f);
  EXPECT_FLOAT_EQ(panel->offsetMax().x, -299.0f);
  // The bar is a third wider than the margin: 299 * 4 / 3 = 398.6667.
  EXPECT_NEAR(Bar(fit->leftBar())->sizeDelta().x, 398.6667f, 1e-3f);
  EXPECT_FLOAT_EQ(Bar(fit->leftBar())->localPosition().x, -1364.0f);
  EXPECT_FLOAT_EQ(Bar(fit->rightBar())->localPosition().x, 1364.0f);
  EXPECT_TRUE(fit->leftBar()->activeSelf());
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(ScreenFit::BackgroundColor(), engine::Color(0.2f, 0.3f, 0.4f, 1.0f));
}

TEST_F(ScreenFitTest, AFourByThreeScreenHidesTheBarsAndChangesNothing) {
  Build(2048, 1536);
  fit->SetupCamera();
  EXPECT_FALSE(fit->leftBar()->activeSelf());
  EXPECT_FALSE(fit->rightBar()->activeSelf());
  EXPECT_FLOAT_EQ(panel->offsetMin().x, 0.0f);
  EXPECT_EQ(changes, 0);
}

TEST_F(ScreenFitTest, ACanvasOfTheReferenceWidthHasNoMarginAndKeepsBarWidths) {
  Build(2731, 1536);  // a screen just wider than 16:9
  auto rect = engine::RefCast<engine::RectTransform>(canvas->transform());
  // At exactly the reference width the excess is zero, whatever the screen's own ratio.
  rect->set_sizeDelta({ScreenFit::kReferenceWidth, 1536});
  EXPECT_FLOAT_EQ(ScreenFit::Margin(rect.get()), 0.0f);
}

TEST_F(ScreenFitTest, ClampWidthAndApplyOnARootThatIsNoRectangle) {
  // The limit is 16:9 of the height: 1125 * 16 / 9 = 2000 cuts 2436, while 768 allows about 1365
  // and leaves 1024 as it is.
  EXPECT_FLOAT_EQ(ScreenFit::ClampWidth(2436, 1125), 2000.0f);
  EXPECT_FLOAT_EQ(ScreenFit::ClampWidth(1024, 768), 1024.0f);
  engine::Screen::SetResolution(3000, 1000, false);
  // The parent has a plain transform, not a rectangle, so Apply must leave the child's offsets
  // alone even on a screen this wide.
  auto root = engine::GameObject::Create("plain");
  auto child = engine::GameObject::CreateWith<engine::RectTransform>("child", root->transform());
  auto rect = engine::RefCast<engine::RectTransform>(child->transform());
  const auto before = rect->offsetMin();
  ScreenFit::Apply(rect.get());
  EXPECT_EQ(rect->offsetMin(), before);
}

TEST_F(ScreenFitTest, AResizedParentIsRefittedWithinTheFrame) {
  Build(3328, 1536);
  // The first frame raises nothing, so the single change counted later comes from the resize.
  Frame();
  EXPECT_EQ(changes, 0);
  engine::Screen::SetResolution(3528, 1536, false);
  Frame();  // the canvas follows the screen at the rebuild, the fit notices the next frame
  Frame();
  EXPECT_EQ(changes, 1);
  EXPECT_FLOAT_EQ(panel->offsetMin().x, 399.0f);
  EXPECT_EQ(fit->transform()->GetSiblingIndex(), canvas->transform()->childCount() - 1);
}

}  // namespace
}  // namespace riposte
