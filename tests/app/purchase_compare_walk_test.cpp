// Screen 3's purchase panel shows a product's stats beside its price buttons, and an owned item
// it offers an upgrade of against that upgrade's grade: walked in the runner by clicks, in
// English and in German. The sabre and the set shield are bought with coins; before, the panel
// lists their stats alone, after, each stat now, at the next grade and the change, and the goods
// tab shows none. The panel's pictures after each purchase are their golden ones, every text
// legible and inside its box.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/runner_options.h"
#include "platform/engine/frame_phases.h"
#include "platform/engine/game_object.h"
#include "platform/render/png_codec.h"
#include "platform/render/screen_capture.h"
#include "profile/game_data.h"
#include "profile/inventory.h"
#include "profile/item_record.h"
#include "profile/player_profile.h"
#include "services/purchase_panel.h"
#include "tests/app/runner_walk_fixture.h"
#include "tests/app/runner_walk_steps.h"
#include "tests/support/golden_picture.h"
#include "ui/text/localization.h"

namespace riposte::app {
namespace {

using testing::ClickableAt;
using testing::Clickable;
using testing::Shown;
using testing::Walk;

const std::string kRoot = "InventoryScreen/InventoryCanvas/";
const std::string kPanel = kRoot + "SlidePanel/PurchasePanel";
const std::string kButtons = kPanel + "/Buttons/";
const std::string kConfirm = "UiRoot/WindowLayer/Windows/PurchaseConfirmWindow(Clone)/FirstButton";

ItemRecordPtr Owned(const std::string& id) {
  return GameData::Profile() ? GameData::Profile()->GetInventory().FindItem(id) : nullptr;
}

// What the panel's stat rows show ("stats power=35", "compare power=35>40"); "hidden" when
// they are not shown.
std::string Comparison() {
  const auto go = engine::GameObject::Find(kPanel);
  const auto panel = go ? go->GetComponent<PurchasePanel>() : engine::Ref<PurchasePanel>();
  if (!panel || !panel->comparisonView) return "<no panel>";
  if (!panel->comparisonView->gameObject()->activeInHierarchy()) return "hidden";
  return panel->comparisonView->DumpState();
}

std::string ShownProduct() {
  const auto go = engine::GameObject::Find(kPanel);
  const auto panel = go ? go->GetComponent<PurchasePanel>() : engine::Ref<PurchasePanel>();
  return panel && panel->Product() ? panel->Product()->Id : std::string();
}

// The owned item's stats and its next grade's, as the rows show them ("power=35>40").
std::string NextGradeStats(const std::string& id, std::vector<const char*> stats) {
  const ItemRecordPtr record = Owned(id);
  const ShopItemPtr now = record ? record->GetDisplayDefinition() : nullptr;
  const ShopItemPtr next = record ? record->GetNextVariant() : nullptr;
  if (!now || !next) return "<no grade>";
  std::string out;
  for (const char* stat : stats) {
    int32_t a = 0, b = 0;
    now->Stats.Apply(stat, a, false, false);
    next->Stats.Apply(stat, b, false, false);
    out += (out.empty() ? "" : " ") + std::string(stat) + "=" + std::to_string(a) + ">" + std::to_string(b);
  }
  return out;
}

struct Language {
  const char* code;
  const char* name;
};

class PurchaseCompareWalkTest : public testing::RunnerWalkTest, public ::testing::WithParamInterface<Language> {};

TEST_P(PurchaseCompareWalkTest, AnOwnedItemsStatsAreComparedWithItsUpgrade) {
  const std::string language = GetParam().code;
  // The walk's language as soon as the language files are read, whatever the start-up chose.
  const auto choose = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 2000, "walk language", [&] {
    if (!Localization::IsInitialised()) return;
    const auto current = Localization::CurrentLanguage();
    if (!current || current->Code != language) Localization::ChangeLanguage(Localization::FindLanguage(language), false);
  });
  std::string sabreBefore, sabreAfter, shieldBefore, shieldAfter, goods, sabreNext, shieldNext;
  std::vector<std::pair<std::string, std::string>> pictures;
  const auto picture = [&pictures](const std::string& name) {
    std::string error;
    pictures.emplace_back(name, engine::ScreenCapture::EncodeFrame(&error));
    // The texts of this capture, checked now: the next capture replaces them.
    riposte::testing::ExpectNoTextOverText(name);
    riposte::testing::ExpectTextsInTheirBoxes(name);
    for (const auto& t : engine::ScreenCapture::lastTexts()) {
      if (t.pixels > 0) EXPECT_GE(t.contrast, 4.5) << name << " " << t.path << " \"" << t.text << "\"";
    }
  };
  const auto upgradeShown = [](const char* id) {
    return [id] { return Owned(id) && Shown(kButtons + "UpgradeCoins") && Comparison().rfind("compare", 0) == 0; };
  };
  std::vector<Walk::Step> steps = {
      {"ready", [] { return GameData::Profile() != nullptr; }, "",
       [] {
         // A player past the tutorial is offered upgrades; at level 2 both next grades are his.
         GameData::Profile()->SetShowUpgrades(true);
         GameData::Profile()->SetLevel(2);
       },
       ""},
      {"shop", ClickableAt("HubCanvas/Hub/Tabs/Tab3"), "HubCanvas/Hub/Tabs/Tab3", nullptr, ""},
      // The shop opens on its weapons.
      {"sabre", ClickableAt(kRoot + "List/Content/Row_sabre"), kRoot + "List/Content/Row_sabre", nullptr, ""},
      {"sabre coins", ClickableAt(kButtons + "Buy"), kButtons + "Buy", [&] { sabreBefore = Comparison(); }, ""},
      {"sabre confirmed", ClickableAt(kConfirm), kConfirm, nullptr, ""},
      // A purchase closes the slide panel: the row opens it again.
      {"sabre again", [] { return Owned("sabre") && Clickable(kRoot + "List/Content/Row_sabre"); },
       kRoot + "List/Content/Row_sabre", nullptr, ""},
      {"sabre upgrade", upgradeShown("sabre"), "",
       [&] {
         sabreAfter = Comparison();
         sabreNext = NextGradeStats("sabre", {"power"});
         picture("sabre");
       },
       ""},
      {"armour tab", ClickableAt(kRoot + "Tabs/Tab1"), kRoot + "Tabs/Tab1", nullptr, ""},
      {"shield", ClickableAt(kRoot + "List/Content/Row_setShield"), kRoot + "List/Content/Row_setShield", nullptr, ""},
      {"shield coins", ClickableAt(kButtons + "Buy"), kButtons + "Buy", [&] { shieldBefore = Comparison(); }, ""},
      {"shield confirmed", ClickableAt(kConfirm), kConfirm, nullptr, ""},
      {"shield again", [] { return Owned("setShield") && Clickable(kRoot + "List/Content/Row_setShield"); },
       kRoot + "List/Content/Row_setShield", nullptr, ""},
      {"shield upgrade", upgradeShown("setShield"), "",
       [&] {
         shieldAfter = Comparison();
         shieldNext = NextGradeStats("setShield", {"defence", "guard"});
         picture("shield");
       },
       ""},
      {"goods tab", ClickableAt(kRoot + "Tabs/Tab5"), kRoot + "Tabs/Tab5", nullptr, ""},
      {"potion", ClickableAt(kRoot + "List/Content/Row_potion"), kRoot + "List/Content/Row_potion", nullptr, ""},
      {"potion shown", [] { return Shown(kButtons + "Buy") && ShownProduct() == "potion"; }, "",
       [&] { goods = Comparison(); }, ""},
  };
  Walk walk(std::move(steps));
  FollowWalk(walk, "purchase compare walk");
  RunnerOptions options;
  options.max_frames = 2400;
  RunOnWalkClock(std::move(options));
  engine::FramePhases::Remove(choose);
  ASSERT_EQ(walk.Stuck(), "");

  // Bought, the offer is the next grade's; before, the stats stand alone.
  EXPECT_EQ(sabreBefore, "stats power=35");
  // Beside each value, the one the next grade gives, as the catalogue's grades name them.
  EXPECT_EQ(sabreAfter, "compare power=35>40");
  EXPECT_EQ(sabreNext, "power=35>40");
  EXPECT_EQ(shieldBefore, "stats defence=4 guard=45");
  EXPECT_EQ(shieldAfter, "compare defence=4>6 guard=45>52");
  EXPECT_EQ(shieldNext, "defence=4>6 guard=45>52");
  EXPECT_EQ(goods, "hidden");
  ASSERT_EQ(pictures.size(), 2u);
  for (const auto& [name, bytes] : pictures) {
    std::string error;
    const auto image = engine::render::DecodePng(bytes, &error);
    ASSERT_TRUE(image) << error;
    riposte::testing::ExpectPictureLooksLikeGolden(
        *image, "tests/app/golden/purchase_compare_" + name + "_" + language + ".png");
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, PurchaseCompareWalkTest,
                         ::testing::Values(Language{"en", "English"}, Language{"de", "German"}),
                         [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace riposte::app
