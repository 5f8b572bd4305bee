// Screen 4 as built for the runner: the hub over the sliding list of maps, its row and the
// switch, the menu buttons and two currencies, against a golden tree and a golden picture.
#include "online/list_screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "content/config/tier_values.h"
#include "content/items/currency_entry.h"
#include "online/lists/list_names.h"
#include "online/lists/list_screen_builder.h"
#include "online/lists/list_screen_controller.h"
#include "online/online_session.h"
#include "platform/engine/application.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/game_object.h"
#include "platform/engine/hierarchy_dump.h"
#include "platform/engine/number_format.h"
#include "profile/game_data.h"
#include "profile/map_node.h"
#include "screens/hub/hub_builder.h"
#include "tests/online/lists/map_fixture.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/golden_picture.h"
#include "tests/support/source_files.h"
#include "tests/support/template_source_fake.h"
#include "ui/templates/template_context.h"
#include "ui/text/localization.h"
#include "ui/ui_hosts.h"
#include "ui/widgets/menu_button_records.h"
#include "ui/widgets/named_item_view.h"

namespace riposte {
namespace {

using testing::MakeMap;

class ListScreenTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Application::set_isPlaying(true);
    Localization::Init();
    PresentationTuning::Reset();
    // The nodes' type codes come from the game data's type table, which an earlier test in the
    // same process may have left otherwise.
    MapNodeHost::Install(nullptr);
    GameData::Instance().FillTypeNames();
    PresentationTuning::GetGroup1() = {128, 5, 45, {"camp"}};
    CurrencyDefinition::Table() = {{"crystals", "ui/hub/gems_icon", "crystals"}, {"medals", "ui/hub/coins_icon", "medals"}};
    PlayerState::SetCurrency("medals", 12);
    PlayerState::SetCurrency("crystals", 340);
    // The shipped menu buttons, the gift's countdown an hour and two minutes away.
    MenuButtonRecords::LoadText(testing::ReadSourceFile("assets/data/menu_buttons.xml"));
    source_ = std::make_shared<testing::FakeTemplateSource>();
    source_->clock = 1000;
    source_->namedValues["tutorial_gift"] = "4725";
    UiHosts::Modify([&](UiHosts& hosts) { hosts.templateGame = source_; });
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
    UiHosts::Modify([&](UiHosts& hosts) { hosts.templateGame = nullptr; });
    PlayerState::ClearCurrencies();
    CurrencyDefinition::Table().clear();
    PresentationTuning::Reset();
    EngineTest::TearDown();
  }
  engine::Ref<ListScreen> screen_;
  std::shared_ptr<testing::FakeTemplateSource> source_;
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

// Scripts hear a menu button's click as the entry trigger with the button's name.
class RecordingHubSource : public HubSource {
 public:
  std::vector<std::string> heard;
  void SetScriptEntryName(std::string_view name) override { name_ = std::string(name); }
  bool FireTrigger(int32_t kind) override {
    heard.push_back(engine::FormatInt(kind) + ":" + name_);
    return false;
  }

 private:
  std::string name_;
};

TEST_F(ListScreenTest, TheMenuShowsTheMapListsButtonsAndAClickFiresTheirEntryTrigger) {
  auto menu = screen_->menu;
  ASSERT_TRUE(menu);
  ASSERT_EQ(menu->Views().size(), 3u);
  const auto& gift = menu->Views()[0];
  const auto& banner = menu->Views()[1];
  const auto& scroll = menu->Views()[2];
  EXPECT_TRUE(gift->gameObject()->activeInHierarchy());
  EXPECT_TRUE(gift->badge->gameObject()->activeSelf());
  EXPECT_EQ(gift->badge->GetText(), "1h 2m");
  EXPECT_TRUE(banner->gameObject()->activeInHierarchy());
  EXPECT_TRUE(banner->animator->gameObject()->activeSelf());
  EXPECT_FALSE(scroll->gameObject()->activeInHierarchy());  // the raid list's button

  auto source = std::make_shared<RecordingHubSource>();
  UiHosts::Modify([&](UiHosts& hosts) { hosts.hubEntries = source; });
  gift->onClick().Invoke();
  banner->onClick().Invoke();
  EXPECT_EQ(source->heard, (std::vector<std::string>{"25:gift_chest", "25:arena_banner"}));
  HubEntryRegistry::ResetForTests();

  // Shown again, the screen's buttons are made again, not added to.
  screen_->ShowMenu();
  Frames(1);
  EXPECT_EQ(menu->transform()->childCount(), 3);
  EXPECT_EQ(menu->Views().size(), 3u);
}

}  // namespace
}  // namespace riposte
