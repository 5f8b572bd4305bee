// The reward-track tab over a real scroller: where it stands for a level, how controller moves
// keep the column, the track segment's ends, and rows refreshed or focused by id.
#include "screens/collection/reward_track_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "screens/collection/collection_screen.h"
#include "tests/platform/ui/ui_fixture.h"

namespace riposte {
namespace {

constexpr const char* kRewardTrackListRowPrefab = "test/track_row";

// Makes an entry with an amount of 1 and kind 0, so tests vary just the id, the level and the
// state.
ChoiceSlotPtr RewardTrackListEntry(const std::string& id, int level,
                                   int state = ChoiceSlot::kOpen) {
  auto definition = std::make_shared<ItemDefinition>();
  definition->id = id;
  definition->amount = 1;
  return std::make_shared<ChoiceSlot>(definition, level, state, 0);
}

// Entries "a" and "b" share row 0, and the target is the row's first entry, so level 1 gives "a".
// Level 9 still stops at "c" in row 1: the hidden "d" ends the search, and the open "e" behind it
// is not reached. Level 0 reaches nothing and gives -1 with no target.
TEST(RewardTrackRowsTest, TheLevelPicksTheLastReachedRow) {
  const std::vector<ChoiceSlotPtr> entries = {
      RewardTrackListEntry("a", 1), RewardTrackListEntry("b", 1), RewardTrackListEntry("c", 2),
      RewardTrackListEntry("d", 3, ChoiceSlot::kHidden), RewardTrackListEntry("e", 4)};
  struct Case {
    int level;
    int row;
    const char* target;  // null: none
  };
  const Case cases[] = {{0, -1, nullptr}, {1, 0, "a"}, {2, 1, "c"}, {9, 1, "c"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    ChoiceSlotPtr target;
    EXPECT_EQ(RewardTrackList::RowForLevel(entries, c.level, target), c.row);
    // A missing target is turned into "none" on both sides, since a null character pointer cannot
    // be compared with a string.
    EXPECT_EQ(target ? target->GetItemId() : std::string("none"), c.target ? c.target : "none");
  }
}

// Fixture with a live list of four rows and the collection screen that holds the selection. The
// list is never handed the screen, yet the tests read the list's selection from it through
// Selected.
class RewardTrackListTest : public engine::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    engine::Prefabs::Register(kRewardTrackListRowPrefab, "Row", [](engine::GameObject& root) {
      root.AddComponent<engine::RectTransform>()->set_sizeDelta({400.0f, 150.0f});
      auto row = root.AddComponent<PairRowView>();
      // Walks over the addresses of the two members, so that both view references are assigned in
      // the row itself and not in copies.
      for (auto* view : {&row->firstView, &row->secondView}) {
        auto object = engine::GameObject::CreateWith<engine::RectTransform>("View", root.transform());
        *view = object->AddComponent<RewardTrackView>();
        (*view)->image = object->AddComponent<ResolutionImage>();
      }
      row->segment = engine::GameObject::Create("Segment", root.transform())->AddComponent<TrackSegment>();
      row->segment->above = engine::GameObject::Create("Above", row->segment->transform());
      row->segment->below = engine::GameObject::Create("Below", row->segment->transform());
      row->segment->branch = engine::GameObject::Create("Branch", row->segment->transform());
    });
    screen_ = engine::GameObject::Create("CollectionScreen")->AddComponent<CollectionScreen>();
    screen_->activeListHolder = screen_->gameObject()->AddComponent<ActiveListHolder>();
    // Rows: two entries, two entries, one entry, two entries.
    const int sizes[] = {2, 2, 1, 2};
    // Ids name their place: "r1e1" is the second entry of row 1. The groups have levels 0 to 3,
    // while the entries themselves are all of level 0.
    for (int i = 0; i < 4; ++i) {
      ChoiceGroup group;
      group.level = i;
      for (int k = 0; k < sizes[i]; ++k)
        group.slots.push_back(
            RewardTrackListEntry("r" + std::to_string(i) + "e" + std::to_string(k), 0));
      rows_.push_back(group);
    }
    auto rect = MakeRect("Track", canvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {400.0f, 600.0f});
    list_ = rect->gameObject()->AddComponent<RewardTrackList>();
    list_->scroller = rect->gameObject()->AddComponent<ScrollerView>();
    list_->cellPrefab = engine::Resources::Load<engine::GameObject>(kRewardTrackListRowPrefab);
    // The list gets a pointer to the fixture's own vector, so rows_ must stay alive as long as the
    // list uses it. A test can edit rows_ and see the change after RefreshCell.
    list_->UseRows(&rows_);
    list_->Init();
    list_->gameObject()->SetActive(true);
    // The frame lets the scroller lay out its cells before a test asks for them. Four rows of 150
    // fill the height of 600, so the tests can look up row 3 without scrolling.
    Frame();
  }
  void TearDown() override {
    if (screen_) engine::Object::DestroyImmediate(screen_->gameObject());
    UiTest::TearDown();
  }
  engine::Ref<PairRowView> Row(int index) {
    return engine::RefCast<PairRowView>(list_->scroller->GetVisibleCell(index));
  }
  // Gives "none" when nothing is selected, when the selected cell is not a track view, or when it
  // has no entry.
  std::string Selected() {
    auto view = engine::RefCast<RewardTrackView>(screen_->SelectedCell());
    return view && view->Entry() ? view->Entry()->GetItemId() : std::string("none");
  }

