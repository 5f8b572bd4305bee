// Window 31 through its opener: the data set's sample loot of every part kind lays out one icon
// per part, each with its picture from the data (the configured server currencies, the
// products, counted or kept) and its count; a record of another type opens nothing; going
// offline closes it; and the window as a player sees it.
#include "screens/windows/loot_reward_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/items/currency_entry.h"
#include "content/items/shop_catalog.h"
#include "fight_view/loot_samples.h"
#include "online/online_session.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "protocol/player_messages.h"
#include "tests/support/golden_picture.h"
#include "tests/support/source_files.h"
#include "tests/support/window_host_fixture.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

class LootRewardWindowTest : public testing::WindowHostTest {
 protected:
  void SetUp() override {
    WindowHostTest::SetUp();
    LootRewardWindow::RegisterPrefab();
    // The data set's own server currencies and products.
    ASSERT_TRUE(master.load_string(testing::ReadSourceFile("assets/data/master.xml").c_str()));
    CurrencyDefinition::LoadSection(master.document_element().child("onlineCurrencies"));
    ASSERT_TRUE(catalogue.load_string(testing::ReadSourceFile("assets/data/products.xml").c_str()));
    ASSERT_TRUE(ShopCatalog::Instance().Load(catalogue.document_element()));
    std::string error;
    samples = LootSamples::ParseText(testing::ReadSourceFile("assets/data/loot_samples.xml"), &error);
    ASSERT_TRUE(samples) << error;
  }
  void TearDown() override {
    CurrencyDefinition::Table().clear();
    WindowHostTest::TearDown();
  }
  engine::Ref<LootRewardWindow> OpenSample(const char* name) {
    const LootSample* sample = samples->Find(name);
    if (!sample) return nullptr;
    return engine::RefCast<LootRewardWindow>(WindowHelpers::ShowWindow31({sample->title, sample->loot}));
  }
  // Each icon as "picture count", "-" for none; a picture the resources lack is marked.
  static std::vector<std::string> Icons(const LootRewardWindow& window) {
    std::vector<std::string> out;
    for (const auto& entry : window.lootRow->GetEntries()) {
      const bool counted = entry->amountLabel->gameObject()->activeSelf();
      const bool drawn = entry->icon->sprite() && entry->icon->sprite()->name() != "fallback";
      out.push_back(entry->icon->GetPath() + (drawn ? "" : " (missing)") + " " +
                    (counted ? entry->amountLabel->GetText() : "-"));
    }
    return out;
  }
  pugi::xml_document master;
  pugi::xml_document catalogue;
  std::optional<LootSamples> samples;
};

TEST_F(LootRewardWindowTest, EveryPartOfTheSampleLootHasItsPictureAndCount) {
  auto window = OpenSample("every");
  ASSERT_TRUE(window);
  Frames(2);
  EXPECT_EQ(Icons(*window), (std::vector<std::string>{
                                "ui/loot/rating 120",
                                "ui/currencies/crystals 340",
                                "ui/currencies/medals 12",
                                "ui/items/tokens 5",    // a counted product: its count
                                "ui/items/ironEdge -",  // a kept product: its picture, no count
                                "icons/items/gems 40",
                            }));
  EXPECT_EQ(window->titleLabel->GetText(), "Your reward");
  EXPECT_TRUE(window->get_FirstButton()->gameObject()->activeSelf());
  EXPECT_FALSE(window->get_SecondButton()->gameObject()->activeSelf());
  // Laid out once: a refresh (a language change) keeps the row.
  window->Refresh();
  EXPECT_EQ(window->lootRow->GetEntries().size(), 6u);
  window->get_FirstButton()->Click();
  EXPECT_TRUE(window->get_IsClosed());
}

TEST_F(LootRewardWindowTest, ARecordOfAnotherTypeOpensNothingAndAMissingPartIsSkipped) {
  auto foreign = engine::RefCast<LootRewardWindow>(WindowManager::Open(31, RaidMatcherArgs{3}));
  Frames(1);
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "opened without a loot record"));
  if (foreign) {
    EXPECT_TRUE(foreign->lootRow->GetEntries().empty());
  }

  auto loot = std::make_shared<protocol::Loot>();
  auto part = std::make_shared<protocol::CountableItem>();
  part->set_name("no_such_currency");
  part->set_value(3);
  loot->get_currencies().push_back(part);
  loot->set_gems(5);
  auto window = engine::RefCast<LootRewardWindow>(WindowHelpers::ShowWindow31({"", loot}));
  ASSERT_TRUE(window);
  Frames(2);
  EXPECT_EQ(Icons(*window), (std::vector<std::string>{"icons/items/gems 5"}));
  EXPECT_TRUE(log().Contains(engine::LogType::Warning, "no_such_currency"));
  EXPECT_EQ(window->titleLabel->GetText(), "");
}

// It only makes sense online: going offline closes it, with no result.
TEST_F(LootRewardWindowTest, GoingOfflineClosesIt) {
  auto window = OpenSample("every");
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->ListensToOffline());
  OnlineClient::WentOffline().Invoke();
  EXPECT_TRUE(window->get_IsClosed());
  EXPECT_EQ(WindowManager::WindowTypeFor(31), LootRewardWindow::kTypeName);
}

TEST_F(LootRewardWindowTest, LooksAsItsGoldenAndItsTextsAreLegible) {
  engine::Application::set_isPlaying(true);
  ASSERT_TRUE(OpenSample("every"));
  Frames(3);
  testing::ExpectFrameLooksLikeGolden("tests/screens/golden/window_31.png");
}

}  // namespace
}  // namespace riposte
