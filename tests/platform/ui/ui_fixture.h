#pragma once
// UI tests: a 1024 x 768 screen, one overlay canvas, and helpers that make rect objects.
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/engine_fixture.h"

namespace engine::testing {

class UiTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    CanvasUpdateRegistry::ResetForTests();
    Screen::SetResolution(1024, 768, true);
    canvas_go_ = GameObject::CreateWith<RectTransform>("Canvas");
    canvas_ = canvas_go_->AddComponent<Canvas>();
  }
  void TearDown() override {
    CanvasUpdateRegistry::ResetForTests();
    EngineTest::TearDown();
  }

  Ref<RectTransform> canvasRect() const { return RefCast<RectTransform>(canvas_go_->transform()); }

  // A child rect with the given anchors and size delta (anchored at the origin).
  Ref<RectTransform> MakeRect(const std::string& name, const Ref<Transform>& parent, Vector2 anchorMin = {0.5f, 0.5f},
                              Vector2 anchorMax = {0.5f, 0.5f}, Vector2 sizeDelta = {100, 100}) {
    auto go = GameObject::CreateWith<RectTransform>(name, parent);
    auto rt = RefCast<RectTransform>(go->transform());
    rt->set_anchorMin(anchorMin);
    rt->set_anchorMax(anchorMax);
    rt->set_sizeDelta(sizeDelta);
    rt->set_anchoredPosition(Vector2::zero());
    return rt;
  }

  Ref<GameObject> canvas_go_;
  Ref<Canvas> canvas_;
};

}  // namespace engine::testing
