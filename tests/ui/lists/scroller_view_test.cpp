/*
 * Drives the scroller view through a data source that counts what it is asked and a listener that
 * writes down what it hears. The view asks the source for its item count, cell size and cells, and
 * the source gets each cell back from the view's own GetCell. Tests then jump, drag or set the
 * position, run frames and compare the kept range, the centred cell and the recorded calls. The
 * last test uses the cell pool alone, without a view.
 */
#include "ui/lists/scroller_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "tests/platform/ui/ui_fixture.h"

namespace riposte {
namespace {

using engine::Ref;
using engine::Vector2;

class RowCell : public ScrollerCell {
 public:
  int refreshes = 0;

 protected:
  void OnRefresh() override { ++refreshes; }
};

// A cell type the row prefab does not carry, used to ask for the wrong type.
class ScrollerViewOtherCell : public ScrollerCell {};

// Plays both roles at once, so one object shows how often the view asks and, through heard, the
// order in which actions arrive.
class Rows : public IScrollerDataSource, public IScrollerListener {
 public:
  int count = 200;
  float size = 100.0f;
  int countAsked = 0;
  int cellsAsked = 0;
  std::vector<std::string> heard;

  int GetItemCount(ScrollerView&) override {
    ++countAsked;
    return count;
  }
  float GetCellSize(ScrollerView&, int) override { return size; }
  Ref<ScrollerCell> GetCellView(ScrollerView& view, int index) override {
    ++cellsAsked;
    // The view supplies the cell, reused or new; the source only names the type and the index.
    return view.GetCell<RowCell>(index);
  }
  void OnCellAction(ScrollerView&, int index) override { heard.push_back("action " + std::to_string(index)); }
  void OnCellAlternateAction(ScrollerView&, int index) override {
    heard.push_back("alternate " + std::to_string(index));
  }
  void OnCenteredCellAction(ScrollerView&, int index) override {
    heard.push_back("centred " + std::to_string(index));
  }
};

// A 300-long view in the middle of the screen; cells are copies of a 100 x 100 row prefab.
class ScrollerViewTest : public engine::testing::UiTest {
 protected:
  // Orientation 0 scrolls vertically, so viewLength is the height; the tests pass 1 for a
  // horizontal list, where it is the width. With the default 300, three cells fill the view.
  Ref<ScrollerView> Make(int orientation, Rows& rows, float viewLength = 300.0f) {
    const Vector2 size = orientation == 0 ? Vector2(200.0f, viewLength) : Vector2(viewLength, 200.0f);
    auto rect = MakeRect("Scroller", canvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, size);
    auto view = rect->gameObject()->AddComponent<ScrollerView>();
    view->SetOrientation(orientation);
    engine::Prefabs::Register("test/row_cell", "row", [](engine::GameObject& row) {
      row.AddComponent<engine::RectTransform>();
      row.AddComponent<RowCell>();
    });
    // The prefab is set before Setup, so the view can make cells as soon as it has a source.
    view->SetCellPrefab(engine::Resources::Load<engine::GameObject>("test/row_cell"));
    view->Setup(&rows, &rows);
    Frame();
    return view;
  }
  int Errors() { return static_cast<int>(log().Count(engine::LogType::Error)); }
  static int Live(const ScrollerView& view) { return view.CellMap().Count(); }
};

TEST_F(ScrollerViewTest, KeepsCellsOneAndAHalfViewsEachSideAndReusesThem) {
  Rows rows;
  auto view = Make(0, rows);
  // At rest before any scrolling the position is the list's start: cells 0 to 2 are kept.
  EXPECT_EQ(view->Position(), 0.0f);
  EXPECT_EQ(view->KeptRange().start, 0);
  // The reach is 1.5 x 300 = 450 from the position. At position 0 the first 150 of it is the blank
  // lead before cell 0, which leaves room for three cells of 100.
  EXPECT_EQ(view->KeptRange().length, 3);
  // Half a view of blank space lies at each end, so the first and last cells can also come to the
  // middle: 150 + 20000 + 150 = 20300.
  EXPECT_FLOAT_EQ(view->ScrollComponent()->ContentLength(), 150.0f + 200 * 100.0f + 150.0f);

  view->JumpToIndex(50, 0.0f);
  Frame();
  EXPECT_NEAR(view->Position(), view->GetPositionOfIndex(50), 0.05f);
  EXPECT_EQ(view->KeptRange().start, 45);
  // Cells 45 to 54 are kept, about 450 on either side of cell 50.
  EXPECT_EQ(view->KeptRange().length, 10);
  EXPECT_EQ(Live(*view), 10);
  // Five cells came back from the pool, five are new: ten objects in all.
  int objects = 0;
  auto content = view->ScrollComponent()->content();
  // Children without a RowCell are left out of the count.
  for (int i = 0; i < content->childCount(); ++i) objects += content->GetChild(i)->GetComponent<RowCell>() ? 1 : 0;
  EXPECT_EQ(objects, 10);
  auto cell = view->GetVisibleCell(50);
  ASSERT_TRUE(cell);
  // Local y grows upwards, so a cell further down the list has a negative y.
  EXPECT_FLOAT_EQ(cell->transform()->localPosition().y, -view->GetPositionOfIndex(50));
  EXPECT_FALSE(view->GetVisibleCell(3));

  // A reused cell holds exactly one handler of the view per event.
  rows.heard.clear();
  engine::PointerEventData click;
  click.clickCount = 2;
  cell->OnPointerClick(click);
  // A double click raises the plain action first and then the alternate one. A handler left over
  // from the cell's earlier use would add further entries.
  EXPECT_EQ(rows.heard, (std::vector<std::string>{"action 50", "alternate 50"}));
}

TEST_F(ScrollerViewTest, JumpsOutsideTheListGoToItsStart) {
  Rows rows;
  auto view = Make(0, rows);
  view->JumpToIndex(80, 0.0f);
  struct Case {
    int index;
  };
  // -1 lies just before the first index and 200 just after the last, which is 199.
  for (const Case c : {Case{-1}, Case{200}}) {
    view->JumpToIndex(c.index, 0.0f);
    EXPECT_NEAR(view->Position(), view->GetPositionOfIndex(0), 0.05f) << c.index;
    // Going back to 80 makes the next case start away from the list's start; otherwise a jump that
    // did nothing would pass.
    view->JumpToIndex(80, 0.0f);
  }
}

TEST_F(ScrollerViewTest, SmallMovesLeaveTheKeptCellsAlone) {
  Rows rows;
  auto view = Make(0, rows);
  view->JumpToIndex(20, 0.0f);
  Frame();
  const int asked = rows.cellsAsked;
  const int start = view->KeptRange().start;
  view->SetPosition(view->Position() + 40.0f);  // under half a cell
  Frame();
  EXPECT_EQ(rows.cellsAsked, asked);
  EXPECT_EQ(view->KeptRange().start, start);
  // Together with the first move this is 160, more than one cell, so the kept range has to shift
  // and new cells are asked for.
  view->SetPosition(view->Position() + 120.0f);
  Frame();
  EXPECT_GT(rows.cellsAsked, asked);
}

TEST_F(ScrollerViewTest, AListThatFitsClampsToItsCellsWithoutNaN) {
  Rows rows;
  rows.count = 2;
  auto view = Make(0, rows);
  view->SetPadding(engine::RectOffset(0, 0, 30, 30));
  // Two cells of 100 are shorter than the view of 300. Far too large targets in either direction
  // must end at the last and the first cell.
  view->ScrollTo(10000.0f, 0.0f);
  EXPECT_FLOAT_EQ(view->Position(), view->GetPositionOfIndex(1));  // no padding: it fits
  view->ScrollTo(-10000.0f, 0.0f);
  EXPECT_FLOAT_EQ(view->Position(), view->GetPositionOfIndex(0));
  Frame();
  EXPECT_FALSE(std::isnan(view->ScrollComponent()->content()->anchoredPosition().y));
  EXPECT_FALSE(std::isnan(view->Position()));
}

TEST_F(ScrollerViewTest, AnEmptySourceIsAskedAgainEveryFrameUntilItHasItems) {
  Rows rows;
  rows.count = 0;
  auto view = Make(0, rows);
  EXPECT_TRUE(view->IsEmpty());
  view->SetDataSource(&rows);
  // Counted after SetDataSource, so that any asking done by that call itself is not mixed with the
  // one question per frame.
  const int asked = rows.countAsked;
  Frames(3);
  EXPECT_EQ(rows.countAsked, asked + 3);
  // The view is not told about the change; its next question finds the four items.
  rows.count = 4;
  Frame();
  EXPECT_FALSE(view->IsEmpty());
  const int settled = rows.countAsked;
  Frames(2);
  // Once the list has items the asking stops, so the count stays the same over further frames.
  EXPECT_EQ(rows.countAsked, settled);
  EXPECT_EQ(Live(*view), 4);
}

TEST_F(ScrollerViewTest, DragEndsSnapByTheirPredictedTravel) {
  struct Case {
    float velocity;
    float threshold;
    int expected;  // snap index from cell 10
  };
  const Case cases[] = {
      {0.0f, 0.0f, -1},       // no speed: stays where it is
      {400.0f, 0.0f, 12},     // travel 200: two cells on
      {-400.0f, 0.0f, 8},     // two cells back
      {400.0f, 1000.0f, 10},  // a large threshold keeps the current cell
  };
  for (const Case& c : cases) {
    Rows rows;
    auto view = Make(0, rows);
    view->SetSwipeThreshold(c.threshold);
    view->JumpToIndex(10, 0.0f);
    Frames(2);
    // Five units off the cell's place, so that staying put and snapping back to cell 10 give
    // different positions.
    view->SetPosition(view->Position() + 5.0f);
    Frame();
    ASSERT_TRUE(view->CenteredCell());
    ASSERT_EQ(view->CenteredIndex(), 10);
    const float before = view->Position();
    auto scroll = view->ScrollComponent();
    engine::PointerEventData data;
    data.position = {512.0f, 384.0f};
    scroll->OnBeginDrag(data);
    EXPECT_TRUE(view->IsDragging());
    // Set between the two drag calls, because the release works from the speed at that moment: 400
    // predicts a travel of 200, from cell 10 to cell 12.
    scroll->set_velocity({0.0f, c.velocity});
    scroll->OnEndDrag(data);
    Frames(40);
    if (c.expected < 0) {
      EXPECT_FLOAT_EQ(view->Position(), before);
    } else {
      EXPECT_NEAR(view->Position(), view->GetPositionOfIndex(c.expected), 1e-2f) << c.velocity;
    }
    EXPECT_FALSE(view->IsMoving());
  }
}

TEST_F(ScrollerViewTest, SpeedReadsTheListsOwnAxis) {
  Rows rows;
  auto view = Make(1, rows);
  view->ScrollComponent()->set_velocity({-7.0f, 3.0f});
  Frame();
  // The speed keeps its sign and ignores the 3 on the other axis.
  EXPECT_FLOAT_EQ(view->Speed(), -7.0f);
  EXPECT_TRUE(view->IsMoving());
}

TEST_F(ScrollerViewTest, TheCentredCellFollowsThePositionAndItsActionNeedsARest) {
  Rows rows;
  auto view = Make(1, rows);
  std::vector<int> changes;
  view->CenteredCellChanged().Add(static_cast<const engine::Object*>(nullptr), [&](Ref<ScrollerCell> cell) { changes.push_back(cell->Index()); });
  view->JumpToIndex(3, 0.0f);
  Frame();
  EXPECT_EQ(view->CenteredIndex(), 3);
  view->JumpToIndex(4, 0.3f);
  EXPECT_TRUE(view->IsMoving());
  // At 60 frames a second a move of 0.3 s takes about 18 frames, so 30 are enough to finish it.
  Frames(30);
  EXPECT_EQ(view->CenteredIndex(), 4);
  EXPECT_EQ(changes.back(), 4);
  rows.heard.clear();
  engine::BaseEventData select;
  view->GetVisibleCell(4)->OnSelect(select);
  view->GetVisibleCell(5)->OnSelect(select);  // not the centred one
  EXPECT_EQ(rows.heard, (std::vector<std::string>{"centred 4"}));
  // A sixteenth of a cell is 6.25. At 20 off, cell 4 is still the nearest but no longer at rest,
  // so selecting it is not reported.
  view->SetPosition(view->Position() + 20.0f);  // off by more than a sixteenth
  view->GetVisibleCell(4)->OnSelect(select);
  EXPECT_EQ(rows.heard.size(), 1u);
}

TEST_F(ScrollerViewTest, CellsOfTheWrongTypeOrWithoutAPrefabAreRefused) {
  Rows rows;
  auto view = Make(0, rows);
  // Cleared so that the error counts below start from zero.
  log().Clear();
  EXPECT_FALSE(view->GetCell<ScrollerViewOtherCell>(0));
  EXPECT_EQ(Errors(), 1);
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "OtherCell"));
  view->SetCellPrefab(nullptr);
  // Cells made earlier could still serve the request, so they are destroyed as well as the prefab
  // being removed.
  view->DestroyAllCells();
  EXPECT_FALSE(view->GetCell<RowCell>(0));
  EXPECT_EQ(Errors(), 2);
}

TEST_F(ScrollerViewTest, ThePoolHandsCellsOutFirstInFirstOut) {
  auto a = engine::GameObject::Create("a")->AddComponent<RowCell>();
  auto b = engine::GameObject::Create("b")->AddComponent<RowCell>();
  CellViewPool pool;
  pool.Return(a);
  pool.Return(b);
  EXPECT_FALSE(a->gameObject()->activeSelf());
  // Get returns the base cell type, so the row is wrapped in the same type for the comparison.
  // Returning a cell switches its object off and getting it switches it on again.
  EXPECT_EQ(pool.Get(), Ref<ScrollerCell>(a.get()));
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_EQ(pool.Get(), Ref<ScrollerCell>(b.get()));
  // An empty pool gives a null reference and creates nothing.
  EXPECT_FALSE(pool.Get());
}

}  // namespace
}  // namespace riposte
