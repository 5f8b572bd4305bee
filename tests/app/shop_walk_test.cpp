// Screen 3 as a player walks it by clicks on the shipped data: the hub shows the fighter in what
// it wears; each tab of the shop lists its products with their prices; a bought spear is listed
// as owned and the header's coins fall by its price; equipped, it stands in the hub fighter's
// hand; the saved profile holds the coins, the record and its equipped flag. Every picture's
// texts are legible.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/runner_options.h"
#include "content/items/shop_catalog.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/frame_phases.h"
#include "platform/engine/time.h"
#include "platform/render/png_codec.h"
#include "platform/render/screen_capture.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "core/screens/screen_manager.h"
#include "tests/app/fresh_process.h"
#include "pugixml.hpp"
#include "screens/hub/hub_fighter_view.h"
#include "profile/inventory.h"
#include "screens/inventory_screen.h"
#include "tests/app/runner_output.h"
#include "tests/app/runner_walk_fixture.h"
#include "tests/app/runner_walk_steps.h"
#include "tests/support/golden_picture.h"
#include "tests/support/source_files.h"
#include "ui/windows/window_manager.h"

namespace riposte::app {
namespace {

using testing::ClickOn;
using engine::render::RgbaImage;

constexpr long long kHubFrame = 400;
// Screen 3 has opened and settled after the shop tab's press.
constexpr long long kShopOpen = kHubFrame + 70;
constexpr const char* kShopRoot = "InventoryScreen/InventoryCanvas/";
// Window 3's confirm and cancel.
constexpr const char* kConfirmButton = "UiRoot/WindowLayer/Windows/PurchaseConfirmWindow(Clone)/FirstButton";
constexpr const char* kCancelButton = "UiRoot/WindowLayer/Windows/PurchaseConfirmWindow(Clone)/SecondButton";

// Pixel boxes of the shown layout (from the top left of a 1280 x 720 picture).
struct ShopWalkBox {
  int x0, y0, x1, y1;
};
// The hub fighter's body and its front hand, where the weapon's picture is.
constexpr ShopWalkBox kFighterBox{540, 170, 740, 470};
constexpr ShopWalkBox kHandBox{716, 176, 812, 272};
// The header's coin count.
constexpr ShopWalkBox kCoinsBox{920, 25, 1000, 70};
// The list's rows: the first row's middle, the step between rows, the price and state columns.
constexpr int kFirstRowY = 263;
constexpr int kRowStep = 68;
constexpr int kPriceX0 = 386, kPriceX1 = 490;
constexpr int kStateX0 = 482, kStateX1 = 578;
// The player's part pictures' main blue.
constexpr std::array<int, 3> kSchemeBlue{58, 112, 214};

template <class Test>
int Count(const RgbaImage& image, const ShopWalkBox& box, Test test) {
  int n = 0;
  for (int y = box.y0; y < box.y1 && y < static_cast<int>(image.height); ++y) {
    for (int x = box.x0; x < box.x1 && x < static_cast<int>(image.width); ++x) {
      if (test(riposte::testing::PixelAt(image, x, y))) ++n;
    }
  }
  return n;
}

bool Near(const std::array<int, 3>& p, const std::array<int, 3>& c) {
  return std::abs(p[0] - c[0]) <= 6 && std::abs(p[1] - c[1]) <= 6 && std::abs(p[2] - c[2]) <= 6;
}
bool Gold(const std::array<int, 3>& p) { return p[0] > 200 && p[1] > 140 && p[2] < 130; }
bool StateGreen(const std::array<int, 3>& p) { return p[1] > 200 && p[1] - p[0] > 25 && p[1] - p[2] > 25; }

ShopWalkBox RowBox(int row, int x0, int x1) {
  const int y = kFirstRowY + kRowStep * row;
  return {x0, y - 12, x1, y + 12};
}

int Differing(const RgbaImage& a, const RgbaImage& b, const ShopWalkBox& box) {
  int n = 0;
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) {
      const auto p = riposte::testing::PixelAt(a, x, y);
      const auto q = riposte::testing::PixelAt(b, x, y);
      if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60) ++n;
    }
  }
  return n;
}

// What a picture taken during the walk holds: the decoded frame and its faint texts.
struct Shot {
  RgbaImage image;
  std::vector<std::string> faint;
};

