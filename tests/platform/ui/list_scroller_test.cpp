/*
 * Scrolls a ListScroller through reloads, jumps, inertia, drags and looping snaps, and checks
 * which cells exist and where they sit. The fixture is itself the data source: the scroller asks
 * it for the count, the sizes and a view per row, and it gets that view back from the scroller's
 * own GetCellView. A change to the sizes shows only after ReloadData. The count of prefab builds
 * tells new cells from reused ones.
 */
#include "platform/ui/list_scroller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/hierarchy_dump.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "ui_fixture.h"

namespace engine {
namespace {

class RowCell : public ListScrollerCell {
 public:
  int refreshed = 0;
  void RefreshCellView() override { ++refreshed; }
};

class ListScrollerTest : public testing::UiTest, public IListScrollerDataSource {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The builder captures this to count its runs, so a reused cell leaves the count unchanged.
    Prefabs::Register("test/row", "Row", [this](GameObject& root) {
      ++built_;
      root.AddComponent<RectTransform>();
      root.AddComponent<RowCell>()->cellIdentifier = "row";
    });
    prefab_ = Resources::Load<GameObject>("test/row")->GetComponent<RowCell>();
    ASSERT_TRUE(prefab_);
    // Loading the prefab may itself run the builder; the reset leaves only cells made for the
    // list.
    built_ = 0;
    auto view = MakeRect("List", canvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100});
    scroller_ = view->gameObject()->AddComponent<ListScroller>();
  }

  int GetNumberOfCells(ListScroller&) override { return static_cast<int>(sizes_.size()); }
  float GetCellViewSize(ListScroller&, int dataIndex) override { return sizes_[static_cast<std::size_t>(dataIndex)]; }
  Ref<ListScrollerCell> GetCellView(ListScroller& scroller, int dataIndex, int cellIndex) override {
    asked_.push_back(dataIndex);
    (void)cellIndex;
    // Going through the scroller rather than instantiating the prefab here is what lets it hand
    // back a recycled cell.
    return scroller.GetCellView(prefab_);
  }

  std::vector<int> Shown() const {
    std::vector<int> out;
    for (const auto& c : scroller_->ActiveCellViews()) out.push_back(c->dataIndex);
    return out;
  }

  // Ten rows of 40 make 400 of content; in a view 100 high that leaves 300 to scroll.
  std::vector<float> sizes_ = std::vector<float>(10, 40.0f);
  std::vector<int> asked_;
  int built_ = 0;
  Ref<RowCell> prefab_;
  Ref<ListScroller> scroller_;
};

TEST_F(ListScrollerTest, OnlyCellsInViewExistAndLeavingCellsAreReused) {
  scroller_->set_dataSource(this);
  scroller_->ReloadData();
  // The view covers 0 to 100, and row 2 spans 80 to 120, so it is partly visible and must exist.
  EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(built_, 3);
  EXPECT_EQ(scroller_->ScrollSize(), 300.0f);
  // The third row sits 80 below the top of the view, 40 high and as wide as the view.
  auto third = RefCast<RectTransform>(scroller_->GetCellViewAtDataIndex(2)->transform());
  EXPECT_EQ(third->anchoredPosition().y, -80.0f);
  EXPECT_EQ(third->rect().width, 200.0f);
  EXPECT_EQ(third->rect().height, 40.0f);

  scroller_->SetScrollPosition(150.0f);
  // The view now covers 150 to 250: row 3 ends at 160 and row 6 starts at 240. Four cells are
  // needed and three are reused, so just one more is built.
  EXPECT_EQ(Shown(), (std::vector<int>{3, 4, 5, 6}));
  EXPECT_EQ(built_, 4);  // three came back from the recycle list
  EXPECT_EQ(scroller_->RecycledCellCount(), 0);
  EXPECT_FALSE(scroller_->GetCellViewAtDataIndex(0));
  EXPECT_EQ(scroller_->container()->anchoredPosition().y, 150.0f);

  scroller_->SetScrollPosition(1000.0f);  // clamped to the end
  EXPECT_EQ(scroller_->ScrollPosition(), 300.0f);
  EXPECT_EQ(Shown(), (std::vector<int>{7, 8, 9}));
  // From 300 to 400 only three rows show, which leaves one of the four cells spare.
  EXPECT_EQ(scroller_->RecycledCellCount(), 1);

  scroller_->RefreshActiveCellViews();
  EXPECT_EQ(RefCast<RowCell>(scroller_->ActiveCellViews()[0])->refreshed, 1);
  EXPECT_NE(HierarchyDump::DescribeLoadedScenes().find("cells=10 position=300 velocity=0 visible=7..9"),
            std::string::npos);

  sizes_.assign(2, 30.0f);  // fewer items than fit
  scroller_->ReloadData();
  EXPECT_EQ(Shown(), (std::vector<int>{0, 1}));
  // Two rows of 30 fill 60 of the 100, so the range is zero rather than negative.
  EXPECT_EQ(scroller_->ScrollSize(), 0.0f);
  sizes_.clear();
  scroller_->ReloadData();
  EXPECT_TRUE(Shown().empty());
  // With no cells there is no first index, and -1 stands for that.
  EXPECT_EQ(scroller_->StartCellViewIndex(), -1);
}

