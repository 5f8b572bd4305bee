// The list screen's refresh: a map opened since the screen showed joins the list, each map shows
// once however often it refreshes, and the current map keeps its place.
#include <gtest/gtest.h>

#include "content/config/tier_values.h"
#include "core/sound/sound_facade.h"
#include "online/list_screen.h"
#include "online/lists/list_screen_builder.h"
#include "online/lists/list_screen_controller.h"
#include "online/lists/item_row_view.h"
#include "profile/game_data.h"
#include "tests/online/lists/map_fixture.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

using testing::MakeMap;

class ListScreenRefreshTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    PresentationTuning::Reset();
    // A map whose only node is locked is not listed, so the count is 2 at first and 3 once the
    // node of two is unlocked.
    GameData::GetFirstGroups() = {MakeMap("one", {{"tower", "a"}}), MakeMap("two", {{"tower", "b", false}}),
                                  MakeMap("three", {{"arena", "c"}})};
  }
  void TearDown() override {
    GameData::GetFirstGroups().clear();
    PresentationTuning::Reset();
    EngineTest::TearDown();
  }
};

TEST_F(ListScreenRefreshTest, AMapOpenedSinceJoinsTheListOnceAndTheCurrentMapKeepsItsPlace) {
  engine::Ref<ListScreen> screen = ListScreenBuilder::Build();
  Frames(3);
  engine::Ref<FixedListScreenController> controller = screen->controller;
  ASSERT_TRUE(controller);
  ASSERT_EQ(controller->Count(), 2) << "the closed map is left out";
  // Moves off index 0, so that a refresh falling back to the start of the list would be noticed.
  controller->ScrollTo(1, 0.0f);
  Frames(2);
  ASSERT_EQ(controller->CurrentIndex(), 1);

  GameData::GetFirstGroups()[1]->Entries[0]->SetUnlocked(true);
  screen->RefreshList();
  // The second call must find the new map already listed. A refresh that only appended would end
  // with more than three maps and buttons.
  screen->RefreshList();
  Frames(2);
  EXPECT_EQ(controller->Count(), 3);
  EXPECT_EQ(controller->itemRow->Buttons().size(), 3u);
  EXPECT_EQ(controller->CurrentIndex(), 1);

  GameData::GetFirstGroups().clear();
  // A refresh has to drop maps as well as add them, and must manage with no map left to be the
  // current one.
  screen->RefreshList();
  EXPECT_EQ(controller->Count(), 0);
}

}  // namespace
}  // namespace riposte