Shot TakeShot() {
  Shot shot;
  std::string error;
  const std::string bytes = engine::ScreenCapture::EncodeFrame(&error);
  auto image = engine::render::DecodePng(bytes, &error);
  if (image) shot.image = *image;
  for (const auto& t : engine::ScreenCapture::lastTexts()) {
    if (t.pixels > 0 && t.contrast < 4.5) {
      shot.faint.push_back(t.path + " \"" + t.text + "\" " + std::to_string(t.contrast));
    }
  }
  return shot;
}

// The saved profile of the home: the coins and each item's record.
struct SavedProfile {
  long long coins = -1;
  long long gems = -1;
  long long dust = -1;
  std::map<std::string, std::pair<int, bool>> items;  // id -> count, equipped
  std::map<std::string, std::vector<std::string>> perks;  // id -> the perks' ids, sorted
};

SavedProfile ReadSave(const std::filesystem::path& home) {
  SavedProfile saved;
  testing::ForEachSavedUser(home, [&saved](pugi::xml_node user) {
    saved.coins = user.attribute("coins").as_llong(-1);
    saved.gems = user.attribute("gems").as_llong(-1);
    saved.dust = user.child("counters").attribute("dust").as_llong(-1);
    for (pugi::xml_node item : user.child("Items").children("Item")) {
      const std::string id = item.attribute("id").as_string("");
      saved.items[id] = {item.attribute("count").as_int(0), item.attribute("equipped").as_bool(false)};
      for (pugi::xml_node perk : item.child("perks").children("perk")) {
        saved.perks[id].push_back(perk.attribute("id").as_string());
      }
      std::sort(saved.perks[id].begin(), saved.perks[id].end());
    }
  });
  return saved;
}

class ShopWalkTest : public testing::RunnerWalkTest {
 protected:
  // Pictures taken at the frames asked, by name.
  std::map<std::string, Shot> shots_;
  std::map<long long, std::string> wanted_;
  std::map<long long, std::function<void()>> checks_;
  void StartShots() {
    steps_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 1, "shop shots", [this] {
      const long long frame = engine::Time::frameCount();
      if (const auto it = checks_.find(frame); it != checks_.end()) it->second();
      if (const auto it = wanted_.find(frame); it != wanted_.end()) shots_[it->second] = TakeShot();
    });
  }
  void ExpectLegible() {
    for (const auto& [name, shot] : shots_) {
      EXPECT_TRUE(shot.faint.empty()) << name << ": " << ::testing::PrintToString(shot.faint);
      EXPECT_EQ(shot.image.width, 1280u) << name;
    }
  }
};

