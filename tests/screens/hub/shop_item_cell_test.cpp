// The shop cell's icon stands right of its title's rendered text, placed once after the title's
// layout: a later layout leaves it where it is until the cell gets new data.
#include "screens/internal/hub/shop_item_cell.h"

#include <gtest/gtest.h>

#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/assets.h"
#include "platform/ui/canvas.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

class ShopItemCellTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Application::set_isPlaying(true);
    font = engine::Object::New<engine::Font>("Stand-in", 10);
    auto canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto root = engine::GameObject::CreateWith<engine::RectTransform>("Cell", canvas->transform());
    cell = root->AddComponent<ShopItemCell>();
    auto title = engine::GameObject::CreateWith<engine::RectTransform>("Title", root->transform());
    title->GetComponent<engine::RectTransform>()->set_sizeDelta({600.0f, 60.0f});
    cell->title = title->AddComponent<TextEx>();
    cell->title->set_font(font);
    cell->title->set_fontSize(40);
    auto icon = engine::GameObject::CreateWith<engine::RectTransform>("Icon", root->transform());
    cell->icon = icon->GetComponent<engine::RectTransform>();
    cell->icon->set_sizeDelta({50.0f, 50.0f});
    cell->icon->set_localPosition({0.0f, 7.0f, 3.0f});
  }
  float Expected() const { return cell->title->textBounds().size().x * 0.5f + 25.0f + ShopItemCell::kIconGap; }
  engine::Ref<engine::Font> font;
  engine::Ref<ShopItemCell> cell;
};

TEST_F(ShopItemCellTest, TheIconIsPlacedRightOfTheTextOnceAfterItsLayout) {
  cell->SetData("Iron sword");
  engine::Canvas::ForceUpdateCanvases();
  const float first = cell->icon->localPosition().x;
  EXPECT_GT(cell->title->textBounds().size().x, 0.0f);
  EXPECT_FLOAT_EQ(first, Expected());
  EXPECT_EQ(cell->icon->localPosition().y, 7.0f);
  EXPECT_EQ(cell->icon->localPosition().z, 0.0f);

  // Another layout of its own does not move it; new data does.
  cell->title->SetText("A much longer title than before");
  engine::Canvas::ForceUpdateCanvases();
  EXPECT_EQ(cell->icon->localPosition().x, first);
  cell->SetData("Axe");
  engine::Canvas::ForceUpdateCanvases();
  EXPECT_FLOAT_EQ(cell->icon->localPosition().x, Expected());
  EXPECT_LT(cell->icon->localPosition().x, first);
}

}  // namespace
}  // namespace riposte
