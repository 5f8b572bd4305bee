/*
 * Tests the two kinds of surface that SpriteSurface::Create returns behind one interface: false
 * wraps the object's sprite renderer, true shows the sprite through a UI image. Both change alpha
 * without touching the other colour channels, while pivot, size and image type depend on the kind.
 */
#include "ui/images/sprite_view.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/ui/rect_transform.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

class SpriteViewTest : public engine::testing::EngineTest {};

TEST_F(SpriteViewTest, TheRendererSurfaceUsesTheObjectsRendererKeepsColourAndHasACentrePivot) {
  auto object = engine::GameObject::Create("frame");
  auto renderer = object->AddComponent<engine::SpriteRenderer>();
  renderer->set_color(engine::Color(1.0f, 0.5f, 0.25f, 1.0f));
  auto surface = SpriteSurface::Create(object, false);
  auto* adapter = dynamic_cast<SpriteRendererSurface*>(surface.get());
  // The concrete type must be the renderer adapter, since the checks below compare its renderer
  // with the one added above.
  ASSERT_NE(adapter, nullptr);
  EXPECT_EQ(adapter->renderer(), renderer);
  surface->SetAlpha(0.0f);
  // Only the fourth channel moves, from 1 to 0; the colour survives a full fade, so fading back in
  // needs no stored copy.
  EXPECT_EQ(renderer->color(), engine::Color(1.0f, 0.5f, 0.25f, 0.0f));
  EXPECT_EQ(surface->GetAlpha(), 0.0f);
  surface->SetPivot(0.0f, 1.0f);  // nothing for a renderer
  EXPECT_EQ(surface->GetPivot(), engine::Vector2(0.5f, 0.5f));

  // An object without a renderer: an adapter with none, which draws nothing and reads neutral.
  auto bare = SpriteSurface::Create(engine::GameObject::Create("bare"), false);
  EXPECT_FALSE(dynamic_cast<SpriteRendererSurface&>(*bare).renderer());
  bare->SetAlpha(0.5f);
  bare->SetSprite(nullptr);
  EXPECT_FALSE(bare->GetSprite());
  EXPECT_EQ(bare->GetPivot(), engine::Vector2(0.5f, 0.5f));
}

TEST_F(SpriteViewTest, TheImageViewFillsItsParentCentredAndKeepsColourWhenFading) {
  auto parent = engine::GameObject::CreateWith<engine::RectTransform>("parent");
  parent->GetComponent<engine::RectTransform>()->set_sizeDelta({40.0f, 30.0f});
  // The child gets no size of its own here, so the 40 by 30 read back below comes from the parent,
  // which is sized first.
  auto child = engine::GameObject::CreateWith<engine::RectTransform>("child", parent->transform());
  auto view = SpriteSurface::Create(child, true);
  auto rect = child->GetComponent<engine::RectTransform>();
  EXPECT_TRUE(child->GetComponent<engine::Image>());
  EXPECT_EQ(rect->pivot(), engine::Vector2(0.5f, 0.5f));
  EXPECT_EQ(rect->anchorMin(), engine::Vector2(0.5f, 0.5f));
  EXPECT_EQ(view->GetSize(), engine::Vector2(40.0f, 30.0f));
  view->SetColor(engine::Color(1.0f, 0.5f, 0.0f, 1.0f));
  view->SetAlpha(0.25f);
  EXPECT_EQ(view->GetColor(), engine::Color(1.0f, 0.5f, 0.0f, 0.25f));
  view->SetImageType(SpriteImageType::Sliced);
  EXPECT_EQ(view->GetImageType(), SpriteImageType::Sliced);
}

}  // namespace
}  // namespace riposte
