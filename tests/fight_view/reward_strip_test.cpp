/*
 * Fills a reward strip from amounts and reward pieces and checks what it displays. Icons, product
 * data and ownership come from a Source of small lambdas that the fixture installs as a host, so
 * no real content is needed. Fill either builds a row of entries or, for a product the player
 * lacks, shows one picture in their place. Later frames then lay the entries out, colour them and
 * swing a row that is too wide, so tests that read widths or colours let frames pass first.
 */
#include "fight_view/reward_strip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "content/config/pre_fight_panel_settings.h"
#include "fight_view/fight_view_hosts.h"
#include "fight_view/pre_fight_prefabs.h"
#include "hud_test_support.h"
#include "platform/engine/prefabs.h"
#include "platform/ui/canvas.h"
#include "tests/support/source_files.h"
#include "ui/text/localization.h"
#include "ui/ui_hosts.h"

namespace riposte {
namespace {

using engine::Ref;

// Holds one strip 400 units wide, the width against which overflow is measured.
class RewardStripTest : public testing::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    PreFightPrefabs::Register();
    auto go = engine::Object::Instantiate(engine::Prefabs::Template(PreFightPrefabs::kRewardStripPrefab),
                                          Canvas()->transform(), false);
    go->GetComponent<engine::RectTransform>()->set_sizeDelta({400.0f, 100.0f});
    strip = go->GetComponent<RewardStrip>();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use strip
    // without checking it.
    ASSERT_TRUE(strip);

    RewardStrip::Source source;
    source.primaryIcon = []() { return std::string("coin"); };
    // The name "missing" plays the part of a reward without a definition; any other name gets a
    // derived icon, as "potion" gives "potion_icon".
    source.itemIcon = [](const std::string& name) -> std::optional<std::string> {
      if (name == "missing") return std::nullopt;
      return name + "_icon";
    };
    source.counterIcon = source.itemIcon;
    source.product = [](const std::string& id) -> std::optional<RewardStrip::Product> {
      if (id == "missing") return std::nullopt;
      return RewardStrip::Product{"sword", id + "_picture"};
    };
    // Looks the id up when asked, so a test may fill the map after SetUp. The presence of the key
    // decides, not the bool stored under it.
    source.owned = [this](const std::string& id) { return owned.count(id) > 0; };
    FightViewHosts::Modify([&](FightViewHosts& hosts) {
      hosts.rewardStrip = std::make_shared<RewardStrip::Source>(source);
    });
  }
  // The document dies when this returns, so the piece can read its node in the constructor at the
  // latest. The node is empty, and the fields are set by hand afterwards.
  static std::shared_ptr<NamedAmountPiece> Named(int kind, const char* name, int64_t amount) {
    pugi::xml_document doc;
    auto node = doc.append_child("piece");
    auto piece = std::make_shared<NamedAmountPiece>(kind, node);
    piece->name = name;
    piece->amount = amount;
    return piece;
  }
  static std::shared_ptr<ItemRewardPiece> Product(const char* id) {
    pugi::xml_document doc;
    auto piece = std::make_shared<ItemRewardPiece>(doc.append_child("piece"));
    piece->itemId = id;
    return piece;
  }
  // The texts lay themselves out under a canvas only.
  Ref<engine::GameObject> Canvas() {
    auto go = UiObject("Canvas");
    go->AddComponent<engine::Canvas>();
    return go;
  }
  int VisibleEntries() const {
    return static_cast<int>(std::count_if(strip->GetEntries().begin(), strip->GetEntries().end(),
                                          [](const auto& e) { return e->gameObject()->activeSelf(); }));
  }
  Ref<RewardStrip> strip;
  std::map<std::string, bool> owned;
};