TEST_F(ShopWalkTest, BuyingAndEquippingASpearChangesTheCoinsTheSaveAndTheHubFighter) {
  StartWalkClock();
  RunnerOptions options = WalkOptions();
  options.max_frames = kShopOpen + 150;
  options.dump_tree_frame = kShopOpen + 140;
  const std::string root = kShopRoot;
  // A bought weapon goes on at once; the blade put on again and the spear after it go through the
  // equip action twice.
  options.pointer_actions = {ClickOn("HubCanvas/Hub/Tabs/Tab3", kHubFrame),
                             ClickOn(root + "Tabs/Tab1", kShopOpen),
                             ClickOn(root + "Tabs/Tab0", kShopOpen + 10),
                             ClickOn(root + "List/Content/Row_spear", kShopOpen + 20),
                             ClickOn(root + "SlidePanel/PurchasePanel/Buttons/Buy", kShopOpen + 30),
                             ClickOn(kConfirmButton, kShopOpen + 34),
                             ClickOn(root + "List/Content/Row_blade", kShopOpen + 40),
                             ClickOn(root + "SlidePanel/Detail/Equip", kShopOpen + 45),
                             ClickOn(root + "List/Content/Row_spear", kShopOpen + 50),
                             ClickOn(root + "SlidePanel/Detail/Equip", kShopOpen + 55),
                             ClickOn("HubCanvas/Hub/Tabs/Tab2", kShopOpen + 60)};
  wanted_ = {{kHubFrame - 1, "hub before"},
             {kShopOpen + 9, "armour tab"},
             {kShopOpen + 29, "spear selected"},
             {kShopOpen + 39, "spear bought"},
             {kShopOpen + 49, "blade worn again"},
             {kShopOpen + 59, "spear worn"},
             {kShopOpen + 139, "hub after"}};
  long long coinsBefore = -1, coinsBought = -1;
  int armourEntries = -1;
  std::string selected, wornBefore, wornBought, wornBlade, wornAfter;
  checks_ = {{kHubFrame - 1, [&] {
                coinsBefore = GameData::Profile()->GetCoins();
                wornBefore = HubFighterView::WornSignature();
              }},
             {kShopOpen + 9, [&] {
                const auto screen = InventoryScreen::Instance();
                armourEntries = screen && screen->itemList ? static_cast<int>(screen->itemList->Entries().size()) : -1;
              }},
             {kShopOpen + 29, [&] {
                const auto screen = InventoryScreen::Instance();
                if (screen && screen->get_Selected().definition) selected = screen->get_Selected().definition->Id;
              }},
             {kShopOpen + 39, [&] {
                coinsBought = GameData::Profile()->GetCoins();
                wornBought = HubFighterView::WornSignature();
              }},
             {kShopOpen + 49, [&] { wornBlade = HubFighterView::WornSignature(); }},
             {kShopOpen + 139, [&] { wornAfter = HubFighterView::WornSignature(); }}};
  StartShots();
  int code = -1;
  const std::string text = testing::RunWithOutput(options, code);
  ASSERT_EQ(code, 0) << text;
  ASSERT_EQ(shots_.size(), wanted_.size());
  ExpectLegible();

  const ShopItemPtr spear = ShopCatalog::Instance().FindById("spear");
  const long long price = spear ? spear->GetCoinPrice() : 150;
  EXPECT_EQ(selected, "spear");
  EXPECT_EQ(armourEntries, 4) << "shield, padded guard, cloth vest, set shield";
  EXPECT_EQ(coinsBought, coinsBefore - price);
  EXPECT_EQ(wornBefore, "weapon=blade armor=shield charm=boots");
  EXPECT_EQ(wornBought, "weapon=spear armor=shield charm=boots");
  EXPECT_EQ(wornBlade, wornBefore);
  EXPECT_EQ(wornAfter, "weapon=spear armor=shield charm=boots");

  // The hub's middle shows the fighter in the player's scheme, the blade in its hand before and
  // the spear after; the header's coin count changed with the purchase.
  const RgbaImage& before = shots_["hub before"].image;
  const RgbaImage& after = shots_["hub after"].image;
  EXPECT_GT(Count(before, kFighterBox, [](const auto& p) { return Near(p, kSchemeBlue); }), 2000);
  EXPECT_GT(Count(after, kFighterBox, [](const auto& p) { return Near(p, kSchemeBlue); }), 2000);
  EXPECT_GT(Differing(before, after, kHandBox), 300) << "the weapon in the hand changed";
  EXPECT_GT(Differing(before, after, kCoinsBox), 20) << "the header's coins changed";
  riposte::testing::ExpectPictureLooksLikeGolden(shots_["spear worn"].image, "tests/app/golden/shop_spear_worn.png");
  riposte::testing::ExpectPictureLooksLikeGolden(after, "tests/app/golden/hub_spear_worn.png");
  const std::size_t dump = text.find("object tree at frame");
  ASSERT_NE(dump, std::string::npos) << text;
  const std::size_t coinsLabel = text.find("HubCurrencyPanel", dump);
  ASSERT_NE(coinsLabel, std::string::npos);
  EXPECT_NE(text.find("text=\"" + std::to_string(coinsBefore - price) + "\"", coinsLabel), std::string::npos);

  // The spear's row (the weapons' second) says nothing until it is bought, then what the player
  // holds of it; the blade's row says it is worn before.
  const auto stateOf = [&](const char* shot, int row) {
    return Count(shots_[shot].image, RowBox(row, kStateX0, kStateX1), StateGreen);
  };
  EXPECT_EQ(stateOf("spear selected", 1), 0);
  for (const char* shot : {"spear bought", "blade worn again", "spear worn"}) EXPECT_GT(stateOf(shot, 1), 20) << shot;
  EXPECT_GT(stateOf("spear selected", 0), 20) << "the blade is worn";

  // What the game saved: the coins after the purchase, the spear owned and on, the blade off.
  const SavedProfile saved = ReadSave(options.home_dir);
  EXPECT_EQ(saved.coins, coinsBefore - price);
  ASSERT_TRUE(saved.items.contains("spear"));
  EXPECT_EQ(saved.items.at("spear").first, 1);
  EXPECT_TRUE(saved.items.at("spear").second);
  ASSERT_TRUE(saved.items.contains("blade"));
  EXPECT_FALSE(saved.items.at("blade").second);
}

