// The battle-over notice: parked while the hub or the fight is on screen, finished without a box
// when the battle is gone or won, and never holding the queue.
#include "online/raids/raid_battle_info_util.h"
#include "online/raids/raid_battle_over_notice.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "core/screens/screen_manager.h"
#include "online/online_hosts.h"
#include "online/online_services.h"
#include "online/raids/raid_client.h"
#include "rules/notice_queue.h"
#include "tests/platform/ui/ui_fixture.h"

namespace riposte {
namespace {

// Tries the battle-over notice both directly and through the notice queue. The screen manager
// decides whether it may show, and the battle held by the raid client decides what showing it
// does. Both are process-wide, like the queue and the online sources, so the fixture resets them
// after each test.
constexpr std::int64_t kRaidBattleOverNoticeOwnId = 7;

// The reward flag also picks the damage, 500 or 10, on either side of the qualifying 100 set by
// the fixture. With 0 health and the flag set the battle is won; with 300 health left it is not.
std::shared_ptr<protocol::RaidBattleInfo> RaidBattleOverNoticeBattle(std::int32_t hp,
                                                                     bool ownReward) {
  auto battle = std::make_shared<protocol::RaidBattleInfo>();
  battle->set_battle_id(1);
  auto boss = std::make_shared<protocol::RaidBoss>();
  boss->set_cur_hp(hp);
  boss->set_max_hp(1000);
  battle->set_boss(boss);
  auto own = std::make_shared<protocol::RaidBattlePlayer>();
  own->set_player_id(kRaidBattleOverNoticeOwnId);
  own->set_damage_done(ownReward ? 500 : 10);
  if (ownReward) own->set_reward(std::make_shared<protocol::BattleReward>());
  battle->get_players().push_back(own);
  return battle;
}

class RaidBattleOverNoticeTest : public engine::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RaidBattleSources& sources = OnlineServices::Current().raidBattleSources;
    sources.ownPlayerId = [] { return kRaidBattleOverNoticeOwnId; };
    sources.qualifyingDamage = [](std::int32_t) { return 100.0f; };
    NoticeQueue::ResetForTests();
  }
  // The shared state is cleared first and the base fixture is torn down last, the reverse of the
  // set-up, so the UI environment is still there while the battle and the screens go away.
  void TearDown() override {
    RaidClient::Instance().ClearBattle();
    ScreenManager::ResetInstance();
    NoticeQueue::ResetForTests();
    OnlineServices::Current().raidBattleSources = {};
    UiTest::TearDown();
  }
};

TEST_F(RaidBattleOverNoticeTest, ItWaitsOffTheHubAndTheFight) {
  RaidBattleOverNotice notice;
  // Screens 2 and 5 hold the notice back, 4 and 3 let it through. The answer follows the current
  // screen at each call, so one notice serves all four.
  const std::pair<int, bool> screens[] = {{2, false}, {5, false}, {4, true}, {3, true}};
  for (const auto& [screen, shows] : screens) {
    ScreenManager::Instance().Show(screen);
    EXPECT_EQ(notice.CanShow(), shows) << screen;
  }
  // Parked on the fight, it waits for its group's release.
  ScreenManager::Instance().Show(5);
  NoticeQueue::Instance().Add(std::make_shared<RaidBattleOverNotice>(), true);
  NoticeQueue::Instance().Release(RaidBattleOverNotice::kGroup);
  // Releasing the group does not drop a notice that cannot show: it is still waiting afterwards.
  EXPECT_TRUE(NoticeQueue::Instance().HasWaiting(RaidBattleOverNotice::kGroup));
}

TEST_F(RaidBattleOverNoticeTest, AGoneOrWonBattleFinishesWithoutABox) {
  struct Case {
    const char* what;
    std::shared_ptr<protocol::RaidBattleInfo> battle;
  } const cases[] = {{"no battle", nullptr},
                     {"won", RaidBattleOverNoticeBattle(0, true)},
                     {"lost", RaidBattleOverNoticeBattle(300, false)}};
  for (const Case& c : cases) {
    // The client keeps its battle between passes, so the one from the previous case has to go
    // before the next is applied.
    RaidClient::Instance().ClearBattle();
    if (c.battle) RaidClient::Instance().ApplyBattleInfo(c.battle, std::nullopt);
    RaidBattleOverNotice notice;
    int finished = 0;
    // A count rather than a flag, so a notice that reports its end twice fails as well as one that
    // never does.
    notice.Finished.Add(this, [&finished](QueuedNotice&) { ++finished; });
    // No frame runs between this call and the check, so the notice has to finish within Show
    // itself.
    notice.Show();
    // Without a window host the lost battle's box cannot open: the notice still ends.
    EXPECT_EQ(finished, 1) << c.what;
  }
}

}  // namespace
}  // namespace riposte