  std::vector<ChoiceGroup> rows_;
  engine::Ref<RewardTrackList> list_;
  engine::Ref<CollectionScreen> screen_;
};

// The track has no piece above the first row and none below the last. The branch piece follows the
// second entry, so the one-entry row 2 has none, and its view reports slot 1 instead of 2.
TEST_F(RewardTrackListTest, RowsShowTheirEntriesSlotsAndTrackEnds) {
  struct Case {
    int row;
    bool second;
    int32_t firstSlot;
    bool above;
    bool below;
  };
  const Case cases[] = {{0, true, 2, false, true}, {2, false, 1, true, true}, {3, true, 2, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    auto row = Row(c.row);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->SecondShown(), c.second);
    EXPECT_EQ(row->firstView->Slot(), c.firstSlot);
    EXPECT_EQ(row->segment->above->activeSelf(), c.above);
    EXPECT_EQ(row->segment->below->activeSelf(), c.below);
    EXPECT_EQ(row->segment->branch->activeSelf(), c.second);
    EXPECT_EQ(row->firstView->Owner().get(), row.get());
  }
}

// The column survives a row that lacks it: from "r1e1" down to "r2e0", the next step lands on
// "r3e1" again. Moving down from the last row is refused.
TEST_F(RewardTrackListTest, UpAndDownKeepTheColumn) {
  // With nothing selected and no column known, the second-entry edge is not blocked.
  EXPECT_FALSE(list_->IsBlockedSideways(3));
  Row(0)->secondView->Activate();
  ASSERT_EQ(Selected(), "r0e1");
  EXPECT_EQ(list_->CurrentSlotKind(), RewardTrackView::kSecond);
  EXPECT_TRUE(list_->IsBlockedSideways(3));
  EXPECT_FALSE(list_->IsBlockedSideways(2));
  EXPECT_TRUE(list_->SelectDown());
  EXPECT_EQ(Selected(), "r1e1");
  EXPECT_TRUE(list_->SelectDown());  // a one-entry row: its only entry
  EXPECT_EQ(Selected(), "r2e0");
  EXPECT_TRUE(list_->SelectDown());
  EXPECT_EQ(Selected(), "r3e1");
  EXPECT_FALSE(list_->SelectDown());
  // This changes the remembered column as well as the selection. Going up afterwards passes "r2e0"
  // and ends on "r1e0", where the old column would have given "r1e1".
  EXPECT_TRUE(list_->SelectFirstEntry());
  EXPECT_EQ(Selected(), "r3e0");
  EXPECT_TRUE(list_->SelectUp());
  EXPECT_EQ(Selected(), "r2e0");
  EXPECT_TRUE(list_->SelectUp());
  EXPECT_EQ(Selected(), "r1e0");
}

TEST_F(RewardTrackListTest, FocusByIdAndRefreshOnlyWhatExists) {
  const float at = list_->scroller->Position();
  EXPECT_FALSE(list_->FocusByItemId("missing", 0.0f));
  // A frame runs before the position is compared, so a scroll started by the failed search would
  // show.
  Frame();
  EXPECT_FLOAT_EQ(list_->scroller->Position(), at);
  EXPECT_TRUE(list_->FocusByItemId("r1e1", 0.0f));
  EXPECT_EQ(Selected(), "r1e1");
  EXPECT_EQ(list_->IndexOfEntry(rows_[3].slots[0].get()), 3);
  EXPECT_EQ(list_->CellForEntry(rows_[1].slots[1].get()).get(), Row(1).get());
  log().Clear();
  // Row 40 is beyond the four rows; the call must report exactly one error and do nothing worse.
  list_->RefreshCell(40);
  EXPECT_EQ(log().Count(engine::LogType::Error), 1);
  // A row rebound after its entries changed shows them.
  rows_[1].slots.pop_back();
  // With "r1e1" removed, row 1 has one entry left, so its first view also changes its slot to the
  // single kind.
  list_->RefreshCell(1);
  EXPECT_FALSE(Row(1)->SecondShown());
  EXPECT_EQ(Row(1)->firstView->Slot(), RewardTrackView::kSingle);
}

}  // namespace
}  // namespace riposte