// Selling the worn spear puts the weapons' default on, and the save holds it worn: the game
// started again on the same home shows the hub's fighter holding it. The worn charm, whose
// category has no default, is not sold: a box says why and the charm stays on.
TEST_F(ShopWalkTest, SellingTheWornSpearWearsTheDefaultWeaponAndAWornCharmIsNotSold) {
  StartWalkClock();
  RunnerOptions options = WalkOptions();
  options.max_frames = kShopOpen + 90;
  const std::string root = kShopRoot;
  options.pointer_actions = {ClickOn("HubCanvas/Hub/Tabs/Tab3", kHubFrame),
                             ClickOn(root + "List/Content/Row_spear", kShopOpen),
                             ClickOn(root + "SlidePanel/PurchasePanel/Buttons/Buy", kShopOpen + 10),
                             ClickOn(kConfirmButton, kShopOpen + 14),
                             ClickOn(root + "SlidePanel/Detail/Sell", kShopOpen + 30),
                             ClickOn(root + "Tabs/Tab3", kShopOpen + 40),
                             ClickOn(root + "SlidePanel/Detail/Sell", kShopOpen + 60)};
  wanted_ = {{kHubFrame - 1, "hub before"}, {kShopOpen + 84, "refused"}};
  long long coinsBefore = -1, coinsSold = -1;
  std::string wornBought, wornSold, wornRefused, selectedCharm;
  bool refusalShown = false;
  checks_ = {{kHubFrame - 1, [&] { coinsBefore = GameData::Profile()->GetCoins(); }},
             {kShopOpen + 29, [&] { wornBought = HubFighterView::WornSignature(); }},
             {kShopOpen + 39, [&] {
                wornSold = HubFighterView::WornSignature();
                coinsSold = GameData::Profile()->GetCoins();
              }},
             {kShopOpen + 59, [&] {
                const auto screen = InventoryScreen::Instance();
                if (screen && screen->get_Selected().definition) selectedCharm = screen->get_Selected().definition->Id;
              }},
             // The texts of a picture are known once it is taken: read in the frame after.
             {kShopOpen + 85, [&] {
                wornRefused = HubFighterView::WornSignature();
                for (const auto& t : engine::ScreenCapture::lastTexts()) {
                  refusalShown = refusalShown || (t.pixels > 0 && t.text.find("Put on another one first") != std::string::npos);
                }
              }}};
  StartShots();
  int code = -1;
  std::string text = testing::RunWithOutput(options, code);
  ASSERT_EQ(code, 0) << text;
  ASSERT_EQ(shots_.size(), wanted_.size());
  ExpectLegible();
  EXPECT_EQ(wornBought, "weapon=spear armor=shield charm=boots");
  EXPECT_EQ(wornSold, "weapon=trainingStick armor=shield charm=boots");
  // The shipped factor sells the spear for nothing, as its sell price said.
  EXPECT_EQ(coinsSold, coinsBefore - 150);
  EXPECT_EQ(selectedCharm, "boots") << "the charms tab shows its first row";
  EXPECT_TRUE(refusalShown);
  EXPECT_EQ(wornRefused, wornSold);
  riposte::testing::ExpectPictureLooksLikeGolden(shots_["refused"].image, "tests/app/golden/shop_sale_refused.png");

  const SavedProfile saved = ReadSave(options.home_dir);
  ASSERT_TRUE(saved.items.contains("trainingStick"));
  EXPECT_EQ(saved.items.at("trainingStick"), std::make_pair(1, true));
  EXPECT_EQ(saved.items.contains("spear") ? saved.items.at("spear").first : 0, 0);
  EXPECT_FALSE(saved.items.at("blade").second);
  EXPECT_EQ(saved.items.at("boots"), std::make_pair(1, true));

  // The game started again on the home: the hub's fighter holds the stick, not the blade.
  testing::ResetStartupForFreshProcess();
  ScreenManager::ResetInstance();
  engine::FramePhases::Remove(tick_);
  engine::FramePhases::Remove(steps_);
  StartWalkClock();
  options.max_frames = kHubFrame + 5;
  options.pointer_actions.clear();
  const std::string picture = (tempDir() / "reloaded.png").string();
  options.screenshots = {{kHubFrame, picture}};
  // What the loaded profile wears, as the run last saw it.
  std::string wornReloaded;
  steps_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 1, "worn after the reload", [&wornReloaded] {
    if (GameData::Profile()) wornReloaded = HubFighterView::WornSignature();
  });
  text = testing::RunWithOutput(options, code);
  ASSERT_EQ(code, 0) << text;
  EXPECT_EQ(wornReloaded, wornSold);
  std::ifstream in(picture, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  const auto reloaded = engine::render::DecodePng(bytes, &error);
  ASSERT_TRUE(reloaded) << error;
  EXPECT_GT(Differing(shots_["hub before"].image, *reloaded, kHandBox), 300)
      << "the stick is not drawn in the hand in place of the blade";
  riposte::testing::ExpectPictureLooksLikeGolden(*reloaded, "tests/app/golden/hub_stick_worn.png");
}

