/*
 * Drives the widgets that lie over the rest of the UI: the bobbing pointer and its marker, named
 * elements, the busy indicator and the overlay. Objects are built by hand, and time passes either
 * through direct Update() calls or through the fixture's Frame() and Frames(). Several widgets are
 * reached through static access, so state can outlast one test; the fixture resets the list of
 * top-level elements, and the overlay test destroys the overlay it used.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "support/engine_fixture.h"
#include "ui/widgets/busy_indicator.h"
#include "ui/widgets/pointer_overlay.h"
#include "ui/widgets/ui_overlay.h"

namespace riposte {
namespace {

class OverlayWidgetsTest : public engine::testing::EngineTest {
 protected:
  void TearDown() override {
    TopLevelNamedElements::ResetForTests();
    EngineTest::TearDown();
  }
  // The object is inactive while the component is added and named, so the element already has its
  // name when it wakes. Naming it after waking would leave the registration without a name to work
  // with.
  engine::Ref<NamedElement> Named(const char* name, const engine::Ref<engine::Transform>& parent = nullptr) {
    auto go = engine::GameObject::Create(name, parent);
    go->SetActive(false);
    auto e = go->AddComponent<NamedElement>();
    e->SetName(name);
    go->SetActive(true);
    return e;
  }
};

TEST_F(OverlayWidgetsTest, TheBobMovesThirtyOneStepsEachWayIn62Frames) {
  auto target = engine::GameObject::Create("t");
  auto bob = target->AddComponent<PointerBob>();
  bob->SetTarget(target->transform());
  bob->Setup(24.0f);
  EXPECT_EQ(bob->steps(), 30);
  std::vector<float> ys;
  for (int i = 0; i < 124; ++i) {
    bob->Update();
    ys.push_back(target->transform()->localPosition().y);
  }
  const float top = *std::max_element(ys.begin(), ys.end());
  const float bottom = *std::min_element(ys.begin(), ys.end());
  // 24 over 30 steps is 0.8 a step. The first frame goes up to 0.8, and 31 steps down from there
  // end at 0.8 - 24.8 = -24. With 31 steps back up, the cycle is 62 frames.
  EXPECT_NEAR(top, 0.8f, 1e-4f);
  EXPECT_NEAR(bottom, -24.0f, 1e-3f);
  EXPECT_NEAR(ys[0], 0.8f, 1e-5f);
  EXPECT_NEAR(ys[62], ys[0], 1e-3f);  // one cycle is 62 frames

  bob->Setup(0.5f);  // no steps: one up, one down, alternately
  EXPECT_EQ(bob->steps(), 0);
}

TEST_F(OverlayWidgetsTest, AttachingPlacesTheMarkerAtTheTargetWithOnlyItsAngle) {
  auto canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
  canvas->AddComponent<engine::Canvas>();
  auto panel = engine::GameObject::CreateWith<engine::RectTransform>("Panel", canvas->transform());
  // The panel's scale of 2 doubles the target's position seen from the canvas, but must not touch
  // the marker's own scale or the offset passed to AttachTo().
  panel->transform()->set_localScale(engine::Vector3(2, 2, 2));
  auto target = engine::GameObject::CreateWith<engine::RectTransform>("Target", panel->transform());
  target->transform()->set_localPosition(engine::Vector3(10, 5, 0));
  auto overlay = PointerOverlay::Instance();
  overlay->AttachTo(target->transform().get(), {3, 4}, 90.0f);
  auto m = overlay->marker()->transform();
  EXPECT_EQ(m->parent(), canvas->transform());
  EXPECT_EQ(m->localScale(), engine::Vector3::one());
  EXPECT_NEAR(m->localPosition().x, 23.0f, 1e-4f);  // 2 x 10 + 3
  // 2 x 5 + 4, the offset being added after scaling.
  EXPECT_NEAR(m->localPosition().y, 14.0f, 1e-4f);
  EXPECT_TRUE(m->gameObject()->activeSelf());
  overlay->Detach();
  EXPECT_FALSE(m->gameObject()->activeSelf());
  // Detaching also takes the marker back under the overlay, so it no longer depends on the
  // target's canvas.
  EXPECT_EQ(m->parent(), overlay->transform());
}

TEST_F(OverlayWidgetsTest, NamedElementsFindActiveChildrenAndRootsAreTopLevel) {
  auto root = Named("shop");
  auto hidden = Named("buy", root->transform());
  // The inactive "buy" is created first, so a search that ignored the active state would find it
  // before the right one.
  hidden->gameObject()->SetActive(false);
  auto shown = Named("buy", root->transform());
  EXPECT_EQ(root->FindChild("buy"), shown);
  ASSERT_EQ(TopLevelNamedElements::TopLevel().size(), 1u);
  EXPECT_EQ(TopLevelNamedElements::TopLevel()[0], root);
  Named("a.b");
  // A dot inside a name is reported as an error in the log.
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "a.b"));
  engine::Object::DestroyImmediate(shown->gameObject());
  // The hidden "buy" still exists here, so null proves that the search does not fall back to
  // inactive children.
  EXPECT_EQ(root->FindChild("buy"), nullptr);
}

TEST_F(OverlayWidgetsTest, TheBusyIndicatorSpinsOnlyWhileShownWithItsSpinner) {
  // No indicator exists yet, so there is nothing to show and the call answers false.
  EXPECT_FALSE(BusyIndicator::TryShow(true, true));
  auto go = engine::GameObject::Create("Busy");
  // The parts must be set before the component wakes, hence the inactive object.
  go->SetActive(false);
  auto spinner = engine::GameObject::Create("Spinner", go->transform());
  auto indicator = go->AddComponent<BusyIndicator>();
  indicator->SetParts(nullptr, spinner);
  go->SetActive(true);
  Frame();
  EXPECT_FALSE(go->activeSelf());  // hides itself once awake
  EXPECT_TRUE(BusyIndicator::TryShow(true, true));
  EXPECT_TRUE(indicator->spinning());
  Frames(30);
  const auto turned = spinner->transform()->localRotation();
  EXPECT_NE(turned, engine::Quaternion::identity());
  indicator->Show(true, false);
  EXPECT_FALSE(indicator->spinning());
  EXPECT_FALSE(spinner->activeSelf());
  Frames(10);
  // Ten more frames leave the rotation where it was, so hiding the spinner stops the turning and
  // does not reset it.
  EXPECT_EQ(spinner->transform()->localRotation(), turned);
  indicator->Show(true, true);
  indicator->Show(false, true);
  EXPECT_FALSE(indicator->spinning());
  EXPECT_FALSE(spinner->activeSelf());
}

TEST_F(OverlayWidgetsTest, SettingTheOverlaysShownStateTwiceTouchesNothing) {
  auto overlay = UiOverlay::Instance();
  auto content = engine::GameObject::Create("content", overlay->transform());
  overlay->SetContent(content);
  overlay->SetShown(true);
  EXPECT_TRUE(content->activeSelf());
  // The content is switched off behind the overlay's back, so a repeated SetShown(true) that did
  // any work would turn it on again.
  content->SetActive(false);
  overlay->SetShown(true);  // same value: the content is left as it is
  EXPECT_FALSE(content->activeSelf());
  engine::Object::DestroyImmediate(overlay->gameObject());
}

}  // namespace
}  // namespace riposte
