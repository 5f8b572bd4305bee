// Window 19: a roll spins the prize list up to its top speed, the snapped cell's prize is
// credited and journalled, and the window leaves on the keep or the discard path.
#include "screens/prize_roll_window.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/items/shop_catalog.h"
#include "content/rules/rule_state.h"
#include "core/screens/screen_manager.h"
#include "core/sound/sound_facade.h"
#include "foundation/event_hub.h"
#include "platform/engine/random.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "profile/prize_draw.h"
#include "rules/game_rules.h"
#include "profile/storage/stored_data.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/window_host_fixture.h"
#include "tests/support/game_services_fake.h"
#include "tests/support/rule_hooks_fake.h"
#include "ui/text/localization.h"
#include "ui/windows/feature_windows.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

class PrizeRollWindowTest : public testing::WindowHostTest {
 protected:
  void SetUp() override {
    WindowHostTest::SetUp();
    PrizeRollWindow::RegisterPrefab();
    FeatureWindow::RegisterMissing();
    scripts_ = std::make_shared<testing::RecordingGameServices>();
    scripts_->stageTriggers = {PrizeDrawSteps::kTriggerPrizeItem};
    GameServices::Install(scripts_);
    ASSERT_TRUE(user_.load_string(
        "<User level='2' coins='100' spentCounter='12'><Items><i id='helm'/></Items></User>"));
    GameData::SetProfile(std::make_shared<PlayerProfile>(user_.first_child()));
    hooks_->level = 2;
    hooks_->catalogue = {"boots"};
    ShopCatalog::Instance().GetItemSets().Add(ItemSet("guardian", {{"helm", nullptr}, {"boots@2", nullptr}}));
    SoundFacade::SetMusicVolume(0.9f);
  }
  void TearDown() override {
    WindowManager::ResetForTests();
    UiRoot::ResetForTests();
    WindowStack::ResetForTests();
    UiRoot::ClearRegisteredPrefabs();
    ScreenManager::ResetInstance();
    Localization::ResetForTests();
    GameServices::Install(nullptr);
    RuleState::ResetForTests();
    GameData::Reset();
    SaveScheduler::ResetForTests();
    ShopCatalog::ResetForTests();
    WindowHostTest::TearDown();
  }

  std::shared_ptr<const RewardTable> Reward(const char* xml) {
    auto& doc = rewards_.emplace_back(std::make_unique<pugi::xml_document>());
    EXPECT_TRUE(doc->load_string(xml));
    auto table = std::make_shared<RewardTable>();
    table->Load(doc->first_child(), 0, 0);
    return table;
  }
  // Owned, too high, and the one prize left for the player of level 2.
  PrizeTablePtr Table() {
    auto table = std::make_shared<PrizeTable>();
    table->entries = {{"helm", INT_MIN, INT_MAX, Reward("<t><item id='helm'/></t>")},
                      {"boots", INT_MIN, INT_MAX, Reward("<t><money amount='40'/><item id='boots'/></t>")},
                      {"crown", 5, INT_MAX, Reward("<t><money amount='999'/></t>")}};
    return table;
  }
  engine::Ref<PrizeRollWindow> Open(int rollCount = 0) {
    return engine::RefCast<PrizeRollWindow>(WindowHelpers::ShowWindow19(Table(), rollCount, 0, "wheel:Daily wheel"));
  }

  testing::ScopedRuleHooks hooks_;
  std::shared_ptr<testing::RecordingGameServices> scripts_;
  pugi::xml_document user_;
  std::vector<std::unique_ptr<pugi::xml_document>> rewards_;
};