// The fresh home's blade upgraded from the detail panel: at once the panel lists the perks the
// upgrade gave it and its row is marked upgraded, as the saved record holds them; the next press
// is refused, and the refusal's notice is on the screen. Every picture's texts are legible.
TEST_F(ShopWalkTest, AnUpgradeShowsItsPerksAtOnceAndARefusalItsNotice) {
  StartWalkClock();
  RunnerOptions options = WalkOptions();
  options.max_frames = kShopOpen + 60;
  const std::string root = kShopRoot;
  const std::string upgrade = root + "SlidePanel/Detail/Upgrade";
  options.pointer_actions = {ClickOn("HubCanvas/Hub/Tabs/Tab3", kHubFrame),
                             ClickOn(root + "List/Content/Row_blade", kShopOpen),
                             ClickOn(upgrade, kShopOpen + 10), ClickOn(upgrade, kShopOpen + 30)};
  // Drawn texts by the end of their path, at each picture.
  std::map<std::string, std::map<std::string, std::string>> drawn;
  const auto keep = [&drawn](const std::string& name) {
    return [&drawn, name] {
      for (const auto& t : engine::ScreenCapture::lastTexts()) {
        if (t.pixels > 0) drawn[name][t.path] = t.text;
      }
    };
  };
  wanted_ = {{kShopOpen + 9, "before"}, {kShopOpen + 29, "upgraded"}, {kShopOpen + 50, "refused"}};
  StartShots();
  // The texts of a picture are known once it is taken: read them in the frame after.
  checks_ = {{kShopOpen + 10, keep("before")}, {kShopOpen + 30, keep("upgraded")}, {kShopOpen + 51, keep("refused")}};
  int code = -1;
  const std::string text = testing::RunWithOutput(options, code);
  ASSERT_EQ(code, 0) << text;
  ASSERT_EQ(shots_.size(), wanted_.size());
  ExpectLegible();

  const auto find = [&drawn](const std::string& shot, const std::string& end) {
    for (const auto& [path, value] : drawn[shot]) {
      if (path.size() >= end.size() && path.compare(path.size() - end.size(), end.size(), end) == 0) return value;
    }
    return std::string("<not drawn>");
  };
  EXPECT_EQ(find("before", "Detail/Perks"), "<not drawn>") << "a shop blade carries no perks";
  EXPECT_EQ(find("before", "Row_blade/UpgradeMark/Caption"), "<not drawn>");
  // The scheme offers both perks in a drawn order: a line each, in the record's order.
  const std::string shownPerks = find("upgraded", "Detail/Perks");
  EXPECT_TRUE(shownPerks == "Keen edge +15%\nSturdy grip +20%" || shownPerks == "Sturdy grip +20%\nKeen edge +15%")
      << shownPerks;
  EXPECT_EQ(find("upgraded", "Row_blade/UpgradeMark/Caption"), "Upgraded");
  EXPECT_GT(Differing(shots_["before"].image, shots_["upgraded"].image, {660, 470, 1000, 560}), 100)
      << "the perks are not drawn on the detail panel";
  bool notice = false;
  for (const auto& [path, value] : drawn["refused"]) notice = notice || value == "Upgrade not possible";
  EXPECT_TRUE(notice) << ::testing::PrintToString(drawn["refused"]);

  // The saved blade carries the two perks of the upgrade, paid with the track's first step (one
  // of the three dust a new profile holds); the refused press paid nothing.
  const SavedProfile saved = ReadSave(options.home_dir);
  EXPECT_EQ(saved.perks.contains("blade") ? saved.perks.at("blade") : std::vector<std::string>{},
            (std::vector<std::string>{"keenEdge", "sturdyGrip"}));
  EXPECT_EQ(saved.dust, 2);
}

