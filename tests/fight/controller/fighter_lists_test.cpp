/*
 * Checks which fighters take part in a fight's ticks: the active ones, the pending ones that join
 * at the next tick, and what becomes of both when a fighter is removed or rebuilt or the fight is
 * left. The fixture builds a controller with one player, one opponent and no presenter, and both
 * fighters exist as soon as it is constructed. Tests add children with AddPendingFighter, step
 * with Tick and look at the lists, using weak pointers to see whether a fighter was really freed.
 * The last tests cover the state host, which receives indicator values and offers cheat slots.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "fight/controller/fight_controller.h"
#include "device/build_config.h"
#include "fight/fighter/fighter.h"
#include "support/engine_fixture.h"
#include "support/fight_fakes.h"
#include "content/items/shop_item.h"

namespace riposte {
namespace {

using testing::MakeLoadout;
using testing::MakeSetup;
using testing::ScopedFightHosts;

class FighterListsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    controller = std::make_unique<FightController>(MakeSetup(1), MakeLoadout(true),
                                                   std::vector<LoadoutPtr>{MakeLoadout(false)}, PresenterRef());
  }
  // ExitFight can run a second time here, after a test that has already called it, so it must bear
  // being repeated.
  void TearDown() override {
    if (controller) controller->ExitFight();
    controller.reset();
    EngineTest::TearDown();
  }

  // The child is initialised but stands in no list; it takes part only once a test hands it to
  // AddPendingFighter.
  FighterPtr MakeChild() {
    auto child = std::make_shared<Fighter>(MakeLoadout(false));
    child->Init(nullptr);
    return child;
  }

  // Compares pointers, so it finds this very fighter and not one that merely looks the same.
  static bool Holds(const std::vector<FighterPtr>& list, const FighterPtr& f) {
    return std::find(list.begin(), list.end(), f) != list.end();
  }

  // As a member it is in place before SetUp builds the controller, and being declared first it is
  // destroyed after it.
  ScopedFightHosts hosts;
  std::unique_ptr<FightController> controller;
};

TEST_F(FighterListsTest, TheControllerMakesBothFightersAndLinksThem) {
  auto& c = *controller;
  ASSERT_NE(c.GetPlayerFighter(), nullptr);
  ASSERT_NE(c.GetOpponentFighter(), nullptr);
  EXPECT_EQ(c.GetActiveFighters().size(), 2u);
  EXPECT_EQ(c.GetPlayerFighter()->GetOpponent().get(), c.GetOpponentFighter());
  EXPECT_EQ(c.GetOpponentFighter()->GetOpponent().get(), c.GetPlayerFighter());
  EXPECT_EQ(FightContext::Current(), &c);
  EXPECT_EQ(c.GetPlayerLoadout().auxInt, 10);
}

TEST_F(FighterListsTest, APendingFighterJoinsAtTheNextTick) {
  auto& c = *controller;
  auto child = MakeChild();
  c.AddPendingFighter(child);
  EXPECT_TRUE(Holds(c.GetPendingFighters(), child));
  EXPECT_FALSE(Holds(c.GetActiveFighters(), child));
  c.Tick();
  EXPECT_TRUE(Holds(c.GetActiveFighters(), child));
  EXPECT_TRUE(c.GetPendingFighters().empty());
}

TEST_F(FighterListsTest, AFighterSpawnedWhileThePendingOnesJoinWaitsForTheNextTick) {
  auto& c = *controller;
  auto first = MakeChild();
  auto second = MakeChild();
  // Limits the handler to one spawn. The first fighter is updated again in the second tick and
  // would otherwise add the second fighter twice.
  bool spawned = false;
  // The first fighter's own update (step 8 of its first tick) spawns the second.
  first->Ticked.Add(&c, [&](FighterEventArgs&) {
    if (!spawned) {
      spawned = true;
      c.AddPendingFighter(second);
    }
  });
  c.AddPendingFighter(first);
  c.Tick();
  EXPECT_TRUE(spawned);
  EXPECT_TRUE(Holds(c.GetActiveFighters(), first));
  EXPECT_FALSE(Holds(c.GetActiveFighters(), second));
  EXPECT_TRUE(Holds(c.GetPendingFighters(), second));  // not dropped
  c.Tick();
  EXPECT_TRUE(Holds(c.GetActiveFighters(), second));
}

TEST_F(FighterListsTest, ExitDestroysThePendingFightersToo) {
  auto& c = *controller;
  auto child = MakeChild();
  // Weak, so that the test does not keep the player alive itself and can see the last reference
  // go.
  std::weak_ptr<Fighter> player = c.GetActiveFighters().front();
  c.AddPendingFighter(child);
  // The test still holds the child, so it cannot expire; the loss of its tracker is the sign of
  // its destruction instead.
  ASSERT_NE(child->GetTracker(), nullptr);
  c.ExitFight();
  EXPECT_EQ(child->GetTracker(), nullptr);  // destroyed
  EXPECT_TRUE(c.GetPendingFighters().empty());
  EXPECT_TRUE(c.GetActiveFighters().empty());
  EXPECT_TRUE(player.expired());
  EXPECT_EQ(FightContext::Current(), nullptr);
}

TEST_F(FighterListsTest, RemovingAFighterUnlinksItFromTheOthers) {
  auto& c = *controller;
  std::weak_ptr<Fighter> opponent = c.GetActiveFighters()[1];
  Fighter* player = c.GetPlayerFighter();
  // The controller keeps the opponent in this field as well as in the active list. With the field
  // still set, the weak pointer below would not expire.
  c.opponentFighter.reset();
  // The pointer from lock() lives to the end of the statement, so the fighter outlasts the call
  // and is freed right after it.
  c.RemoveFighter(opponent.lock().get());
  EXPECT_TRUE(opponent.expired());
  EXPECT_EQ(c.GetActiveFighters().size(), 1u);
  EXPECT_EQ(player->GetOpponent(), nullptr);
}

TEST_F(FighterListsTest, CarryOverKeepsTheMeterOfAReplacedFighter) {
  auto& c = *controller;
  Fighter* before = c.GetPlayerFighter();
  before->meter = 0.75f;
  before->meterCharges = 2;
  c.RecreatePlayerFighter();
  Fighter* after = c.GetPlayerFighter();
  ASSERT_NE(after, nullptr);
  // Only the address of the old fighter is compared; it may be gone by now and must not be read
  // through.
  EXPECT_NE(after, before);
  EXPECT_EQ(after->meter, 0.75f);
  EXPECT_EQ(after->meterCharges, 2);
  // Still two, so the new fighter took the old one's place and was not added beside it.
  EXPECT_EQ(c.GetActiveFighters().size(), 2u);
  EXPECT_TRUE(c.fightersRebuilt);
}

TEST_F(FighterListsTest, IndicatorsOfTheOpponentSideAreIgnoredAndTheMeterShows97) {
  class Hud : public FightStateHost {
   public:
    std::vector<std::pair<int, float>> shown;
    void SetIndicator(int32_t kind, float percent, float) override { shown.emplace_back(kind, percent); }
  };
  auto hud = std::make_shared<Hud>();
  auto& c = *controller;
  c.SetStateHost(hud);
  // 0.985 would be 98.5 percent but reaches the host as 97, while a full 1.0 reaches it as 100.
  // The last argument is the side, and a call for side 1 is dropped, so three calls leave two
  // entries.
  c.OnIndicatorChanged(12, 0.985f, 0, 0);
  c.OnIndicatorChanged(12, 1.0f, 0, 0);
  c.OnIndicatorChanged(12, 0.5f, 0, 1);  // the opponent's
  ASSERT_EQ(hud->shown.size(), 2u);
  EXPECT_EQ(hud->shown[0].second, 97.0f);
  EXPECT_EQ(hud->shown[1].second, 100.0f);
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

TEST_F(FighterListsTest, TheConsolesSlotsDoNothingOutsideDeveloperBuilds) {
  class Console : public FightStateHost {
   public:
    SlotRecord slots;
    const SlotRecord* CheatSlots() const override { return &slots; }
  };
  auto console = std::make_shared<Console>();
  console->slots.slotA = std::make_shared<ShopItem>();
  controller->SetStateHost(console);
  // The refusal below depends on this flag being off, so the test stops here if it is on.
  ASSERT_FALSE(BuildConfig::Flag());
  Fighter* before = controller->GetPlayerFighter();
  controller->RefreshPlayerRecords();
  EXPECT_EQ(controller->GetPlayerLoadout().slotA, nullptr);
  EXPECT_EQ(controller->GetPlayerFighter(), before);  // nothing changed, nothing rebuilt
}

}  // namespace
}  // namespace riposte
