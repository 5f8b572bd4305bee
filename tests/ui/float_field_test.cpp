// One number handed to a component in its two steps: the alpha of a graphic, clamped, and the
// caption value view passing its value on.
#include "ui/float_field.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "tests/support/engine_fixture.h"
#include "ui/internal/caption_value_view.h"

namespace riposte {
namespace {

class FloatFieldTest : public engine::testing::EngineTest {};

TEST_F(FloatFieldTest, TheAlphaIsTheClampedValueAndNoComponentIsNothing) {
  auto go = engine::GameObject::Create("faded");
  auto image = go->AddComponent<engine::Image>();
  auto alpha = go->AddComponent<GraphicAlphaValue>();
  struct Case {
    float value, alpha;
  } cases[] = {{0.25f, 0.25f}, {1.5f, 1.0f}, {-1.0f, 0.0f}};
  for (const Case& c : cases) {
    FloatField::Apply(alpha.get(), c.value);
    EXPECT_FLOAT_EQ(image->color().a, c.alpha) << c.value;
  }
  FloatField::Apply(nullptr, 0.5f);
  EXPECT_FALSE(UiLock::IsLocked(image.get()));
}

TEST_F(FloatFieldTest, TheCaptionValueViewHandsItsValueOn) {
  auto go = engine::GameObject::Create("view");
  go->AddComponent<engine::Image>();
  auto view = go->AddComponent<CaptionValueView>();
  view->valueComponent = go->AddComponent<GraphicAlphaValue>();
  view->SetViewValue(0);
  EXPECT_EQ(view->value, 0);
  EXPECT_FLOAT_EQ(go->GetComponent<engine::Image>()->color().a, 0.0f);
}

}  // namespace
}  // namespace riposte