// An upgrade the profile cannot pay for (no dust) is refused with its notice: the blade keeps its
// perks (none), and nothing is paid.
TEST_F(ShopWalkTest, AnUpgradeWithoutItsCostIsRefusedAndChangesNothing) {
  StartWalkClock();
  RunnerOptions options = WalkOptions();
  const std::filesystem::path assets = tempDir() / "assets";
  std::filesystem::copy(riposte::testing::SourceRoot() / "assets", assets, std::filesystem::copy_options::recursive);
  const std::filesystem::path file = assets / "data" / "user_template.xml";
  std::string text = riposte::testing::ReadSourceFile("assets/data/user_template.xml");
  const std::string held = "<counters dust=\"3\" />";
  ASSERT_NE(text.find(held), std::string::npos);
  text.replace(text.find(held), held.size(), "<counters dust=\"0\" />");
  ASSERT_TRUE(engine::WriteFileAtomic(file.string(), text));
  options.assets_dir = assets.string();
  options.home_dir = (tempDir() / "home").string();
  options.max_frames = kShopOpen + 40;
  const std::string root = kShopRoot;
  options.pointer_actions = {ClickOn("HubCanvas/Hub/Tabs/Tab3", kHubFrame),
                             ClickOn(root + "List/Content/Row_blade", kShopOpen),
                             ClickOn(root + "SlidePanel/Detail/Upgrade", kShopOpen + 10)};
  bool notice = false;
  checks_ = {{kShopOpen + 30, [&notice] {
                for (const auto& t : engine::ScreenCapture::lastTexts()) notice = notice || (t.pixels > 0 && t.text == "Upgrade not possible");
              }}};
  wanted_ = {{kShopOpen + 29, "refused"}};
  StartShots();
  int code = -1;
  const std::string out = testing::RunWithOutput(options, code);
  ASSERT_EQ(code, 0) << out;
  EXPECT_TRUE(notice);
  const SavedProfile saved = ReadSave(options.home_dir);
  EXPECT_EQ(saved.dust, 0);
  EXPECT_FALSE(saved.perks.contains("blade") && !saved.perks.at("blade").empty());
}

