// The snapping list of map views: which maps are listed, look-ups by name and index, the
// current view as the list scrolls, and the single-map mode that never drags.
#include "online/lists/snap_list_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/lists/list_prefabs.h"
#include "platform/engine/game_object.h"
#include "tests/online/lists/map_fixture.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

using testing::MakeMap;

class SnapListPanelTest : public engine::testing::EngineTest {
 protected:
  engine::Ref<SnapListPanel> Make(bool single) {
    auto object = engine::GameObject::CreateWith<engine::RectTransform>("List");
    object->GetComponent<engine::RectTransform>()->set_sizeDelta({1000.0f, 420.0f});
    object->AddComponent<SnappingListScroller>();
    auto panel = object->AddComponent<SnapListPanel>();
    panel->contentPrefab = ListPrefabs::ListContent();
    panel->viewPrefab = ListPrefabs::MapView();
    panel->Init(single);
    panel->CurrentChanged.Add(engine::Delegate<void(engine::Ref<NodeMapPanel>)>(
        this, [this](engine::Ref<NodeMapPanel> v) { current_.push_back(v ? v->MapName() : "-"); }));
    panel->NodeSelected.Add(
        engine::Delegate<void(MapNodePtr)>(this, [this](MapNodePtr n) { nodes_.push_back(n ? n->GetId() : "-"); }));
    return panel;
  }

  std::vector<std::string> current_;
  std::vector<std::string> nodes_;
};

TEST_F(SnapListPanelTest, ListsOnlyMapsWithAnOpenNode) {
  auto panel = Make(false);
  panel->AddMaps({
      MakeMap("east", {{"tower", "a", false}, {"bonus", "b", false}, {"arena", "c", false}, {"tower", "d", false},
                       {"bonus", "e", false}}),
      MakeMap("west", {{"tower", "a", false}, {"bonus", "b", true}}),
      MakeMap("locked", {{"tower", "a"}}, 0, EntryGroup::kLocked),
      MakeMap("west", {{"arena", "z"}}),
  });
  ASSERT_EQ(panel->Views().size(), 2u);
  EXPECT_EQ(panel->IndexOfMapName("west"), 0);  // shared name: the first
  EXPECT_EQ(panel->IndexOfMapName("east"), -1);
  EXPECT_EQ(panel->ViewAt(2), nullptr);
  EXPECT_EQ(panel->ViewAt(1)->MapName(), "west");
  // Each view starts on its default node.
  EXPECT_EQ(panel->ViewAt(0)->Selected()->GetId(), "b");
  EXPECT_TRUE(panel->ContainsNode(panel->ViewAt(1)->Map()->Entries[0]));
  EXPECT_FALSE(panel->ContainsNode(nullptr));
}

TEST_F(SnapListPanelTest, ScrollingMovesTheCurrentViewAndReportsIt) {
  auto panel = Make(false);
  panel->AddMaps({MakeMap("one", {{"tower", "a"}}), MakeMap("two", {{"tower", "a"}}), MakeMap("three", {{"tower", "a"}})});
  EXPECT_EQ(panel->CurrentIndex(), 0);
  // The list moves along the scrolled axis only: nothing while scrolling is off.
  panel->ScrollTo(2, 0.0f);
  EXPECT_EQ(panel->CurrentIndex(), 0);
  panel->SetScrollEnabled(true);
  current_.clear();
  panel->ScrollTo(2, 0.0f);
  EXPECT_EQ(panel->CurrentIndex(), 2);
  EXPECT_EQ(current_, (std::vector<std::string>{"three"}));
  // A timed scroll glides there.
  panel->ScrollTo(1, 0.5f);
  Frames(40);
  EXPECT_EQ(panel->CurrentIndex(), 1);
  EXPECT_EQ(panel->CurrentView()->MapName(), "two");
  // Beyond the count: ignored.
  panel->ScrollTo(3, 0.0f);
  EXPECT_EQ(panel->CurrentIndex(), 1);
  // A node picked on a view comes out of the list.
  panel->CurrentView()->SelectAndNotify(panel->CurrentView()->Map()->Entries[0]);
  EXPECT_EQ(nodes_, (std::vector<std::string>{"a"}));
}

TEST_F(SnapListPanelTest, SingleMapModeNeverDrags) {
  auto panel = Make(true);
  panel->SetSingleMap(MakeMap("solo", {{"tower", "a"}}));
  panel->SetScrollEnabled(true);
  EXPECT_FALSE(panel->Scroller()->DragEnabled());
  EXPECT_FALSE(panel->Scroller()->horizontal());
  EXPECT_FALSE(panel->Scroller()->enabled());
  ASSERT_EQ(panel->Views().size(), 1u);
  // A second single map is a misuse, logged, and still added.
  panel->SetSingleMap(MakeMap("again", {{"tower", "a"}}));
  EXPECT_EQ(panel->SingleMap()->Name, "again");
  panel->ClearViews();
  Frame();
  EXPECT_TRUE(panel->Views().empty());
  EXPECT_EQ(panel->SingleMap(), nullptr);

  auto many = Make(false);
  many->SetScrollEnabled(true);
  EXPECT_TRUE(many->Scroller()->DragEnabled());
  EXPECT_TRUE(many->Scroller()->horizontal());
}

}  // namespace
}  // namespace riposte
