// The side grid: rows of two collected items, updates in place, move items left out, and the
// controller's moves between its cells.
#include "screens/collection/item_pair_grid.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/game_object.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "screens/collection/collection_screen.h"
#include "tests/platform/ui/ui_fixture.h"

namespace riposte {
namespace {

// Drives an item grid on a test canvas. The fixture registers a row prefab with two views, then
// creates the screen and an empty grid. Tests add items through AddItem and check the row data,
// the row views, or the cell that a move leaves selected on the screen. The move list is shared
// state, so SetUp fills it and TearDown empties it.
constexpr const char* kItemPairGridRowPrefab = "test/grid_row";

class ItemPairGridTest : public engine::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    engine::Prefabs::Register(kItemPairGridRowPrefab, "Row", [](engine::GameObject& root) {
      root.AddComponent<engine::RectTransform>()->set_sizeDelta({300.0f, 200.0f});
      auto row = root.AddComponent<PairRowView>();
      for (auto* view : {&row->firstView, &row->secondView}) {
        auto object = engine::GameObject::CreateWith<engine::RectTransform>("View", root.transform());
        *view = object->AddComponent<RewardTrackView>();
      }
    });
    // Makes "spin" a known move, which is what keeps an item with that id out of the grid.
    MoveList::Instance().Set({{"spin", nullptr}});
    screen_ = engine::GameObject::Create("CollectionScreen")->AddComponent<CollectionScreen>();
    // At 600 units high the window has room for three prefab rows of 200, so both rows the tests
    // build can be in view.
    auto rect = MakeRect("Grid", canvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {300.0f, 600.0f});
    grid_ = rect->gameObject()->AddComponent<ItemPairGrid>();
    grid_->scroller = rect->gameObject()->AddComponent<ScrollerView>();
    grid_->rowPrefab = engine::Resources::Load<engine::GameObject>(kItemPairGridRowPrefab);
    grid_->emptyState = engine::GameObject::Create("Empty", rect);
    grid_->Setup();  // no profile: nothing collected
    Frame();
  }
  void TearDown() override {
    MoveList::Instance().Set({});
    if (screen_) engine::Object::DestroyImmediate(screen_->gameObject());
    UiTest::TearDown();
  }
  // The null XML node carries no data, so id and title come from the definition. Without a title,
  // "axe" gets "axe_title", which differs from the later "axe_renamed".
  static ProfileDefinitionEntryPtr Item(const std::string& id, const std::string& title = "") {
    pugi::xml_node none;
    auto entry = std::make_shared<ProfileDefinitionEntry>(none);
    auto definition = std::make_shared<ItemDefinition>();
    definition->id = id;
    definition->text2 = title.empty() ? id + "_title" : title;
    entry->SetDefinition(definition);
    return entry;
  }
  // Reads the selection from the screen, so a move counts only once it has arrived there. No
  // selection, another cell type or a view without an entry gives "none".
  std::string Selected() const {
    auto view = engine::RefCast<RewardTrackView>(screen_->SelectedCell());
    return view && view->Entry() ? view->Entry()->GetItemId() : std::string("none");
  }

  engine::Ref<CollectionScreen> screen_;
  engine::Ref<ItemPairGrid> grid_;
};

TEST_F(ItemPairGridTest, ItemsFillRowsOfTwoAndUpdateInPlace) {
  EXPECT_TRUE(grid_->emptyState->activeSelf());
  grid_->AddItem(Item("spin"), true);  // a move: never listed
  EXPECT_EQ(grid_->RowCount(), 0);
  EXPECT_TRUE(grid_->emptyState->activeSelf());
  for (const char* id : {"blade", "axe", "helm"}) grid_->AddItem(Item(id), true);
  Frame();
  ASSERT_EQ(grid_->RowCount(), 2);
  EXPECT_EQ(grid_->Rows()[0]->entries.size(), 2u);
  EXPECT_EQ(grid_->Rows()[1]->entries.size(), 1u);
  EXPECT_FALSE(grid_->emptyState->activeSelf());
  // The row count alone proves little here, since a fourth item would also fit in two rows. The
  // new alias at the old place shows the update, and "ring" still fitting below shows that no
  // duplicate took the free slot.
  grid_->AddItem(Item("axe", "axe_renamed"), true);
  EXPECT_EQ(grid_->RowCount(), 2);
  EXPECT_EQ(grid_->Rows()[0]->entries[1]->GetAlias(), "axe_renamed");
  // The open row takes the next item into its visible view.
  grid_->AddItem(Item("ring"), true);
  EXPECT_EQ(grid_->RowCount(), 2);
  EXPECT_TRUE(grid_->RowViewOf(grid_->Rows()[1].get())->SecondShown());
  grid_->Clear();
  EXPECT_EQ(grid_->RowCount(), 0);
  EXPECT_TRUE(grid_->emptyState->activeSelf());
}

TEST_F(ItemPairGridTest, MovesStayInTheirColumnAndARightMoveOnAShortRowTakesItsOnlyView) {
  for (const char* id : {"blade", "axe", "helm"}) grid_->AddItem(Item(id), true);
  Frame();
  auto first = grid_->RowViewOf(grid_->Rows()[0].get());
  auto second = grid_->RowViewOf(grid_->Rows()[1].get());
  ASSERT_TRUE(first && second);
  // From the first view of the first row, in the first column, there is nothing above.
  grid_->SetSelectedCell(first->firstView);
  EXPECT_TRUE(grid_->IsLeftColumn());
  EXPECT_FALSE(grid_->MoveUp());
  // From its second view, up in the first column is the first view of the same row.
  grid_->SetSelectedCell(first->secondView);
  // Set after the selection, so the cursor is on "axe" while the column is the first. MoveUp then
  // has to go to "blade" in the same row.
  grid_->SetColumn(RewardTrackView::kFirst);
  EXPECT_TRUE(grid_->MoveUp());
  EXPECT_EQ(Selected(), "blade");
  EXPECT_TRUE(grid_->MoveDown());
  EXPECT_EQ(Selected(), "helm");
  EXPECT_TRUE(grid_->IsAtLastRow());
  // The last row holds only "helm", so the move succeeds but the selection stays where it is.
  EXPECT_TRUE(grid_->MoveRight());
  EXPECT_EQ(Selected(), "helm");
  grid_->SetSelectedCell(first->firstView);
  EXPECT_TRUE(grid_->MoveRight());
  EXPECT_EQ(Selected(), "axe");
  EXPECT_TRUE(grid_->IsRightColumn());
  EXPECT_TRUE(grid_->IsAtFirstRow());
}

}  // namespace
}  // namespace riposte
