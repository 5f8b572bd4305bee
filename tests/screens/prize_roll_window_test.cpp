// Window 19: over the hub it borrows, a roll spins the prize list up to its top speed, the
// snapped cell's prize is credited and journalled and saved with the roll's price, the win plays
// and the window leaves on the keep or the discard path; a prize that cannot be credited gives
// the price back.
#include "screens/prize_roll_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/items/item_definition.h"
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
#include "storage/stored_data.h"
#include "platform/engine/application.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/hierarchy_dump.h"
#include "platform/engine/resources.h"
#include "screens/hub/hub_builder.h"
#include "screens/main_menu_screen.h"
#include "screens/prize_table.h"
#include "services/progress_sync.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/golden_picture.h"
#include "tests/support/source_files.h"
#include "tests/support/window_host_fixture.h"
#include "tests/support/game_services_fake.h"
#include "tests/support/rule_hooks_fake.h"
#include "ui/text/localization.h"
#include "ui/windows/feature_windows.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"
#include "tests/support/game_services_install.h"

namespace riposte {
namespace {

// Drives the prize roll window through whole rolls, frame by frame, against a staged hub, main
// menu and player of level 2 with 100 coins and one owned item. A test opens the window, lets a
// frame pass so the list fills, starts a roll and runs frames while the state goes from kOpen
// through kRolled to kGranted. The outcome is then read from the profile, from the recorded
// journal, slots and triggers, and from the save scheduler. Roll prices, the music volume, the
// random seed and the current profile are shared outside the window, so the tests that depend on
// them set them before rolling.
class PrizeRollWindowTest : public testing::WindowHostTest {
 protected:
  void SetUp() override {
    WindowHostTest::SetUp();
    // The art set, as the player sees the window.
    engine::Resources::SetRoot((testing::SourceRoot() / "assets").string());
    PrizeRollWindow::RegisterPrefab();
    FeatureWindow::RegisterMissing();
    scripts_ = std::make_shared<testing::RecordingGameServices>();
    // This trigger is listed as one a script takes, so winning an item counts as a script run in
    // the fake; the first test expects exactly one.
    scripts_->stageTriggers = {PrizeDrawSteps::kTriggerPrizeItem};
    InstallTestGameServices(scripts_);
    ASSERT_TRUE(user_.load_string(
        "<User level='2' coins='100' spentCounter='12'><Items><i id='helm'/></Items></User>"));
    // The profile is built on a node of user_. A pugixml node is a handle into its document, which
    // is why the document is a fixture member and not a local here.
    GameData::SetProfile(std::make_shared<PlayerProfile>(user_.first_child()));
    // The window waits for the main menu and the hub above it.
    hub_ = HubBuilder::BuildCanvas();
    menu_ = engine::GameObject::Create("MainMenu")->AddComponent<MainMenuScreen>();
    hooks_->level = 2;
    hooks_->catalogue = {"boots"};
    // The set names the boots as "boots@2", the spelling under which the window claims the prize
    // "boots" for this player of level 2. With the helm already owned, the journal can report the
    // set "guardian" with one owned item.
    ShopCatalog::Instance().GetItemSets().Add(ItemSet("guardian", {{"helm", nullptr}, {"boots@2", nullptr}}));
    // A volume unlike the 0.3 used during a spin, so a test can tell that the old level was really
    // put back.
    SoundFacade::SetMusicVolume(0.9f);
  }
  void TearDown() override {
    // The prices live in a shared table and would carry over into the next test. Clearing them
    // here also covers a test that left early through a failed ASSERT.
    GameRules::RollPrices().clear();
    InstallTestGameServices(nullptr);
    WindowHostTest::TearDown();
  }