TEST_F(PrizeRollWindowTest, ARollSpinsSnapsAndCreditsThePrizeWithItsJournalEntry) {
  engine::Random::InitState(7);
  auto window = Open();
  ASSERT_TRUE(window) << "window 19 opens the prize roll";
  Frame();
  ASSERT_EQ(window->entries().size(), 1u) << "the owned helm and the crown above the level are left out";
  EXPECT_EQ(window->entries()[0].id, "boots");

  window->Roll();
  EXPECT_TRUE(window->busy());
  EXPECT_FLOAT_EQ(SoundFacade::GetMusicVolume(), 0.3f) << "the music is lowered while the list spins";
  for (int i = 0; i < 600 && window->state() == PrizeRollWindow::kOpen; ++i) Frame();
  ASSERT_EQ(window->state(), PrizeRollWindow::kRolled);
  EXPECT_GE(window->topSpeed(), 20000.0f);
  EXPECT_LT(window->topSpeed(), 30000.0f);
  EXPECT_TRUE(scripts_->journal.empty()) << "nothing is credited before the snap";

  for (int i = 0; i < 1200 && window->state() == PrizeRollWindow::kRolled; ++i) Frame();
  ASSERT_EQ(window->state(), PrizeRollWindow::kGranted) << "the list slows down and snaps by itself";
  EXPECT_EQ(window->rollCount(), 1);
  EXPECT_FALSE(window->busy());
  EXPECT_FLOAT_EQ(SoundFacade::GetMusicVolume(), 0.9f);
  EXPECT_EQ(GameData::Profile()->GetCoins(), 140);
  EXPECT_EQ(window->claimedProduct(), "boots@2");
  ASSERT_EQ(scripts_->journal.size(), 1u);
  EXPECT_EQ(scripts_->journal[0].first, 10);
  EXPECT_EQ(scripts_->journal[0].second,
            (std::vector<std::string>{"set=guardian", "product=boots@2", "owned=1", "draws=0", "tickets=0",
                                      "spent=12"}));
  EXPECT_EQ(scripts_->slots[PrizeDrawSteps::kPrizeItemSlot], "boots@2");
  EXPECT_EQ(scripts_->fired, std::vector<int>{PrizeDrawSteps::kTriggerPrizeItem});
  EXPECT_EQ(scripts_->scriptRuns, 1);

  // A second snap without a roll credits nothing.
  window->OnSnapped(0, 0, nullptr);
  EXPECT_EQ(GameData::Profile()->GetCoins(), 140);
  EXPECT_EQ(scripts_->journal.size(), 1u);
}

