// Window 29 on a clock the test holds: the fight button's caption, state and fill and the
// second button's mode and price for a running, an ended and an exact-step cool-down, a won
// battle and a boss without a skip; the round time running out; the two answers on result key
// 1; the cards of each opening; and a wrong record.
#include "online/online_hosts.h"
#include "online/online_services.h"
#include "online/raids/raid_window.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/online_names.h"
#include "online/online_session.h"
#include "online/raids/raid_battle_info_util.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/localized_fixture.h"

namespace riposte {
namespace {

// The fixture reports this id as the local player's, and the built battle lists its one player
// under the same id. The two must match for the window to find the player's own entry in the
// record.
constexpr std::int64_t kRaidWindowOwnId = 7;
// The clock stands still at this value, so a cool-down is given as an offset from it: 130000 left
// means an end at 1130000, and a negative offset puts the end in the past.
constexpr std::int64_t kRaidWindowNow = 1000000;

// `firstUnsigned` is the length in seconds of one paid cool-down step and `secondUnsigned` the
// gems for a started step; 0 gems means the boss offers no skip. The 120 s timer matches the
// 120000 ms progress range that `Open` sets.
std::shared_ptr<RaidBossDef> RaidWindowBoss(std::uint32_t stepSeconds, std::uint32_t gems) {
  auto boss = std::make_shared<RaidBossDef>("21", "ogre", "", "", "", 0, 0, 0.0f, 0.0f, "", "", "", "", "", "");
  boss->GetSettings().timerSeconds = 120;
  boss->GetSettings().firstUnsigned = stepSeconds;
  boss->GetSettings().secondUnsigned = gems;
  return boss;
}

// A boss at 0 hp makes the battle a won one, whatever cool-down is left. The battle id is above
// the 32-bit range, so it has to stay a 64-bit value.
std::shared_ptr<protocol::RaidBattleInfo> RaidWindowBattle(std::int32_t bossHp) {
  auto info = std::make_shared<protocol::RaidBattleInfo>();
  info->set_battle_id(5000000001);
  auto boss = std::make_shared<protocol::RaidBoss>();
  boss->set_boss_id(11);
  boss->set_cur_hp(bossHp);
  boss->set_max_hp(6000);
  info->set_boss(boss);
  auto own = std::make_shared<protocol::RaidBattlePlayer>();
  own->set_player_id(kRaidWindowOwnId);
  own->set_damage_done(900);
  info->get_players().push_back(own);
  return info;
}

class RaidWindowTest : public testing::LocalizedEngineTest {
 protected:
  // The sources are shared by the whole process, so they are set before a window opens and emptied
  // again in `TearDown`; otherwise the fixed clock would leak into later tests.
  void SetUp() override {
    LocalizedEngineTest::SetUp();
    OnlineServices::Current().raidBattleSources = {
        [] { return kRaidWindowNow; }, [] { return std::int64_t{120000}; },
        [](std::int32_t) { return 0.0f; }, [] { return kRaidWindowOwnId; }};
  }
  void TearDown() override {
    OnlineServices::Current().raidBattleSources = {};
    LocalizedEngineTest::TearDown();
  }
  // The handlers go on before `OpenFromArgs`, because opening can itself close the window and that
  // result would be missed. The range is set before the cool-down's end, which refreshes fill and
  // price at once: the tests read them without a tick in between.
  engine::Ref<RaidWindow> Open(RaidWindowArgs args, std::int64_t coolDownLeftMs) {
    auto root = engine::GameObject::CreateWith<engine::RectTransform>("RaidWindow");
    auto window = root->AddComponent<RaidWindow>();
    window->AddHandler(WindowBase::kResultEvent, WindowBase::Callback([this](WindowResult r) { closes.push_back(r); }));
    window->AddHandler(RaidWindow::kResultKey, WindowBase::Callback([this](WindowResult r) { answers.push_back(r); }));
    window->OpenFromArgs(std::any(std::move(args)));
    window->SetProgressRange(0.0f, 120000.0f);
    window->SetCoolDownEnd(kRaidWindowNow + coolDownLeftMs);
    return window;
  }
  // The common case: ten minutes of round time, so the round does not run out while a test looks
  // at the cool-down.
  engine::Ref<RaidWindow> Open(std::int64_t coolDownLeftMs, std::int32_t bossHp = 3000,
                               std::shared_ptr<RaidBossDef> boss = RaidWindowBoss(60, 5)) {
    return Open(RaidWindowArgs{600000, RaidWindowBattle(bossHp), std::move(boss)}, coolDownLeftMs);
  }
  static std::string FightCaption(const RaidWindow& w) { return w.fightButton->caption->GetText(); }
  static std::string SecondCaption(const RaidWindow& w) { return w.skipButton->caption->GetText(); }