TEST_F(ListScrollerTest, JumpsPlaceACellPointAtAViewPoint) {
  // Spacing and padding are set before the reload, which lays the cells out with them.
  scroller_->spacing = 10.0f;
  scroller_->padding = RectOffset(0, 0, 5, 5);
  scroller_->set_dataSource(this);
  scroller_->ReloadData();
  // Cell 5 starts at 5 + 5 x 50 = 255; its middle (spacing counted) to the middle of the view.
  scroller_->JumpToDataIndex(5, 0.5f, 0.5f);
  // This comes to 225: the cell spans 255 to 295, its middle is 275, and half the view is 50.
  EXPECT_FLOAT_EQ(scroller_->ScrollPosition(), 255.0f - 5.0f + 25.0f - 50.0f);
  int done = 0;
  scroller_->JumpToDataIndex(0, 0.0f, 0.0f, false, 0.5f, [&] { ++done; });
  EXPECT_TRUE(scroller_->IsTweening());
  // At 60 frames a second, half a second is 30 frames: 15 must not finish the tween and 31 must,
  // with the callback run once.
  Frames(15);
  EXPECT_EQ(done, 0);
  Frames(16);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(scroller_->IsTweening());
  // Cell 0 begins after the top padding of 5, and no spacing is taken off here.
  EXPECT_EQ(scroller_->ScrollPosition(), 5.0f);
}

TEST_F(ListScrollerTest, InertiaSlowsAndStopsAtTheEdge) {
  scroller_->set_dataSource(this);
  // Setting the data source only schedules a reload, so a frame has to run before there is
  // anything to scroll.
  Frame();  // the pending reload
  scroller_->SetLinearVelocity(100.0f);
  Frame();
  EXPECT_GT(scroller_->ScrollPosition(), 0.0f);
  EXPECT_LT(scroller_->LinearVelocity(), 100.0f);
  scroller_->SetLinearVelocity(50000.0f);
  Frames(5);
  EXPECT_EQ(scroller_->ScrollPosition(), 300.0f);
  // Hitting the end clears the speed, so the list does not keep pushing against its limit.
  EXPECT_EQ(scroller_->LinearVelocity(), 0.0f);
  EXPECT_FALSE(scroller_->IsScrolling());

  // A drag moves by the pointer's travel; letting go keeps its speed.
  PointerEventData data(EventSystem::current().get());
  data.button = PointerEventData::InputButton::Left;
  scroller_->OnBeginDrag(data);
  // Dragging down by 20 moves back towards the start, from 300 to 280, hence the negative speed
  // after release.
  data.delta = {0.0f, -20.0f};
  scroller_->OnDrag(data);
  EXPECT_EQ(scroller_->ScrollPosition(), 280.0f);
  scroller_->OnEndDrag(data);
  EXPECT_LT(scroller_->LinearVelocity(), 0.0f);
}

TEST_F(ListScrollerTest, ALoopingSpinSlowsDownAndSnapsToOneCellOnce) {
  sizes_.assign(5, 420.0f);
  scroller_->loop = true;
  scroller_->snapping = true;
  scroller_->snapTweenTime = 1.5f;
  scroller_->set_dataSource(this);
  scroller_->ReloadData();
  std::vector<std::pair<int, int>> snaps;
  Ref<ListScrollerCell> snapped_view;
  scroller_->scrollerSnapped = [&](ListScroller&, int cell, int data, const Ref<ListScrollerCell>& view) {
    snaps.emplace_back(cell, data);
    snapped_view = view;
  };
  scroller_->SetLinearVelocity(25000.0f);
  // The cap of 480 frames makes a spin that never snaps fail the check below instead of hanging.
  for (int i = 0; i < 60 * 8 && snaps.empty(); ++i) Frame();
  ASSERT_EQ(snaps.size(), 1u);
  const int data = snaps[0].second;
  // Cell indices run on through the looped copies while data indices wrap: cell 7 shows item 2.
  EXPECT_EQ(data, snaps[0].first % 5);
  ASSERT_TRUE(snapped_view);
  EXPECT_EQ(snapped_view->dataIndex, data);
  // The snapped cell's middle is the view's middle, and the position stays in the middle copy.
  const float middle = scroller_->ScrollPosition() + 50.0f;
  EXPECT_NEAR(middle, 420.0f * static_cast<float>(snaps[0].first) + 210.0f, 1e-2f);
  // A copy is 5 x 420 = 2100 long, so the middle one runs from 2100 to 4200. Cell 7, for example,
  // has its middle at 3150 and gives position 3100.
  EXPECT_GE(scroller_->ScrollPosition(), 5 * 420.0f);
  EXPECT_LT(scroller_->ScrollPosition(), 10 * 420.0f);
  EXPECT_FALSE(scroller_->IsScrolling());
  // Coming to rest must not trigger a second snap.
  Frames(60);
  EXPECT_EQ(snaps.size(), 1u);
  EXPECT_LE(built_, 3);  // never more cells than the view needs
}

}  // namespace
}  // namespace engine
