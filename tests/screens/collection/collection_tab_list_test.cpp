// The collection lists' shared base over a real scroller: kept positions, jumps, selection
// walks, and the holder that forwards moves to the list with the focus.
#include "screens/collection/collection_tab_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "rules/game_rules.h"
#include "rules/list_position_store.h"
#include "screens/collection/collection_screen.h"
#include "tests/platform/ui/ui_fixture.h"

namespace riposte {
namespace {

constexpr const char* kRowPrefab = "test/collection_row";

class NumberRow : public CollectionRowCell {};

// Rows of 100 units, each with one pulse cell.
class NumberList : public CollectionTabList {
 public:
  int rows = 10;
  std::vector<std::string> focusChanges;

  std::string StateKey() const override { return "test_numbers"; }
  void BuildRows() override {}
  bool FocusById(const std::string&, float) override { return false; }
  void SetFocused(bool on) override {
    focusChanges.push_back(gameObject()->name() + (on ? " on" : " off"));
    CollectionTabList::SetFocused(on);
  }
  int GetItemCount(ScrollerView&) override { return rows; }
  float GetCellSize(ScrollerView&, int) override { return 100.0f; }
  engine::Ref<ScrollerCell> GetCellView(ScrollerView& view, int index) override {
    auto row = view.GetCell<NumberRow>(index);
    if (!row) return nullptr;
    row->SetList(engine::Ref<CollectionTabList>(this));
    if (auto cell = ItemOf(row)) cell->SetOwner(row);
    return row;
  }
};

class CollectionTabListTest : public engine::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    GameRules::ListPositions() = ListPositionStore();
    engine::Prefabs::Register(kRowPrefab, "Row", [](engine::GameObject& row) {
      row.AddComponent<engine::RectTransform>()->set_sizeDelta({200.0f, 100.0f});
      row.AddComponent<NumberRow>();
      auto cell = engine::GameObject::CreateWith<engine::RectTransform>("Cell", row.transform());
      cell->AddComponent<PulseCell>();
    });
    screen_ = engine::GameObject::Create("CollectionScreen")->AddComponent<CollectionScreen>();
    screen_->activeListHolder = screen_->gameObject()->AddComponent<ActiveListHolder>();
  }
  void TearDown() override {
    if (screen_) engine::Object::DestroyImmediate(screen_->gameObject());
    GameRules::ListPositions() = ListPositionStore();
    UiTest::TearDown();
  }
  engine::Ref<NumberList> MakeList(const std::string& name, int rows) {
    auto rect = MakeRect(name, canvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {200.0f, 300.0f});
    auto list = rect->gameObject()->AddComponent<NumberList>();
    list->rows = rows;
    list->scroller = rect->gameObject()->AddComponent<ScrollerView>();
    list->cellPrefab = engine::Resources::Load<engine::GameObject>(kRowPrefab);
    list->Init();
    EXPECT_FALSE(list->gameObject()->activeSelf());
    list->gameObject()->SetActive(true);
    Frame();
    return list;
  }
  static int Focused(const NumberList& list) {
    auto cell = list.scroller->CenteredCell();
    return cell ? cell->Index() : -1;
  }
  void Settle(NumberList& list) {
    for (int i = 0; i < 120 && list.scroller->IsMoving(); ++i) Frame();
    Frame();
  }

  engine::Ref<CollectionScreen> screen_;
};

TEST_F(CollectionTabListTest, JumpsStayInsideTheList) {
  auto list = MakeList("Numbers", 10);
  ASSERT_EQ(Focused(*list), 0);
  list->JumpToLast(0.0f);
  Frame();
  EXPECT_EQ(Focused(*list), 9);
  EXPECT_TRUE(list->IsAtLast());
  EXPECT_TRUE(list->JumpToNext(0.0f));  // at the last: stays there
  Frame();
  EXPECT_EQ(Focused(*list), 9);
  list->JumpToFirst(0.0f);
  Frame();
  EXPECT_TRUE(list->JumpToPrevious(0.0f));
  Frame();
  EXPECT_EQ(Focused(*list), 0);
  EXPECT_TRUE(list->IsAtFirst());
  // An empty list has no focused cell: no jump, and nothing scrolls.
  auto empty = MakeList("Empty", 0);
  const float before = empty->scroller->Position();
  EXPECT_FALSE(empty->JumpToNext(0.0f));
  EXPECT_FALSE(empty->JumpToPrevious(0.0f));
  EXPECT_FLOAT_EQ(empty->scroller->Position(), before);
}

