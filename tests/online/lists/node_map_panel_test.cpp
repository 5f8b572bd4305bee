// A map view: default selection, opening and closing nodes, a marker replaced when its node's
// look changes, the stick's neighbour search (collider cast first, then by angle without
// wrapping around 360 degrees) and the nodes that get no marker.
#include "online/lists/node_map_panel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/prefabs.h"
#include "profile/progress_record.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

struct NodeSpec {
  const char* type;
  const char* id;
  float x, y;
  bool open;
};

class NodeMapPanelTest : public engine::testing::EngineTest {
 protected:
  void Build(const std::vector<NodeSpec>& nodes) {
    map_ = std::make_shared<EntryGroup>("north", "north_title", 0, EntryGroup::kOpen, 0, 0, 0);
    for (const auto& wanted : nodes) {
      auto node = std::make_shared<MapNode>(wanted.type, wanted.id, std::string("icon_") + wanted.id, "", "", 0, 0, wanted.x,
                                            wanted.y, std::string("title_") + wanted.id, "", "", "", "", "");
      node->SetGroup(map_.get(), map_->Name);
      node->SetUnlocked(wanted.open);
      map_->Entries.push_back(node);
    }
    auto object = engine::GameObject::CreateWith<engine::RectTransform>("Map");
    panel_ = object->AddComponent<NodeMapPanel>();
    panel_->markerPrefab = MapMarker::Prefab();
    panel_->SetMap(map_);
    panel_->SelectionChanged.Add(
        engine::Delegate<void(MapNodePtr)>(this, [this](MapNodePtr n) { events_.push_back(n ? n->GetId() : "-"); }));
  }
  MapNodePtr Node(const std::string& id) const { return map_->FindEntry(id); }
  // Gives the node a saved state with the two flags.
  void SetSaved(const std::string& id, bool alternate, bool hidden) {
    auto state = std::make_shared<EntryState>(saved_.append_child(EntryState::kElement));
    state->SetLocked(alternate);
    state->SetMarked(hidden);
    Node(id)->SetProgress(state);
  }
  std::vector<std::string> MarkerIds() const {
    std::vector<std::string> ids;
    for (const auto& m : panel_->Markers()) ids.push_back(m ? m->Node()->GetId() : "-");
    return ids;
  }

  pugi::xml_document saved_;
  EntryGroupPtr map_;
  engine::Ref<NodeMapPanel> panel_;
  std::vector<std::string> events_;
};

TEST_F(NodeMapPanelTest, MarkersSkipTypeSixteenAndSitAtTwiceTheNodePosition) {
  Build({{"tower", "a", 10, 20, true}, {"tournament", "t", 0, 0, true}, {"bonus", "b", -30, 5, false}});
  EXPECT_EQ(MarkerIds(), (std::vector<std::string>{"a", "b"}));
  const auto first = panel_->Markers()[0];
  EXPECT_EQ(first->gameObject()->name(), "a");
  EXPECT_EQ(first->Key(), "north|a");
  EXPECT_FLOAT_EQ(first->transform()->localPosition().x, 20.0f);
  EXPECT_FLOAT_EQ(first->transform()->localPosition().y, 40.0f);
  EXPECT_EQ(first->gameObject()->layer(), MapMarker::kLayer);
  // Only open nodes show their marker.
  EXPECT_TRUE(first->gameObject()->activeSelf());
  EXPECT_FALSE(panel_->Markers()[1]->gameObject()->activeSelf());
  // The index of a later node skips the unmarked one: opening b by id reaches b's marker.
  panel_->SetNodeOpenById("b", true, false, true);
  EXPECT_TRUE(panel_->Markers()[1]->gameObject()->activeSelf());
  EXPECT_EQ(panel_->Selected(), Node("b"));
  EXPECT_EQ(panel_->MarkerOf(Node("t")), nullptr);
  // A node without a marker has no nearest open node.
  EXPECT_EQ(panel_->NearestOpenNode(Node("t")), nullptr);
}

TEST_F(NodeMapPanelTest, SelectionFallsBackToTheFirstOpenThenTheFirstNode) {
  Build({{"tower", "a", 0, 0, false}, {"bonus", "b", 100, 0, false}, {"arena", "c", 200, 0, false}});
  panel_->NotifySelection();
  EXPECT_EQ(events_, (std::vector<std::string>{"a"}));

  // Opening with notify selects the opened node; closing the selected one moves to the first
  // open node and raises the event once.
  panel_->SetNodeOpen(Node("c"), 2, true, false, true);
  panel_->SetNodeOpen(Node("b"), 1, true, true, true);
  EXPECT_EQ(events_.back(), "b");
  EXPECT_FALSE(panel_->Markers()[1]->button->interactable());  // selected look
  events_.clear();
  panel_->SetNodeOpen(Node("b"), 1, false, true, true);
  EXPECT_EQ(events_, (std::vector<std::string>{"c"}));
  EXPECT_FALSE(panel_->Markers()[1]->gameObject()->activeSelf());
  // An index beyond the markers changes nothing.
  panel_->SetNodeOpen(Node("a"), 3, true, true, true);
  EXPECT_FALSE(Node("a")->IsUnlocked());
}