TEST_F(PrizeRollWindowTest, TheWindowLeavesOnTheKeepOrTheDiscardPath) {
  struct Case {
    const char* name;
    bool askedBefore;  // the player chose not to be asked again
    std::function<void(PrizeRollWindow&)> act;
    bool finished;
    std::vector<int> fired;
    bool switchAfter;
  };
  const auto answerLeave = [](PrizeRollWindow& w) {
    w.Leave();
    ASSERT_FALSE(w.get_IsClosed()) << "the player is asked first";
    w.OnLeaveAnswer(WindowResult(0));
  };
  const Case cases[] = {
      {"leave, asked and answered", false, answerLeave, false, {PrizeRollWindow::kTriggerLeft}, true},
      {"leave without asking", true, [](PrizeRollWindow& w) { w.Leave(); }, false, {PrizeRollWindow::kTriggerLeft},
       true},
      {"keep for the shop", false, [](PrizeRollWindow& w) { w.Finish(true, true); }, true,
       {PrizeRollWindow::kTriggerKept}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scripts_->fired.clear();
    GameData::Profile()->SetSpendScreenSwitch(c.askedBefore);
    auto window = Open(1);
    ASSERT_TRUE(window);
    Frame();
    bool finished = false;
    window->Finished.Add(engine::Event<>::Handler([&finished] { finished = true; }));
    c.act(*window);
    EXPECT_TRUE(!window || window->get_IsClosed());
    EXPECT_EQ(finished, c.finished);
    EXPECT_EQ(scripts_->fired, c.fired);
    EXPECT_EQ(GameData::Profile()->IsSpendScreenSwitch(), c.switchAfter);
    Frame();
    WindowHelpers::CloseOpen(7);
    Frame();
  }
}

TEST_F(PrizeRollWindowTest, AnotherAnswerToTheLeaveQuestionKeepsTheWindowOpen) {
  auto window = Open(1);
  Frame();
  window->Leave();
  window->OnLeaveAnswer(WindowResult(1));
  window->OnLeaveAnswer(std::nullopt);
  EXPECT_FALSE(window->get_IsClosed());
  EXPECT_TRUE(scripts_->fired.empty());
  EXPECT_FALSE(GameData::Profile()->IsSpendScreenSwitch());
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

TEST_F(PrizeRollWindowTest, TheFirstRollIsFreeAndLaterOnesTakeThePriceOfTheirCount) {
  struct Case {
    std::vector<int32_t> prices;
    int rollCount;
    int64_t price;
  };
  const Case cases[] = {
      {{5, 10, 20}, 0, 0},  {{5, 10, 20}, -3, 0}, {{5, 10, 20}, 1, 5},
      {{5, 10, 20}, 3, 20}, {{5, 10, 20}, 9, 20}, {{}, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rollCount);
    GameRules::RollPrices() = c.prices;
    EXPECT_EQ(PrizeRollWindow::RollPrice(c.rollCount), c.price);
  }
  GameRules::RollPrices().clear();
}

TEST_F(PrizeRollWindowTest, APaidRollTakesItsPriceInGemsAndCountsItAsSpent) {
  GameRules::RollPrices() = {5, 10, 20};
  struct Case {
    const char* name;
    int64_t gems;
  };
  for (const Case& c : {Case{"more than the price", 25}, Case{"exactly the price", 10}}) {
    SCOPED_TRACE(c.name);
    GameData::Profile()->SetGems(c.gems, PlayerProfile::kReasonNone);
    GameData::Profile()->SetSpentCounter(12);
    auto window = Open(2);
    ASSERT_TRUE(window);
    Frame();
    EXPECT_EQ(window->price(), 10);
    window->Roll();
    EXPECT_TRUE(window->busy());
    EXPECT_EQ(GameData::Profile()->GetGems(), c.gems - 10);
    EXPECT_EQ(GameData::Profile()->GetSpentCounter(), 22);
    EXPECT_EQ(scripts_->slots[PrizeRollWindow::kRollCountSlot], "2");
    window->Finish(false);
    Frame();
  }
  GameRules::RollPrices().clear();
}

TEST_F(PrizeRollWindowTest, WithoutTheGemsTheRollOffersTheShopInstead) {
  GameRules::RollPrices() = {5, 10, 20};
  GameData::Profile()->SetGems(9, PlayerProfile::kReasonNone);
  auto window = Open(2);
  ASSERT_TRUE(window);
  Frame();
  bool finished = false;
  window->Finished.Add(engine::Event<>::Handler([&finished] { finished = true; }));
  window->Roll();
  EXPECT_FALSE(window->busy()) << "nothing spins";
  EXPECT_EQ(GameData::Profile()->GetGems(), 9);
  EXPECT_EQ(GameData::Profile()->GetSpentCounter(), 12);
  EXPECT_TRUE(WindowManager::GetWindow(7)) << "the way to the shop opens";

  window->OnShopAnswer(WindowResult(0));
  EXPECT_FALSE(window->get_IsClosed()) << "only a positive answer leaves";
  window->OnShopAnswer(WindowResult(1));
  EXPECT_TRUE(window->get_IsClosed());
  EXPECT_TRUE(finished) << "the keep path";
  EXPECT_EQ(scripts_->fired, std::vector<int>{PrizeRollWindow::kTriggerKept});
  EXPECT_EQ(ScreenManager::Instance().GetCurrentScreen(), PrizeRollWindow::kShopScreen);
  GameRules::RollPrices().clear();
}

}  // namespace
}  // namespace riposte