// Each of the eight tabs lists the products of its category, each row with its price drawn,
// and the detail panel follows the tab: it shows the tab's first product, by its drawn title.
TEST_F(ShopWalkTest, EachTabListsItsProductsWithTheirPricesAndDetailsItsFirst) {
  StartWalkClock();
  RunnerOptions options = WalkOptions();
  options.max_frames = kShopOpen + 20 * InventoryScreen::kTabCount + 5;
  options.pointer_actions = {ClickOn("HubCanvas/Hub/Tabs/Tab3", kHubFrame)};
  std::array<int, InventoryScreen::kTabCount> entries{};
  std::array<int, InventoryScreen::kTabCount> kinds{};
  // Per tab: its first product's title, the selected product's, and the detail panel's drawn one.
  std::array<std::array<std::string, 3>, InventoryScreen::kTabCount> detailed{};
  for (int tab = 0; tab < InventoryScreen::kTabCount; ++tab) {
    const long long at = kShopOpen + 20 * tab;
    // From the last tab back to the first: every press is a change of tab.
    const int pressed = (tab + InventoryScreen::kTabCount - 1) % InventoryScreen::kTabCount;
    options.pointer_actions.push_back(ClickOn(std::string(kShopRoot) + "Tabs/Tab" + std::to_string(pressed), at));
    wanted_[at + 10] = "tab " + std::to_string(pressed);
    checks_[at + 10] = [&entries, &kinds, &detailed, pressed] {
      const auto screen = InventoryScreen::Instance();
      const auto index = static_cast<std::size_t>(pressed);
      entries[index] = screen && screen->itemList ? static_cast<int>(screen->itemList->Entries().size()) : -1;
      kinds[index] = screen ? screen->GetTabKind() : -1;
      if (screen && screen->itemList && !screen->itemList->Entries().empty()) {
        detailed[index][0] = ShownTitle(*screen->itemList->Entries().front());
      }
      if (screen && screen->get_Selected().definition) detailed[index][1] = ShownTitle(*screen->get_Selected().definition);
    };
    // The drawn texts of the picture, read in the frame after it.
    checks_[at + 11] = [&detailed, pressed] {
      for (const auto& t : engine::ScreenCapture::lastTexts()) {
        if (t.pixels > 0 && t.path.ends_with("SlidePanel/ItemView/Title")) detailed[static_cast<std::size_t>(pressed)][2] = t.text;
      }
    };
  }
  StartShots();
  int code = -1;
  const std::string text = testing::RunWithOutput(options, code);
  ASSERT_EQ(code, 0) << text;
  ExpectLegible();
  EXPECT_EQ(kinds, (std::array<int, InventoryScreen::kTabCount>{1, 2, 3, 4, 5, 6, 8, 7}));
  // Weapons, armour, helmets, charms, tonics, goods, packs (the catalogue's two and the game
  // server's two on offer), the store.
  EXPECT_EQ(entries, (std::array<int, InventoryScreen::kTabCount>{5, 4, 2, 3, 2, 5, 4, 2}));
  for (int tab = 0; tab < InventoryScreen::kTabCount; ++tab) {
    const auto& [first, selected, drawn] = detailed[static_cast<std::size_t>(tab)];
    EXPECT_FALSE(first.empty()) << "tab " << tab;
    EXPECT_EQ(selected, first) << "tab " << tab;
    EXPECT_EQ(drawn, first) << "tab " << tab;
  }
  for (int tab = 0; tab < InventoryScreen::kTabCount; ++tab) {
    const RgbaImage& image = shots_["tab " + std::to_string(tab)].image;
    int priced = 0;
    for (int row = 0; row < 6; ++row) {
      if (Count(image, RowBox(row, kPriceX0, kPriceX1), Gold) > 15) ++priced;
    }
    EXPECT_EQ(priced, entries[static_cast<std::size_t>(tab)]) << "tab " << tab;
  }
  riposte::testing::ExpectPictureLooksLikeGolden(shots_["tab 0"].image, "tests/app/golden/shop_weapons.png");
}

