/*
 * Checks that AspectScaler derives an element's scale and horizontal place from the screen's width
 * to height ratio, multiplying the scale the element started with and leaving its vertical place
 * alone.
 */
#include "ui/internal/widgets/aspect_scaler.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

class AspectScalerTest : public engine::testing::EngineTest {};

TEST_F(AspectScalerTest, ScaleAndPlaceFollowTheScreensAspect) {
  struct Case {
    int width, height;
    float scale, x;
  };
  // Between ratios 1.3 and 1.5 the results run linearly from 0.75 to 1 and from -850 to -890. For
  // 1024 by 768 the ratio 1.3333 lies a sixth of the way: 0.75 + 0.25 / 6 = 0.7917 and -850 - 40 /
  // 6 = -856.67.
  const Case cases[] = {
      {1920, 1080, 1.0f, -890.0f},     // 16:9, past the high end
      {1024, 768, 0.7917f, -856.67f},  // 4:3
      {1400, 1000, 0.875f, -870.0f},   // 1.4, the middle
      {1000, 1000, 0.75f, -850.0f},    // below the low end
  };
  for (const Case& c : cases) {
    engine::Screen::SetResolution(c.width, c.height, false);
    auto object = engine::GameObject::CreateWith<engine::RectTransform>("element");
    object->transform()->set_localScale({2.0f, 2.0f, 1.0f});
    auto rect = object->GetComponent<engine::RectTransform>();
    rect->set_anchoredPosition({0.0f, 33.0f});
    auto scaler = object->AddComponent<AspectScaler>();
    Frame();  // Start
    EXPECT_NEAR(object->transform()->localScale().x, 2.0f * c.scale, 2e-4f) << c.width;
    EXPECT_NEAR(object->transform()->localScale().z, c.scale, 1e-4f) << c.width;
    EXPECT_NEAR(rect->anchoredPosition().x, c.x, 0.01f) << c.width;
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 33.0f);
    // A second Apply starts again from the base scale.
    scaler->Apply();
    // Scaling the current value again would give 2 * 0.7917 * 0.7917 = 1.25 at 1024 by 768, not
    // 1.58.
    EXPECT_NEAR(object->transform()->localScale().x, 2.0f * c.scale, 2e-4f) << c.width;
  }
}

}  // namespace
}  // namespace riposte