  std::shared_ptr<const RewardTable> Reward(const char* xml) {
    // The parsed documents are kept in rewards_ so that nodes a reward table may still refer to
    // stay valid. Holding them by pointer keeps their addresses fixed while the vector grows. The
    // check on the next line is an EXPECT because an ASSERT cannot be used in a function that
    // returns a value.
    auto& doc = rewards_.emplace_back(std::make_unique<pugi::xml_document>());
    EXPECT_TRUE(doc->load_string(xml));
    auto table = std::make_shared<RewardTable>();
    table->Load(doc->first_child(), 0, 0);
    return table;
  }
  // Owned, too high, and the one prize left for the player of level 2.
  PrizeTablePtr Table() {
    auto table = std::make_shared<PrizeTable>();
    // INT_MIN to INT_MAX leaves the level open. The crown starts at level 5, so the player of
    // level 2 cannot draw it, and the helm is already owned. What remains is the boots, whose 40
    // coins take the player from 100 to 140; the crown's 999 would stand out at once if it slipped
    // through.
    table->entries = {{"helm", INT_MIN, INT_MAX, Reward("<t><item id='helm'/></t>")},
                      {"boots", INT_MIN, INT_MAX, Reward("<t><money amount='40'/><item id='boots'/></t>")},
                      {"crown", 5, INT_MAX, Reward("<t><money amount='999'/></t>")}};
    return table;
  }
  engine::Ref<PrizeRollWindow> Open(int rollCount = 0, PrizeTablePtr table = nullptr) {
    // The window comes back with an empty prize list, which is filled during the next frame once
    // the hub is borrowed. Callers therefore run Frame() before they look at the entries, the
    // price or the cells.
    return engine::RefCast<PrizeRollWindow>(
        WindowHelpers::ShowWindow19(table ? table : Table(), rollCount, 0, "wheel:Daily wheel"));
  }
  // The shipped tables.
  static PrizeTablePtr Shipped(const char* name) {
    EXPECT_TRUE(PrizeTables::LoadText(testing::ReadSourceFile(std::string("assets/") + prize_table_names::kFile)));
    return PrizeTables::Find(name);
  }
  // Frames until the window's state leaves `from` (bounded).
  void FramesWhile(const engine::Ref<PrizeRollWindow>& window, int from, int bound = 1200) {
    // Running into the bound is not reported here: the loop just ends with the state unchanged, so
    // callers assert the state they expect afterwards. The reference is tested on each turn
    // because a frame may destroy the window.
    for (int i = 0; i < bound && window && window->state() == from; ++i) Frame();
  }
  void FramesWhileBusy(const engine::Ref<PrizeRollWindow>& window, int bound = 600) {
    // The window stays busy past kGranted while the win plays, so waiting for the state alone is
    // not enough before finishing it or starting another roll.
    for (int i = 0; i < bound && window && window->busy(); ++i) Frame();
  }