// Each purchase a fresh home can make on screen 3 goes through window 3: the spear's coin price
// is asked and cancelled (nothing changes), asked again and confirmed; the sabre's gem price is
// confirmed; the pack the gems do not cover opens the not-enough notice, not window 3. The saved
// profile holds exactly what was confirmed.
TEST_F(ShopWalkTest, EveryPriceIsConfirmedInWindow3AndACancelBuysNothing) {
  StartWalkClock();
  RunnerOptions options = WalkOptions();
  options.max_frames = kShopOpen + 220;
  const std::string root = kShopRoot;
  const std::string buttons = root + "SlidePanel/PurchasePanel/Buttons/";
  // Window 3 takes its opening's frames before its buttons take a press.
  options.pointer_actions = {ClickOn("HubCanvas/Hub/Tabs/Tab3", kHubFrame),
                             ClickOn(root + "List/Content/Row_spear", kShopOpen),
                             ClickOn(buttons + "Buy", kShopOpen + 10),
                             ClickOn(kCancelButton, kShopOpen + 40),
                             ClickOn(buttons + "Buy", kShopOpen + 60),
                             ClickOn(kConfirmButton, kShopOpen + 90),
                             ClickOn(root + "List/Content/Row_sabre", kShopOpen + 110),
                             ClickOn(buttons + "BuyGems", kShopOpen + 120),
                             ClickOn(kConfirmButton, kShopOpen + 150),
                             ClickOn(root + "Tabs/Tab6", kShopOpen + 170),
                             ClickOn(root + "List/Content/Row_duelPack", kShopOpen + 180),
                             ClickOn(buttons + "BuyBundle", kShopOpen + 190)};
  wanted_ = {{kShopOpen + 9, "spear selected"}, {kShopOpen + 39, "coins asked"},
             {kShopOpen + 59, "cancelled"},     {kShopOpen + 149, "gems asked"},
             {kShopOpen + 169, "both bought"},  {kShopOpen + 189, "pack selected"}};
  struct Balances {
    long long coins = -1, gems = -1;
    bool asking = false, notice = false;
    bool spear = false, sabre = false;
  };
  std::map<long long, Balances> seen;
  const auto note = [&seen](long long frame) {
    return [&seen, frame] {
      Balances b;
      const auto& profile = GameData::Profile();
      b.coins = profile->GetCoins();
      b.gems = profile->GetGems();
      for (const WindowRef& open : WindowManager::Instance().OpenWindows()) {
        const bool confirmation = WindowManager::Host().TypeName(open) == WindowManager::WindowTypeFor(3);
        b.asking = b.asking || confirmation;
        b.notice = b.notice || !confirmation;
      }
      b.spear = static_cast<bool>(profile->GetInventory().FindItem("spear"));
      b.sabre = static_cast<bool>(profile->GetInventory().FindItem("sabre"));
      seen[frame] = b;
    };
  };
  for (long long frame : {kShopOpen + 9, kShopOpen + 39, kShopOpen + 59, kShopOpen + 89, kShopOpen + 109,
                          kShopOpen + 149, kShopOpen + 169, kShopOpen + 209}) {
    checks_[frame] = note(frame);
  }
  StartShots();
  int code = -1;
  const std::string text = testing::RunWithOutput(options, code);
  ASSERT_EQ(code, 0) << text;
  ASSERT_EQ(shots_.size(), wanted_.size());
  ExpectLegible();

  const Balances start = seen[kShopOpen + 9];
  ASSERT_GE(start.gems, 20) << "the fresh home pays the sabre's gems";
  struct Step {
    long long frame;
    const char* what;
    bool asking;
    long long coinsTaken, gemsTaken;
    bool spear, sabre;
  } steps[] = {
      {kShopOpen + 39, "the coin price asked", true, 0, 0, false, false},
      {kShopOpen + 59, "cancelled", false, 0, 0, false, false},
      {kShopOpen + 89, "asked again", true, 0, 0, false, false},
      {kShopOpen + 109, "confirmed", false, 150, 0, true, false},
      {kShopOpen + 149, "the gem price asked", true, 150, 0, true, false},
      {kShopOpen + 169, "gems confirmed", false, 150, 20, true, true},
      {kShopOpen + 209, "a pack the gems do not cover: the not-enough notice", false, 150, 20, true, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const Balances& b = seen[step.frame];
    EXPECT_EQ(b.asking, step.asking);
    EXPECT_EQ(start.coins - b.coins, step.coinsTaken);
    EXPECT_EQ(start.gems - b.gems, step.gemsTaken);
    EXPECT_EQ(b.spear, step.spear);
    EXPECT_EQ(b.sabre, step.sabre);
    EXPECT_EQ(b.notice, step.frame == kShopOpen + 209);
  }
  // Window 3 covers the shop while it asks and is gone after.
  EXPECT_GT(Differing(shots_["spear selected"].image, shots_["coins asked"].image, {440, 200, 840, 520}), 2000);
  EXPECT_LT(Differing(shots_["spear selected"].image, shots_["cancelled"].image, {440, 200, 840, 520}), 2000);
  riposte::testing::ExpectPictureLooksLikeGolden(shots_["coins asked"].image, "tests/app/golden/shop_confirm_coins.png");
  riposte::testing::ExpectPictureLooksLikeGolden(shots_["both bought"].image, "tests/app/golden/shop_confirmed_gems.png");
  // The pack's gem price the emptied balance no longer covers is red on its button.
  riposte::testing::ExpectPictureLooksLikeGolden(shots_["pack selected"].image, "tests/app/golden/shop_pack_short.png");

  const SavedProfile saved = ReadSave(options.home_dir);
  EXPECT_EQ(saved.coins, start.coins - 150);
  EXPECT_EQ(saved.gems, start.gems - 20);
  EXPECT_TRUE(saved.items.contains("spear"));
  EXPECT_TRUE(saved.items.contains("sabre"));
  ASSERT_TRUE(saved.items.contains("duelPack"));
  EXPECT_EQ(saved.items.at("duelPack").first, 1) << "the fresh home's one, and no second";
}

}  // namespace
}  // namespace riposte::app
