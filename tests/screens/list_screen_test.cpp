// Screen 4 as built for the runner: the hub over the sliding list of maps, its row and the
// switch and two currencies, against a golden tree and a golden picture.
#include "online/list_screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "content/config/tier_values.h"
#include "content/items/currency_entry.h"
#include "online/online_session.h"
#include "online/lists/list_names.h"
#include "online/lists/list_screen_builder.h"
#include "online/lists/list_screen_controller.h"
#include "platform/engine/application.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/game_object.h"
#include "platform/engine/hierarchy_dump.h"
#include "profile/game_data.h"
#include "profile/map_node.h"
#include "screens/hub/hub_builder.h"
#include "tests/online/lists/map_fixture.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/golden_picture.h"
#include "tests/support/source_files.h"
#include "ui/text/localization.h"

namespace riposte {
namespace {

using testing::MakeMap;

class ListScreenTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Application::set_isPlaying(true);
    Localization::ResetForTests();
    Localization::Init();
    PresentationTuning::Reset();
    // The nodes' type codes come from the game data's type table, which an earlier test in the
    // same process may have left otherwise.
    MapNodeHost::Install(nullptr);
    GameData::Instance().FillTypeNames();
    PresentationTuning::GetGroup1() = {128, 5, 45, {"camp"}};
    CurrencyDefinition::Table() = {{"crystals", "ui/hub/gems_icon", "crystals"}, {"medals", "ui/hub/coins_icon", "medals"}};
    PlayerState::ApplyCurrency("medals", 12);
    PlayerState::ApplyCurrency("crystals", 340);
    HubBuilder::BuildCanvas();
    screen_ = ListScreenBuilder::Build();
    Frames(3);  // the screen shows itself (no maps in the game data here)
    auto controller = screen_->controller;
    controller->listPanel->AddMaps(
        {MakeMap("north", {{"tower", "camp", true, 2, -170, 30}, {"bonus", "cache", false, 2, -40, 50},
                           {"gauntlet", "keep", true, 3, 170, -30}, {"tournament", "cup", true, 2, 0, 0}}),
         MakeMap("south", {{"gauntlet", "gate", true, 3, -120, 0}})});
    controller->RebuildRow();
    controller->SnapOpen();
    controller->ScrollTo(0, 0.0f);
    controller->SelectRow(0, "north_title");
    controller->ViewAt(0)->SelectById("keep");
    controller->ViewAt(0)->RefreshMarkers();
    Frames(2);
  }
  void TearDown() override {
    PlayerState::ClearCurrencies();
    CurrencyDefinition::Table().clear();
    PresentationTuning::Reset();
    Localization::ResetForTests();
    EngineTest::TearDown();
  }
  engine::Ref<ListScreen> screen_;
};

TEST_F(ListScreenTest, ReadsAsItsGoldenTree) {
  auto canvas = engine::GameObject::Find(list_names::kCanvas);
  ASSERT_TRUE(canvas);
  const std::string dump = engine::HierarchyDump::DescribeTree(*canvas);
  const std::filesystem::path golden = testing::SourceRoot() / "tests" / "screens" / "golden" / "list_screen_tree.txt";
  if (std::getenv("RIPOSTE_UPDATE_GOLDEN")) {
    ASSERT_TRUE(engine::WriteFileAtomic(golden.string(), dump));
  }
  EXPECT_EQ(dump, testing::ReadSourceFile("tests/screens/golden/list_screen_tree.txt"));
}

TEST_F(ListScreenTest, LooksAsItsGolden) {
  testing::ExpectFrameLooksLikeGolden("tests/screens/golden/list_screen.png");
}

}  // namespace
}  // namespace riposte