TEST_F(CollectionTabListTest, PositionsAreKeptUnderTheStateKey) {
  auto list = MakeList("Numbers", 10);
  // Save without a focused cell stores 0; with one, its index replaces what was stored.
  auto empty = MakeList("Empty", 0);
  GameRules::ListPositions().Set(empty->StateKey(), 7);
  empty->SaveFocus();
  EXPECT_EQ(GameRules::ListPositions().Get(empty->StateKey()), 0);
  list->JumpTo(6, 0.0f);
  Frame();
  list->OnScrollerFocus();
  EXPECT_EQ(list->FocusedIndex(), 6);
  EXPECT_EQ(GameRules::ListPositions().Get(list->StateKey()), 6);
  struct Case {
    const char* what;
    int stored;  // -1: nothing stored
    int expected;
  };
  const Case cases[] = {{"unknown key", -1, 2}, {"past the count", 10, 2}, {"inside", 4, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameRules::ListPositions() = ListPositionStore();
    if (c.stored >= 0) GameRules::ListPositions().Set(list->StateKey(), c.stored);
    list->JumpTo(2, 0.0f);
    Frame();
    list->RestoreFocus();
    Frame();
    EXPECT_EQ(Focused(*list), c.expected);
  }
}

TEST_F(CollectionTabListTest, SelectionWalksPastTheCurrentItemAndStopsAtTheEnd) {
  auto list = MakeList("Numbers", 3);
  // The first cell is current; the next walk clicks the second one, which the screen selects.
  ASSERT_TRUE(list->CurrentItem());
  EXPECT_TRUE(list->SelectNext());
  const auto second = list->ItemOf(list->scroller->GetVisibleCell(1));
  EXPECT_EQ(screen_->SelectedCell().get(), second.get());
  EXPECT_EQ(list->CurrentItem().get(), second.get());
  EXPECT_EQ(screen_->activeListHolder->ActiveList().get(), list.get());
  EXPECT_TRUE(list->IsFocused());
  EXPECT_TRUE(list->SelectNext());
  EXPECT_FALSE(list->SelectNext());  // the third is current and last
  EXPECT_TRUE(list->SelectPrevious());
  EXPECT_EQ(list->CurrentItem().get(), second.get());
  // A list a scripted step has locked does not walk.
  list->gameObject()->AddComponent<MarkerFlag>()->set_marker(true);
  EXPECT_FALSE(list->SelectNext());
}

TEST_F(CollectionTabListTest, TheHolderSwitchesListsAndMovesOnlyWhenFree) {
  auto first = MakeList("First", 5);
  auto second = MakeList("Second", 5);
  ActiveListHolder& holder = *screen_->activeListHolder;
  // Without a list nothing moves and the failure is logged.
  log().Clear();
  holder.MoveInDirection(1);
  holder.ActivateCurrent(true);
  EXPECT_EQ(log().Count(engine::LogType::Error), 2);
  EXPECT_FALSE(holder.IsBlocked(0));
  holder.SetActiveList(first);
  holder.SetActiveList(second);
  EXPECT_EQ(first->focusChanges, (std::vector<std::string>{"First on", "First off"}));
  EXPECT_EQ(second->focusChanges, (std::vector<std::string>{"Second on"}));
  // At the first row the way back is blocked, sideways always.
  EXPECT_TRUE(holder.IsBlocked(0));
  EXPECT_TRUE(holder.IsBlocked(2));
  EXPECT_TRUE(holder.IsBlocked(3));
  holder.MoveInDirection(0);
  EXPECT_FALSE(screen_->SelectedCell());
  holder.MoveInDirection(1);
  EXPECT_EQ(screen_->SelectedCell().get(), second->ItemOf(second->scroller->GetVisibleCell(1)).get());
  // While the scroller is far from its target the list is locked.
  second->JumpTo(4, 1.0f);
  Frame();
  ASSERT_TRUE(second->IsLocked());
  const auto selected = screen_->SelectedCell();
  holder.MoveInDirection(1);
  EXPECT_EQ(screen_->SelectedCell().get(), selected.get());
  Settle(*second);
  EXPECT_FALSE(second->IsLocked());
  // Activation clicks the current item.
  screen_->SelectCell(nullptr);
  holder.ActivateCurrent(false);
  EXPECT_EQ(screen_->SelectedCell().get(), second->CurrentItem().get());
}

}  // namespace
}  // namespace riposte
