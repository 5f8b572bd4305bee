// The runner reads the content tables the data set ships at start-up, through the readers a
// download goes through: the shop's container then shows its chances in window 40 before it is
// bought, and a damaged table ends the run with one line and exit 1. The hub's News entry shows
// the service settings' two entries in window 16, the one with a picture first, then the one
// whose picture is missing with the loading indicator.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/runner_options.h"
#include "core/services/game_content.h"
#include "data/content_service.h"
#include "data/news_entry.h"
#include "platform/engine/frame_phases.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "profile/game_data.h"
#include "profile/item_queries.h"
#include "profile/player_profile.h"
#include "screens/windows/news_window.h"
#include "screens/windows/shop_item_dialog.h"
#include "tests/app/runner_output.h"
#include "tests/app/runner_walk_fixture.h"
#include "tests/support/golden_picture.h"
#include "tests/support/source_files.h"
#include "ui/windows/window_manager.h"

namespace riposte::app {
namespace {

using testing::ClickOn;

constexpr long long kShippedContentRunnerHubFrame = 400;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ShippedContentRunnerTest : public testing::RunnerWalkTest {
 protected:
  RunnerOptions Options(long long frames) {
    RunnerOptions options;
    options.paced = false;
    options.skip_tutorial = true;
    options.home_dir = (tempDir() / "home").string();
    options.max_frames = frames;
    return options;
  }
};

// A shop link to the large chest opens the shop with it in the purchase panel; its buy button
// shows the chances of the shipped loot record (three groups, an equal share, a fixed entry, the
// perks' column) instead of buying, and its first button buys.
TEST_F(ShippedContentRunnerTest, TheShippedLootRecordReachesTheShopsContainerDialog) {
  StartWalkClock();
  RunnerOptions options = Options(kShippedContentRunnerHubFrame + 110);
  options.pointer_actions = {
      ClickOn("InventoryScreen/InventoryCanvas/SlidePanel/PurchasePanel/Buttons/BuyGems",
              kShippedContentRunnerHubFrame + 40),
      ClickOn("UiRoot/WindowLayer/Windows/ShopItemDialog(Clone)/FirstButton",
              kShippedContentRunnerHubFrame + 85)};
  const std::string picture = (tempDir() / "window_40.png").string();
  options.screenshots.push_back({kShippedContentRunnerHubFrame + 80, picture});
  int groups = -1, lines = -1, secondColumn = -1;
  std::int64_t gemsBefore = -1, gemsAtDialog = -1, gemsAfter = -1;
  bool closed = false;
  std::string shown;
  const auto gems = [] { return GameData::Profile() ? GameData::Profile()->GetGems() : -1; };
  steps_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 1, "content steps", [&] {
    const long long step = engine::Time::frameCount() - kShippedContentRunnerHubFrame;
    if (step == 0) {
      const auto content = GameContent::Service();
      const LootContainerDef* record = content ? content->FindRecord("chest_large") : nullptr;
      groups = record ? static_cast<int>(record->groups.size()) : -1;
      gemsBefore = gems();
      ItemQueries::OpenShop(NewsEntry::kProductTab, "chest_large");
    }
    if (step == 80) {
      auto dialog = engine::RefCast<ShopItemDialog>(WindowManager::Instance().TopWindow());
      lines = dialog ? dialog->LineCount() : -1;
      secondColumn = dialog ? static_cast<int>(dialog->lines.second.size()) : -1;
      if (dialog && !dialog->lines.first.empty())
        shown = LootChances::RowText(dialog->lines.first.front());
      gemsAtDialog = gems();
    }
    if (step == 105) {
      closed = !engine::RefCast<ShopItemDialog>(WindowManager::Instance().TopWindow());
      gemsAfter = gems();
    }
  });
  int code = -1;
  const std::string text = testing::RunWithOutput(options, code);
  EXPECT_EQ(code, 0) << text;
  EXPECT_EQ(groups, 3);
  // Potion (1 and 3 merged), the coins, two weapons of the equal share, the fixed key; two perks.
  EXPECT_EQ(lines, 7);
  EXPECT_EQ(secondColumn, 2);
  EXPECT_EQ(shown, "x1   25 %\nx3   75 %");
  // Nothing is bought until the dialog's first button; then the chest's 15 gems are paid.
  EXPECT_EQ(gemsAtDialog, gemsBefore);
  EXPECT_TRUE(closed);
  EXPECT_EQ(gemsAfter, gemsBefore - 15);
  riposte::testing::ExpectPictureLooksLikeGolden(ReadBytes(picture), "tests/app/golden/shop_container_chances.png");
}

// The data set with one of its required tables damaged: the start-up stops, the run says so in
// one line naming the table and ends with 1.
TEST_F(ShippedContentRunnerTest, ADamagedShippedTableEndsTheRunWithOneLine) {
  const std::filesystem::path assets = tempDir() / "assets";
  std::filesystem::copy(riposte::testing::SourceRoot() / "assets", assets, std::filesystem::copy_options::recursive);
  {
    std::ofstream out(assets / "data" / "content" / "loot.xml", std::ios::binary | std::ios::trunc);
    out << "<lootContainers><box id=\"chest_small\"";
  }
  StartWalkClock();
  RunnerOptions options = Options(300);
  options.assets_dir = assets.string();
  int code = -1;
  const std::string text = testing::RunWithOutput(options, code);
  EXPECT_EQ(code, 1) << text;
  std::size_t errors = 0;
  for (std::size_t at = text.find("error: "); at != std::string::npos; at = text.find("error: ", at + 1)) ++errors;
  EXPECT_EQ(errors, 1u) << text;
  EXPECT_NE(text.find("error: the start-up failed: The content tables in "), std::string::npos) << text;
  EXPECT_NE(text.find("'loot.xml'"), std::string::npos) << text;
}

// The hub's pull-down menu: News opens window 16 with the first entry and its picture from the
// data set; its button shows the second entry, whose picture is not there: the indicator turns.
TEST_F(ShippedContentRunnerTest, TheHubsNewsShowsBothEntriesInTurn) {
  StartWalkClock();
  RunnerOptions options = Options(kShippedContentRunnerHubFrame + 150);
  options.pointer_actions = {
      ClickOn("HubCanvas/Hub/PullDown/MenuHandle", kShippedContentRunnerHubFrame),
      ClickOn("HubCanvas/Hub/PullDown/Content/Entry1", kShippedContentRunnerHubFrame + 30),
      ClickOn("UiRoot/WindowLayer/Windows/NewsWindow(Clone)/FirstButton",
              kShippedContentRunnerHubFrame + 90)};
  const std::string picture = (tempDir() / "news.png").string();
  options.screenshots.push_back({kShippedContentRunnerHubFrame + 80, picture});
  bool firstPicture = false, firstLoading = true, secondLoading = false;
  std::string secondPicture;
  std::string firstTitle, secondTitle;
  steps_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 1, "news steps", [&] {
    const long long step = engine::Time::frameCount() - kShippedContentRunnerHubFrame;
    auto news = engine::RefCast<NewsWindow>(WindowManager::Instance().TopWindow());
    if (step == 80 && news) {
      firstTitle = news->title;
      firstPicture = news->picture && news->picture->sprite();
      firstLoading = news->loadingOn;
    }
    if (step == 130 && news) {
      secondTitle = news->title;
      secondPicture = news->picturePath;
      secondLoading = news->loadingOn;
    }
  });
  int code = -1;
  const std::string text = testing::RunWithOutput(options, code);
  EXPECT_EQ(code, 0) << text;
  EXPECT_EQ(firstTitle, "Welcome to the tournament");
  EXPECT_TRUE(firstPicture);
  EXPECT_FALSE(firstLoading);
  EXPECT_EQ(secondTitle, "news_sale_title");
  EXPECT_EQ(secondPicture, "blade_sale.png");
  EXPECT_TRUE(secondLoading);
  riposte::testing::ExpectPictureLooksLikeGolden(ReadBytes(picture), "tests/app/golden/hub_news.png");
}

}  // namespace
}  // namespace riposte::app