TEST_F(NodeMapPanelTest, OpeningFadesInUnlessInstant) {
  Build({{"tower", "a", 0, 0, false}});
  panel_->SetNodeOpen(Node("a"), 0, true, false, false);
  const auto marker = panel_->Markers()[0];
  EXPECT_TRUE(marker->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(marker->Alpha(), 0.0f);
  Frames(40);
  EXPECT_FLOAT_EQ(marker->Alpha(), 1.0f);
}

TEST_F(NodeMapPanelTest, ANewLookReplacesTheMarkerAtItsIndex) {
  Build({{"tower", "a", 0, 0, true}, {"bonus", "b", 100, 0, false}, {"arena", "c", 200, 0, false}});
  const auto old = panel_->Markers()[1];
  EXPECT_EQ(old->CurrentImage(), Node("b")->GetIconPath1());
  SetSaved("b", true, false);
  panel_->SetNodeOpen(Node("b"), 1, true, false, true);
  const auto replaced = panel_->Markers()[1];
  EXPECT_NE(replaced, old);
  EXPECT_TRUE(replaced->AlternateLook());
  EXPECT_EQ(MarkerIds(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_FALSE(old->gameObject()->activeSelf());
  // The next index still reaches the next node's own marker.
  panel_->SetNodeOpen(Node("c"), 2, true, false, true);
  EXPECT_TRUE(panel_->Markers()[2]->gameObject()->activeSelf());
  EXPECT_EQ(panel_->Markers()[2]->Node(), Node("c"));
  // A hidden saved flag keeps an open node's marker out of sight.
  SetSaved("c", false, true);
  panel_->UpdateMarker(Node("c"));
  EXPECT_FALSE(panel_->Markers()[2]->gameObject()->activeSelf());
}

struct DirectionCase {
  float degrees;
  const char* expected;  // "" for no neighbour
};

TEST_F(NodeMapPanelTest, DirectionsFindNeighboursWithoutWrappingAngles) {
  // b lies 5 degrees above the x axis, far enough that the thin cast misses it; c straight up.
  const float far = 500.0f;
  Build({{"tower", "a", 0, 0, true},
         {"bonus", "b", far * std::cos(5.0f / 57.29578f), far * std::sin(5.0f / 57.29578f), true},
         {"arena", "c", 0, 60, true}});
  const DirectionCase cases[] = {
      {10.0f, "b"},   // by angle: 5 degrees off
      {355.0f, ""},   // 355 vs 5: no wrap-around, so nothing
      {90.0f, "c"},   // straight into c's collider
      {200.0f, ""},   // nothing there
  };
  for (const auto& c : cases) {
    panel_->SelectById("a");
    events_.clear();
    const float r = c.degrees / 57.29578f;
    panel_->MoveSelection(std::cos(r), std::sin(r));
    if (*c.expected == '\0') {
      EXPECT_TRUE(events_.empty()) << c.degrees;
      EXPECT_EQ(panel_->Selected(), Node("a")) << c.degrees;
    } else {
      EXPECT_EQ(events_, (std::vector<std::string>{c.expected})) << c.degrees;
    }
  }
  // From a closed selection a direction takes the default.
  panel_->SetSelected(nullptr);
  events_.clear();
  panel_->MoveSelection(1.0f, 0.0f);
  EXPECT_EQ(events_, (std::vector<std::string>{"a"}));
}

TEST_F(NodeMapPanelTest, NearestOpenNodeIgnoresClosedAndHiddenMarkers) {
  Build({{"tower", "a", 0, 0, true}, {"bonus", "b", 10, 0, false}, {"arena", "c", 20, 0, true},
         {"gauntlet", "d", 30, 0, true}});
  EXPECT_EQ(panel_->NearestOpenNode(Node("a")), Node("a"));  // its own marker takes part
  EXPECT_EQ(panel_->NearestOpenNode(Node("b")), Node("c"));
  SetSaved("c", false, true);
  panel_->RefreshMarkers();
  EXPECT_EQ(panel_->NearestOpenNode(Node("b")), Node("a"));  // d lies farther
}

TEST_F(NodeMapPanelTest, ABlockedSelectionGivesWayToTheNearestOpenNodeAndAnOpenOneStays) {
  Build({{"tower", "a", 0, 0, true}, {"arena", "b", 10, 0, true}, {"gauntlet", "c", 40, 0, true}});
  struct Case {
    const char* what;
    const char* selected;
    bool closeIt;
    bool hideIt;
    const char* after;
    bool announced;
  };
  const Case cases[] = {
      {"an open selection", "b", false, false, "b", false},
      {"closed since", "b", true, false, "a", true},
      {"hidden since", "c", false, true, "b", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& node : map_->Entries) node->SetUnlocked(true);
    for (const char* id : {"a", "b", "c"}) SetSaved(id, false, false);
    panel_->SetSelected(Node(c.selected));
    if (c.closeIt) Node(c.selected)->SetUnlocked(false);
    if (c.hideIt) SetSaved(c.selected, false, true);
    panel_->RefreshMarkers();
    events_.clear();
    panel_->ReplaceBlockedSelection();
    EXPECT_EQ(panel_->Selected(), Node(c.after));
    EXPECT_EQ(events_, c.announced ? std::vector<std::string>{c.after} : std::vector<std::string>{});
  }
}

TEST_F(NodeMapPanelTest, MapNamesCompareOrdinally) {
  Build({});
  auto other = engine::GameObject::CreateWith<engine::RectTransform>("Other")->AddComponent<NodeMapPanel>();
  other->SetMap(std::make_shared<EntryGroup>("North", "", 0, EntryGroup::kOpen, 0, 0, 0));
  EXPECT_GT(NodeMapPanel::CompareByMapName(panel_.get(), other.get()), 0);  // 'n' after 'N'
  EXPECT_LT(NodeMapPanel::CompareByMapName(nullptr, other.get()), 0);
  EXPECT_EQ(NodeMapPanel::CompareByMapName(panel_.get(), panel_.get()), 0);
}

}  // namespace
}  // namespace riposte