// The width of an empty row is 1, not 0. Ten frames leave the step count at 360, whereas an
// overflowing row adds one step a frame.
TEST_F(RewardStripTest, NothingToShowLeavesAOneWideRowThatNeverSwings) {
  strip->Fill(0, 0, RewardBundle(), 105.0f, 300.0f);
  Frames(10);
  EXPECT_TRUE(strip->GetEntries().empty());
  EXPECT_EQ(strip->GetContentWidth(), 1.0f);
  EXPECT_FALSE(strip->IsOverflowing());
  EXPECT_EQ(strip->GetScrollSteps(), 360);
  EXPECT_FALSE(strip->productPicture->gameObject()->activeSelf());
}

// Five candidates give four entries, because the piece named "missing" has no icon. The order is
// fixed: the two plain amounts, then currency pieces, then counter pieces.
TEST_F(RewardStripTest, AmountsAndShownRewardsWithAKnownDefinitionMakeEntries) {
  RewardBundle bundle;
  bundle.currencyPieces = {Named(3, "potion", 2), Named(3, "missing", 4)};
  bundle.counterPieces = {Named(4, "token", 7)};
  strip->Fill(1500, 20, bundle, 105.0f, 300.0f);
  ASSERT_EQ(strip->GetEntries().size(), 4u);  // coin, gems, potion, token
  EXPECT_EQ(strip->GetEntries()[0]->icon->GetPath(), "coin");
  EXPECT_EQ(strip->GetEntries()[1]->icon->GetPath(), RewardStrip::kSecondaryIcon);
  EXPECT_EQ(strip->GetEntries()[2]->icon->GetPath(), "potion_icon");
  EXPECT_EQ(strip->GetEntries()[3]->amountText->GetText(), "7");
}

// In the second case "missing" has no product and "axe" is owned, so both are passed over; "bow"
// wins and "club" is not looked at for the picture. In the first case nothing is left to offer,
// and the row keeps its one entry for the amount of 100.
TEST_F(RewardStripTest, TheFirstProductNotOwnedReplacesTheRowWithItsPicture) {
  const struct {
    std::vector<const char*> products;
    const char* picture;  // nullptr: the row stays
  } cases[] = {
      {{"axe"}, nullptr},                                  // owned
      {{"missing", "axe", "bow", "club"}, "bow_picture"},  // the first one not owned
  };
  owned["axe"] = true;
  for (const auto& c : cases) {
    RewardBundle bundle;
    for (const char* id : c.products) bundle.itemPieces.push_back(Product(id));
    // The same strip is filled again for each case, so Fill also has to undo what the previous
    // case left on display.
    strip->Fill(100, 0, bundle, 105.0f, 200.0f);
    const bool shown = strip->productPicture->gameObject()->activeSelf();
    EXPECT_EQ(shown, c.picture != nullptr);
    EXPECT_EQ(VisibleEntries(), shown ? 0 : 1);
    if (!c.picture) continue;
    EXPECT_EQ(strip->productPicture->GetPath(), c.picture);
    const engine::Vector2 size = strip->productPicture->GetComponent<engine::RectTransform>()->sizeDelta();
    EXPECT_EQ(size.x, 500.0f);
    EXPECT_EQ(size.y, 200.0f);
  }
}