  engine::Ref<HubScreen> hub_;
  engine::Ref<MainMenuScreen> menu_;
  testing::ScopedRuleHooks hooks_;
  std::shared_ptr<testing::RecordingGameServices> scripts_;
  pugi::xml_document user_;
  std::vector<std::unique_ptr<pugi::xml_document>> rewards_;
};

TEST_F(PrizeRollWindowTest, ARollSpinsSnapsAndCreditsThePrizeWithItsJournalEntry) {
  // The seed makes the random top speed repeatable. The prize does not depend on it here, since
  // the list holds a single entry.
  engine::Random::InitState(7);
  auto window = Open();
  ASSERT_TRUE(window) << "window 19 opens the prize roll";
  Frame();
  ASSERT_EQ(window->entries().size(), 1u) << "the owned helm and the crown above the level are left out";
  EXPECT_EQ(window->entries()[0].id, "boots");

  // The window was opened with a roll count of 0, so this roll is free and the spent counter stays
  // at 12, as the journal entry below shows.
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
  EXPECT_TRUE(window->busy()) << "the win plays first";
  EXPECT_TRUE(window->reveal->activeSelf());
  EXPECT_TRUE(window->winAnimation->gameObject()->activeSelf());
  EXPECT_EQ(window->shaker->ShakeInstances().size(), 1u) << "one shake";
  EXPECT_TRUE(ProgressSync::IsPending());
  FramesWhileBusy(window);
  EXPECT_FALSE(window->busy()) << "ready once the won cell has faded";
  EXPECT_FALSE(window->winAnimation->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(SoundFacade::GetMusicVolume(), 0.9f);
  EXPECT_EQ(GameData::Profile()->GetCoins(), 140);
  EXPECT_EQ(window->claimedProduct(), "boots@2");
  ASSERT_EQ(scripts_->journal.size(), 1u);
  EXPECT_EQ(scripts_->journal[0].first, 10);
  // The values follow from the fixture: the helm is the one owned item of the set, and 12 is the
  // spentCounter of the user's XML, which a free roll does not raise.
  EXPECT_EQ(scripts_->journal[0].second,
            (std::vector<std::string>{"set=guardian", "product=boots@2", "owned=1", "draws=0", "tickets=0",
                                      "spent=12"}));
  EXPECT_EQ(scripts_->slots[PrizeDrawSteps::kPrizeItemSlot], "boots@2");
  EXPECT_EQ(scripts_->fired, std::vector<int>{PrizeDrawSteps::kTriggerPrizeItem});
  EXPECT_EQ(scripts_->scriptRuns, 1);

  // A second snap without a roll credits nothing.
  window->OnSnapped(0, 0, nullptr);
  // The state has already moved on to kGranted when this snap arrives. Were the prize credited
  // again, the coins would stand at 180 and the journal would hold two entries.
  EXPECT_EQ(GameData::Profile()->GetCoins(), 140);
  EXPECT_EQ(scripts_->journal.size(), 1u);
}

// Runs four ways out of the window. The discard path fires kTriggerLeft and leaves Finished
// silent, while the keep path fires kTriggerKept and raises Finished, which is what the opener
// listens to. A new window is opened for each case with a roll count of 1.
TEST_F(PrizeRollWindowTest, TheWindowLeavesOnTheKeepOrTheDiscardPath) {
  struct Case {
    const char* name;
    bool askedBefore;  // the player chose not to be asked again
    std::function<void(PrizeRollWindow&)> act;
    bool finished;
    std::vector<int> fired;
    // Answering the leave question turns the switch on, so the first case goes from false to true.
    // The second starts with it on and is not asked; the keep path leaves it off.
    bool switchAfter;
  };
  // Result 0 is the answer that leaves. The ASSERT inside returns from this lambda alone, so the
  // checks in the loop still run after it fails.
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
      {"the hub's currency panel", false, [](PrizeRollWindow&) { HubScreen::Instance()->currencyPanel->Clicked.Invoke(); },
       true, {PrizeRollWindow::kTriggerKept}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scripts_->fired.clear();
    // The profile is shared by the cases, and the first one leaves the switch on. Without this
    // line the later cases would start from the wrong setting.
    GameData::Profile()->SetSpendScreenSwitch(c.askedBefore);
    auto window = Open(1);
    ASSERT_TRUE(window);
    Frame();
    bool finished = false;
    // The handler holds a reference to a local of this pass, so the window has to be closed before
    // the pass ends.
    window->Finished.Add(engine::Event<>::Handler([&finished] { finished = true; }));
    c.act(*window);
    // Closing may already have destroyed the window, in which case the reference is empty and
    // get_IsClosed() must not be called through it.
    EXPECT_TRUE(!window || window->get_IsClosed());
    EXPECT_EQ(finished, c.finished);
    EXPECT_EQ(scripts_->fired, c.fired);
    EXPECT_EQ(GameData::Profile()->IsSpendScreenSwitch(), c.switchAfter);
    Frame();
    // The answer was handed straight to the window and not given through the question itself, so a
    // question still open as window 7 is closed by hand before the next case opens its own.
    WindowHelpers::CloseOpen(7);
    Frame();
  }
}

// The counterpart of the answer 0 that leaves: neither 1 nor a missing result closes the window,
// fires a trigger or records the wish not to be asked again.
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

// The price is looked up by the number of rolls already made: a count of 0 or less is free, count
// n takes the nth price, and a count beyond the list takes the last one. With 5, 10 and 20, count
// 1 costs 5, count 3 costs 20 and so does count 9. An empty list makes any roll free.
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

// A roll count of 2 takes the second price, 10. The gems go from 25 to 15 or from 10 to 0, and the
// spent counter from 12 to 22, at the click and before the list has stopped.
TEST_F(PrizeRollWindowTest, APaidRollTakesItsPriceInGemsAndCountsItAsSpent) {
  GameRules::RollPrices() = {5, 10, 20};
  struct Case {
    const char* name;
    int64_t gems;
  };
  // The second amount is the boundary: having exactly the price is enough to roll.
  for (const Case& c : {Case{"more than the price", 25}, Case{"exactly the price", 10}}) {
    SCOPED_TRACE(c.name);
    GameData::Profile()->SetGems(c.gems, PlayerProfile::kReasonNone);
    GameData::Profile()->SetSpentCounter(12);
    auto window = Open(2);
    ASSERT_TRUE(window);
    Frame();
    EXPECT_EQ(window->price(), 10);
    window->rollButton->Click();
    EXPECT_TRUE(window->busy());
    EXPECT_EQ(GameData::Profile()->GetGems(), c.gems - 10);
    EXPECT_EQ(GameData::Profile()->GetSpentCounter(), 22);
    EXPECT_EQ(scripts_->slots[PrizeRollWindow::kRollCountSlot], "2");
    // While the list spins, the charge is not written without its prize.
    const PlayerProfile* profile = GameData::Profile().get();
    // The hold lasts from the charge to the grant. A save in between would store a player who has
    // paid and won nothing, which a restart could not put right.
    EXPECT_TRUE(SaveScheduler::IsHeld(profile));
    FramesWhile(window, PrizeRollWindow::kOpen);
    FramesWhile(window, PrizeRollWindow::kRolled);
    ASSERT_EQ(window->state(), PrizeRollWindow::kGranted);
    EXPECT_EQ(GameData::Profile()->GetCoins(), 140) << "the boots' money";
    EXPECT_EQ(hub_->currencyPanel->gemsText->GetText(), engine::FormatInt(c.gems - 10)) << "the hub shows the charge";
    EXPECT_FALSE(SaveScheduler::IsHeld(profile));
    EXPECT_EQ(profile->GetState(), StoredData::kSaveRequested) << "one save takes the charge and the prize";
    // The charge stops being pending once the prize is credited, so closing the window from here
    // on has nothing to give back.
    EXPECT_EQ(window->pendingCharge(), 0);
    FramesWhileBusy(window);
    window->Finish(false);
    Frame();
    // The next case again expects 100 + 40 coins, and its save request must come from its own roll
    // and not be left over from this one.
    GameData::Profile()->SetCoins(100);
    GameData::Profile()->MarkClean();
  }
}

TEST_F(PrizeRollWindowTest, WithoutTheGemsTheRollOffersTheShopInstead) {
  GameRules::RollPrices() = {5, 10, 20};
  // One gem short of the price of 10, so the roll must be refused as a whole: no charge, no spin
  // and no change to the spent counter.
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

  // The results mean the opposite of those of the leave question: here 0 stays and 1 leaves, on
  // the keep path and on to the shop screen.
  window->OnShopAnswer(WindowResult(0));
  EXPECT_FALSE(window->get_IsClosed()) << "only a positive answer leaves";
  window->OnShopAnswer(WindowResult(1));
  EXPECT_TRUE(window->get_IsClosed());
  EXPECT_TRUE(finished) << "the keep path";
  EXPECT_EQ(scripts_->fired, std::vector<int>{PrizeRollWindow::kTriggerKept});
  EXPECT_EQ(ScreenManager::Instance().GetCurrentScreen(), PrizeRollWindow::kShopScreen);
}

// A paid roll whose prize cannot be credited, or whose window goes during the spin, costs
// nothing: the gems and the spent counter come back and the window is ready for another roll.
TEST_F(PrizeRollWindowTest, ARollThatCannotBeCreditedGivesItsPriceBack) {
  GameRules::RollPrices() = {5, 10, 20};
  // A table with a single entry leaves no doubt about which prize the list stops on, whatever the
  // random draw.
  const auto one = [this](PrizeEntry entry) {
    auto table = std::make_shared<PrizeTable>();
    table->entries = {std::move(entry)};
    return table;
  };
  struct Case {
    const char* name;
    PrizeTablePtr table;
    bool dropAnimation;
    bool closeDuringSpin;
  };
  // The first entry has no reward at all and the second has one, but its last field is 0. The
  // other two could credit 40 coins and fail for reasons outside the prize: a win animation
  // without frames, and a window closed during the spin.
  const Case cases[] = {
      {"no content", one({"ghost", INT_MIN, INT_MAX, nullptr}), false, false},
      {"an amount of kind 0", one({"nothing", INT_MIN, INT_MAX, Reward("<t><money amount='5'/></t>"), 0}), false, false},
      {"no win animation", one({"boots", INT_MIN, INT_MAX, Reward("<t><money amount='40'/></t>")}), true, false},
      {"the window closes mid-spin", one({"boots", INT_MIN, INT_MAX, Reward("<t><money amount='40'/></t>")}), false,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same error text is expected in each case, so a message from the previous pass must not
    // satisfy this one.
    log().Clear();
    GameData::Profile()->SetGems(30, PlayerProfile::kReasonNone);
    GameData::Profile()->SetSpentCounter(12);
    auto window = Open(2, c.table);
    ASSERT_TRUE(window);
    Frame();
    // The frames are removed after the window has opened and before the roll, so the price is
    // taken first and the failure shows up when the prize is due.
    if (c.dropAnimation) window->winAnimation->SetFrames({});
    window->rollButton->Click();
    // Shows that the 10 gems were really taken. The 30 seen further down is then a refund and not
    // a roll that was never charged.
    EXPECT_EQ(GameData::Profile()->GetGems(), 20);
    if (c.closeDuringSpin) {
      // Five frames are far too few for the list to stop, so the window closes with the charge
      // still pending and has to return it on its way out.
      Frames(5);
      window->CloseWithResult(0);
      Frame();
    } else {
      FramesWhile(window, PrizeRollWindow::kOpen);
      FramesWhile(window, PrizeRollWindow::kRolled);
    }
    EXPECT_EQ(GameData::Profile()->GetGems(), 30);
    EXPECT_EQ(GameData::Profile()->GetSpentCounter(), 12);
    EXPECT_EQ(GameData::Profile()->GetCoins(), 100) << "nothing credited";
    EXPECT_FALSE(SaveScheduler::IsHeld(GameData::Profile().get()));
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "the roll is given back"));
    if (!c.closeDuringSpin) {
      ASSERT_TRUE(window);
      EXPECT_EQ(window->state(), PrizeRollWindow::kOpen);
      EXPECT_FALSE(window->busy());
      // A credited roll raises the count by one. Here it stays at 2, so the next try costs 10
      // again and not 20.
      EXPECT_EQ(window->rollCount(), 2) << "the roll did not count";
      EXPECT_TRUE(window->rollButton->interactable());
      window->Finish(false);
      Frame();
    }
    EXPECT_FALSE(hub_->HostBindings().size()) << "the hub went back";
  }
}

// While the window is open the hub is lent to it and does not answer; the table's kind picks
// the look; the cells show the first item or the amount of the prize.
TEST_F(PrizeRollWindowTest, TheWindowBorrowsTheHubAndShowsItsTable) {
  pugi::xml_document owner;
  ASSERT_TRUE(owner.load_string("<User level='2' coins='100'><Items><i id='ironEdge'/></Items></User>"));
  GameData::SetProfile(std::make_shared<PlayerProfile>(owner.first_child()));
  auto window = Open(0, Shipped("first_fight"));
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->entries().empty()) << "the list fills once the hub is there";
  Frame();
  ASSERT_TRUE(window->holdsHub());
  ASSERT_EQ(hub_->HostBindings().size(), 1u);
  EXPECT_FALSE(hub_->IsInteractive());
  // The player of this test owns the ironEdge, so the table offers the coin purse and the gem
  // pouch.
  ASSERT_EQ(window->entries().size(), 2u) << "the owned edge is left out";
  EXPECT_EQ(window->lookKind(), 0);
  EXPECT_FLOAT_EQ(window->decorations[2]->rectTransform()->anchoredPosition().y, 215.0f);
  // The first frame borrows the hub and fills the entries; the cells are read one frame later.
  Frame();
  std::vector<std::string> cells;
  // The shown cells (the inactive template left out).
  for (const auto& cell : window->scroller->gameObject()->GetComponentsInChildren<PrizeCellView>()) {
    cells.push_back(cell->DumpState());
  }
  // The list may show a prize in more than one cell. Since std::unique drops equal neighbours and
  // nothing else, the states are sorted first, which also makes the check independent of the
  // scroll position.
  std::sort(cells.begin(), cells.end());
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
  EXPECT_EQ(cells, (std::vector<std::string>{"prize=coin_purse amount=150", "prize=gem_pouch amount=5"}));
  window->CloseWithResult(0);
  Frame();
  EXPECT_TRUE(hub_->HostBindings().empty());
  EXPECT_TRUE(hub_->IsInteractive());