  // `closes` takes the results the window closes with, `answers` those sent under `kResultKey`; an
  // empty optional is a result too, so a press without a value still adds an entry.
  std::vector<WindowResult> closes;
  std::vector<WindowResult> answers;
};

TEST_F(RaidWindowTest, CaptionsStatesAndPricesFollowTheCoolDown) {
  struct Case {
    const char* what;
    std::int64_t coolDownLeftMs;
    std::int32_t bossHp;
    std::uint32_t gems;
    std::string fightCaption;
    bool fightReady;
    float progress;
    int mode;
    std::int64_t price;
    // The price counts started steps: 130000 ms is two full steps of 60 s and part of a third, so
    // 3 * 5 = 15 gems. One millisecond over a step already costs a second one, though the caption,
    // cut to whole seconds, still reads 01:00. The fill is 120000 minus the time left, held at 0
    // for longer cool-downs: 120000 - 60001 = 59999. A won battle ignores the running cool-down,
    // and without a skip price the second button leads to the shop while the fight button keeps
    // counting.
    std::string secondCaption;
  } const cases[] = {
      {"running", 130000, 3000, 5, "02:10", false, 0.0f, 1, 15, "Skip for 15 gems"},
      {"exactly one step", 60000, 3000, 5, "01:00", false, 60000.0f, 1, 5, "Skip for 5 gems"},
      {"a step and a millisecond", 60001, 3000, 5, "01:00", false, 59999.0f, 1, 10, "Skip for 10 gems"},
      {"over an hour", 3600000, 3000, 5, "01:00:00", false, 0.0f, 1, 300, "Skip for 300 gems"},
      {"ended", -5000, 3000, 5, "Fight", true, 120000.0f, 2, 0, "Shop"},
      {"won", 130000, 0, 5, "Claim the win", true, 120000.0f, 2, 0, "Shop"},
      {"no skip offered", 130000, 3000, 0, "02:10", false, 0.0f, 2, 0, "Shop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto window = Open(c.coolDownLeftMs, c.bossHp, RaidWindowBoss(60, c.gems));
    EXPECT_EQ(FightCaption(*window), c.fightCaption);
    EXPECT_EQ(window->fightButton->interactable(), c.fightReady);
    EXPECT_FLOAT_EQ(window->Progress(), c.progress);
    EXPECT_EQ(window->SecondButtonMode(), c.mode);
    EXPECT_EQ(window->ShownPrice(), c.price);
    EXPECT_EQ(SecondCaption(*window), c.secondCaption);
    EXPECT_FALSE(window->get_IsClosed());
    window->CloseWithResult(std::nullopt);
  }
}

TEST_F(RaidWindowTest, TheSkipTextIsWrittenOnlyWhenThePriceChanges) {
  auto window = Open(130000);
  const int writes = window->SkipCaptionWrites();
  window->Tick();
  window->Tick();
  EXPECT_EQ(window->SkipCaptionWrites(), writes) << "the same price is not written again";
  // From 130000 to 50000 ms left the price falls from 15 to 5 gems, one started step, which costs
  // exactly one write.
  window->SetCoolDownEnd(kRaidWindowNow + 50000);
  EXPECT_EQ(window->ShownPrice(), 5);
  EXPECT_EQ(window->SkipCaptionWrites(), writes + 1);
}

TEST_F(RaidWindowTest, TheRoundTimeRunningOutClosesTheWindowWithNoResult) {
  // The test's clock does not move, so it is the ticks that use up the 1500 ms: the first leaves
  // some of it, the second ends it.
  auto window = Open(RaidWindowArgs{1500, RaidWindowBattle(3000), RaidWindowBoss(60, 5)}, 130000);
  window->Tick();
  EXPECT_FALSE(window->get_IsClosed());
  window->Tick();
  EXPECT_TRUE(window->get_IsClosed());
  EXPECT_EQ(closes, std::vector<WindowResult>{std::nullopt});
  EXPECT_TRUE(answers.empty());
}

TEST_F(RaidWindowTest, TheFightAnswersNoValueAndTheSkipItsPriceWhileTheShopAnswersNothing) {
  auto window = Open(130000);
  // The skip is pressed first and the fight press still answers afterwards, so the list holds both
  // in the order of the presses.
  window->skipButton->onClick().Invoke();
  window->fightButton->onClick().Invoke();
  EXPECT_EQ(answers, (std::vector<WindowResult>{15, std::nullopt}));

  answers.clear();
  // One millisecond past its end the cool-down counts as over.
  auto ended = Open(-1);
  ended->skipButton->onClick().Invoke();
  EXPECT_TRUE(answers.empty()) << "without a cool-down the second button leads to the shop";
}

TEST_F(RaidWindowTest, EveryOpeningHasThreeNewCardsUnderItsSlots) {
  auto window = Open(130000);
  ASSERT_TRUE(window->GetCard1() && window->GetCard2() && window->GetCard3());
  EXPECT_EQ(window->GetCard2()->Name(), std::string(online_names::kRaidConsumables[1]));
  EXPECT_EQ(window->GetCard3()->Kind(), 2);
  EXPECT_EQ(window->GetCard1()->transform()->parent().get(), window->anchors[0].get());
  auto first = window->GetCard1();
  window->OpenFromArgs(
      std::any(RaidWindowArgs{600000, RaidWindowBattle(3000), RaidWindowBoss(60, 5)}));
  // Destroying the earlier cards waits for the end of a frame; before it the old card could still
  // be alive beside the new one under the same slot.
  Frame();
  EXPECT_FALSE(first) << "the earlier opening's card is destroyed";
  ASSERT_TRUE(window->GetCard1());
  EXPECT_EQ(window->anchors[0]->childCount(), 1);
  EXPECT_TRUE(window->GetCardButton2());
  EXPECT_EQ(window->CardButton().get(), window->GetCardButton2().get());
}

TEST_F(RaidWindowTest, GuidedItShowsItsHighlightAndTellsOnceTheCardsAreLaidOut) {
  auto window = Open(130000);
  window->SetGuided(true);
  int ready = 0;
  // Adding the handler does not call it, even though the window is already open; the call comes
  // with the next frame's layout. The handle is nonzero and is what removes the handler later.
  const int handle = window->AddCardReady([&] { ++ready; });
  EXPECT_NE(handle, 0);
  EXPECT_EQ(ready, 0);
  Frame();
  EXPECT_EQ(ready, 1);
  EXPECT_TRUE(window->GetHighlight()->activeSelf());
  Frame();
  EXPECT_EQ(ready, 1) << "one layout, one call";
  // The handler is removed after the reset and before the next frame, so a new layout has nobody
  // left to tell and the count stays at 1.
  window->ResetCard();
  window->RemoveCardReady(handle);
  Frame();
  EXPECT_EQ(ready, 1);
}

TEST_F(RaidWindowTest, AWrongRecordOrGoingOfflineClosesItWithNoResult) {
  engine::LogCapture log;
  auto root = engine::GameObject::CreateWith<engine::RectTransform>("RaidWindow");
  auto wrong = root->AddComponent<RaidWindow>();
  wrong->AddHandler(WindowBase::kResultEvent, WindowBase::Callback([this](WindowResult r) { closes.push_back(r); }));
  // An int instead of `RaidWindowArgs`: the window logs an error and closes inside this call.
  wrong->OpenFromArgs(std::any(3));
  EXPECT_TRUE(wrong->get_IsClosed());
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "record"));

  auto window = Open(130000);
  EXPECT_TRUE(window->ListensToOffline());
  OnlineClient::WentOffline().Invoke();
  EXPECT_TRUE(window->get_IsClosed());
  EXPECT_FALSE(window->ListensToOffline());
  // A closed window no longer listens, so the second event adds nothing: one of the two results is
  // the wrong record's, the other the first offline event's.
  OnlineClient::WentOffline().Invoke();
  EXPECT_EQ(closes, (std::vector<WindowResult>{std::nullopt, std::nullopt}));
}

}  // namespace
}  // namespace riposte