// Layout comes one frame before colour. Until then the text keeps its hidden alpha, so an entry is
// not seen at a width that has yet to be measured.
TEST_F(RewardStripTest, AnEntryTakesItsColoursOnTheSecondLateUpdate) {
  strip->Fill(42, 0, RewardBundle(), 105.0f, 300.0f);
  ASSERT_EQ(strip->GetEntries().size(), 1u);
  auto entry = strip->GetEntries().front();
  EXPECT_FLOAT_EQ(entry->amountText->color().a, RewardStripEntry::kHiddenAlpha);
  Frame();
  EXPECT_FLOAT_EQ(entry->amountText->color().a, RewardStripEntry::kHiddenAlpha);
  EXPECT_GT(entry->GetLayoutElement()->preferredWidth(), 60.0f);  // laid out on the first
  Frame();
  EXPECT_FLOAT_EQ(entry->amountText->color().r, 47.0f / 255.0f);
  EXPECT_FLOAT_EQ(entry->amountText->color().a, 1.0f);
  EXPECT_EQ(entry->icon->color(), engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
  EXPECT_EQ(entry->GetColourCountdown(), -2);
}

// A second language that draws its texts half as large again (the shipped German, made larger):
// the entries lay themselves out anew, and an entry gone meanwhile hears nothing.
TEST_F(RewardStripTest, ALanguageChangeLaysTheEntriesOutAgain) {
  UiHosts::Modify([](UiHosts& hosts) {
    hosts.localizationFiles = [](const std::string& name, std::string& text) {
      // Hands out the source data, with the first matching scale in the settings raised to 1.5. If
      // that text is absent the load reports failure, so a changed settings file cannot quietly
      // turn this into a test without scaling.
      text = riposte::testing::ReadSourceFile("assets/data/" + name);
      if (name == Localization::kSettingsFile) {
        const std::string scale = "sizeScale=\"1.0\"";
        const size_t at = text.find(scale);
        if (at == std::string::npos) return false;
        text.replace(at, scale.size(), "sizeScale=\"1.5\"");
      }
      return !text.empty();
    };
  });
  // Takes the host function away when the test ends, also when an ASSERT returns early.
  struct Restore {
    ~Restore() { UiHosts::Modify([](UiHosts& hosts) { hosts.localizationFiles = nullptr; }); }
  } restore;
  // Has to follow the host change, so that the altered settings are the ones loaded.
  Localization::Init();
  strip->Fill(4200, 0, RewardBundle(), 105.0f, 300.0f);
  Frames(3);
  ASSERT_EQ(strip->GetEntries().size(), 1u);
  auto entry = strip->GetEntries().front();
  const float before = entry->GetLayoutElement()->preferredWidth();
  Localization::ChangeLanguage(Localization::FindLanguage("de"), true);
  Frames(3);
  // A width of 100 must grow beyond 130. Entries that ignored the new language would stay near
  // 100.
  EXPECT_GT(entry->GetLayoutElement()->preferredWidth(), before * 1.3f);
  strip->Fill(0, 0, RewardBundle(), 105.0f, 300.0f);
  Frames(1);
  // The local reference does not keep the entry alive: it turns false once the refill has removed
  // the object. The language change after it then runs with that entry gone.
  EXPECT_FALSE(entry);
  Localization::ChangeLanguage(Localization::FindLanguage("en"), true);
  Frames(1);
}

// With content 1000 wide the overflow is 600, half of it is 300, and x must swing between -300 and
// 300.
TEST_F(RewardStripTest, AWideRowSwingsBetweenHalfItsOverflowEitherWay) {
  PreFightPanelSettings::Get().swingSpeed = 0.3f;
  RewardBundle bundle;
  for (const char* name : {"a", "b", "c", "d", "e", "f"}) bundle.currencyPieces.push_back(Named(3, name, 123456));
  strip->Fill(0, 0, bundle, 105.0f, 300.0f);
  // Entry widths are measured during the first frames, so the overflow is not known right after
  // Fill.
  Frames(3);
  ASSERT_TRUE(strip->IsOverflowing());
  const float half = (strip->GetContentWidth() - 400.0f) / 2.0f;
  // Both extremes start at zero, so a row that stands still fails the two checks below.
  float low = 0.0f, high = 0.0f;
  const int steps = strip->GetScrollSteps();
  for (int i = 0; i < 40; ++i) {
    Frame();
    const float x = strip->content->localPosition().x;
    low = std::min(low, x);
    high = std::max(high, x);
  }
  // Positions are sampled once a frame and may miss the exact turning point; the two percent allow
  // for that, 6 units on a swing of 300.
  EXPECT_NEAR(low, -half, half * 0.02f);
  EXPECT_NEAR(high, half, half * 0.02f);
  EXPECT_EQ(strip->GetScrollSteps(), steps + 40);  // one step a frame
}

}  // namespace
}  // namespace riposte