  auto champion = Open(0, Shipped("champion"));
  Frame();
  EXPECT_EQ(champion->lookKind(), 1);
  EXPECT_FLOAT_EQ(champion->decorations[2]->rectTransform()->anchoredPosition().y, 220.0f);
  EXPECT_EQ(champion->scroller->padding.top, 60);
  champion->CloseWithResult(0);
  Frame();
}

// The window after a free roll's win, as the player sees it (a fixed seed: the list always
// stops on the same prize), and its tree.
TEST_F(PrizeRollWindowTest, AfterAWinLooksAsItsGolden) {
  engine::Application::set_isPlaying(true);
  engine::Random::InitState(11);
  auto window = Open(0, Shipped("first_fight"));
  ASSERT_TRUE(window);
  Frames(2);
  window->rollButton->Click();
  FramesWhile(window, PrizeRollWindow::kOpen);
  FramesWhile(window, PrizeRollWindow::kRolled);
  ASSERT_EQ(window->state(), PrizeRollWindow::kGranted);
  // The picture is taken a few frames into the win, while it is still playing. The frame counts in
  // this test belong to the golden: changing one captures a different moment.
  Frames(4);
  testing::ExpectFrameLooksLikeGolden("tests/screens/golden/prize_roll_win.png");
  // The window's own content: the borrowed hub has a golden tree of its own.
  const std::string dump = engine::HierarchyDump::DescribeTree(*window->shaker->gameObject());
  const char* golden = "tests/screens/golden/prize_roll_tree.txt";
  // With the variable starting with '1', the tree is written to the source folder first, and the
  // comparison below then reads back what was just written. The null test has to come before the
  // first character is looked at.
  if (const char* update = std::getenv("RIPOSTE_UPDATE_GOLDEN"); update && *update == '1') {
    ASSERT_TRUE(engine::WriteFileAtomic((testing::SourceRoot() / golden).string(), dump));
  }
  EXPECT_EQ(dump, testing::ReadSourceFile(golden));
  FramesWhileBusy(window);
  window->Finish(false);
  Frame();
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

// Without an item prize the list opens on the first prize holding the key; an item prize still
// comes first.
TEST_F(PrizeRollWindowTest, TheListOpensOnItsFirstItemPrizeElseOnItsFirstKey) {
  // Opens a window on the given prizes, reads where the list stands after its first frame and
  // closes it again, so the next call starts with the hub free. The positions are compared with
  // each other and not with fixed numbers, which would tie the test to the layout.
  const auto positionFor = [&](std::vector<PrizeEntry> entries) {
    auto table = std::make_shared<PrizeTable>();
    table->entries = std::move(entries);
    auto window = Open(0, table);
    Frame();
    const float position = window->scroller->ScrollPosition();
    window->CloseWithResult(0);
    Frame();
    return position;
  };
  const PrizeEntry coins{"purse", INT_MIN, INT_MAX, Reward("<t><money amount='10'/></t>"), 1};
  const PrizeEntry gems{"pouch", INT_MIN, INT_MAX, Reward("<t><currency id='gems' amount='3'/></t>"), 2};
  // The last field is 2, as for the gems, so what sets this prize apart is the currency id 'key'
  // inside its reward.
  const PrizeEntry key{"key_prize", INT_MIN, INT_MAX, Reward("<t><currency id='key' amount='1'/></t>"), 2};
  const PrizeEntry boots{"boots", INT_MIN, INT_MAX, Reward("<t><item id='boots'/></t>")};
  // The lists compared have three entries each, so a different position comes from the entry
  // chosen and not from the length of the list.
  const float none = positionFor({coins, gems, coins});
  const float onKey = positionFor({coins, key, coins});
  EXPECT_NE(none, onKey);
  EXPECT_EQ(positionFor({coins, key, gems}), onKey);  // the first key
  // Both lists have the boots in third place and differ in the second entry alone. Equal positions
  // mean that the key was passed over for the item.
  EXPECT_EQ(positionFor({coins, key, boots}), positionFor({coins, gems, boots}));  // the item wins
}

// Item icons of the turned slot kinds show at 60°, the others upright.
TEST_F(PrizeRollWindowTest, WeaponIconsShowTurned) {
  // The items must be in the catalogue before the window opens, since the slot kind that decides
  // the turn is the item's Category and is not part of the prize entry.
  for (const auto& [id, slot] : {std::pair<const char*, const char*>{"ironEdge", "weapon"}, {"paddedGuard", "armour"}}) {
    auto item = std::make_shared<ShopItem>();
    item->Id = id;
    item->Category = slot;
    ShopCatalog::Instance().Add(item);
  }
  auto table = std::make_shared<PrizeTable>();
  table->entries = {{"ironEdge", INT_MIN, INT_MAX, Reward("<t><item id='ironEdge'/></t>")},
                    {"paddedGuard", INT_MIN, INT_MAX, Reward("<t><item id='paddedGuard'/></t>")}};
  auto window = Open(0, table);
  Frame();
  Frame();
  std::map<std::string, float> turns;
  for (const auto& cell : window->scroller->gameObject()->GetComponentsInChildren<PrizeCellView>()) {
    // Cells without a prize are skipped. Repeated cells of one prize fall onto the same key, so
    // two entries in the map mean that both items were shown.
    if (cell->filled) turns[cell->entry.id] = cell->icon->transform()->localEulerAngles().z;
  }
  ASSERT_EQ(turns.size(), 2u);
  EXPECT_FLOAT_EQ(turns["ironEdge"], PrizeCellView::kTurnDegrees);
  EXPECT_FLOAT_EQ(turns["paddedGuard"], 0.0f);
  window->CloseWithResult(0);
  Frame();
}

// An item prize shows its sub-items under its icon, each by its definition's picture and a
// missing picture as the stand-in; a refresh replaces them instead of adding more.
TEST_F(PrizeRollWindowTest, AnItemPrizeShowsItsSubItemsUnderItsIcon) {
  auto item = std::make_shared<ShopItem>();
  item->Id = "ironEdge";
  item->Category = "weapon";
  auto keen = std::make_shared<ItemDefinition>();
  keen->id = "keenEdge";
  keen->text1 = "keen";
  auto step = std::make_shared<ItemDefinition>();
  step->id = "quickStep";
  step->text1 = "step";
  auto unpictured = std::make_shared<ItemDefinition>();
  unpictured->id = "nowhere";
  item->Perks = {keen, step, unpictured};
  ShopCatalog::Instance().Add(item);
  auto table = std::make_shared<PrizeTable>();
  table->entries = {{"ironEdge", INT_MIN, INT_MAX, Reward("<t><item id='ironEdge'/></t>")},
                    {"purse", INT_MIN, INT_MAX, Reward("<t><money amount='40'/></t>"), 1, "coins"}};
  auto window = Open(0, table);
  Frame();
  Frame();
  std::vector<engine::Ref<PrizeCellView>> items, amounts;
  for (const auto& cell : window->scroller->gameObject()->GetComponentsInChildren<PrizeCellView>()) {
    if (cell->filled) (cell->itemMode ? items : amounts).push_back(cell);
  }
  // Without these two checks the loops below would pass without having looked at a single cell.
  ASSERT_FALSE(items.empty());
  ASSERT_FALSE(amounts.empty());
  for (const auto& cell : items) {
    // The cell has already been filled once, so this is a second build. Icons added instead of
    // replaced would make six and not three.
    cell->RefreshCellView();
    const auto icons = cell->GetSubItemIcons();
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_EQ(icons[0]->GetPath(), std::string(PrizeCellView::kSubItemIconFolder) + "keen");
    ASSERT_TRUE(icons[0]->sprite());
    EXPECT_EQ(icons[0]->sprite()->name(), "keen");
    EXPECT_EQ(icons[1]->GetPath(), std::string(PrizeCellView::kSubItemIconFolder) + "step");
    EXPECT_EQ(icons[2]->GetPath(), PrizeCellView::kFallbackIcon) << "no picture of that name";
    EXPECT_FLOAT_EQ(icons[0]->transform()->localScale().x, PrizeCellView::kSubItemScale);
    EXPECT_FLOAT_EQ(icons[1]->rectTransform()->anchoredPosition().x, 0.0f) << "centred under the item";
    EXPECT_LT(icons[0]->rectTransform()->anchoredPosition().x, icons[1]->rectTransform()->anchoredPosition().x);
    EXPECT_TRUE(cell->itemContainer->activeSelf());
  }
  for (const auto& cell : amounts) EXPECT_FALSE(cell->itemContainer->activeSelf());
  // The list opens on the item, its perks in a row under its icon.
  Frames(2);
  testing::ExpectFrameLooksLikeGolden("tests/screens/golden/prize_roll_items.png");
  window->CloseWithResult(0);
  Frame();
}

}  // namespace
}  // namespace riposte
