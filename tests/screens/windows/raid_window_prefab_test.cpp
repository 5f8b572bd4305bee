// Window 29 through the window registry: opened with its caller's record in a cool-down it
// shows the countdown on the fight button and the gem price on the second, three cards in its
// slots, and looks as its golden.
#include "screens/windows/raid_window_prefab.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "online/raids/raid_battle_info_util.h"
#include "online/online_hosts.h"
#include "online/online_services.h"
#include "online/raids/raid_window.h"
#include "platform/engine/application.h"
#include "tests/support/golden_picture.h"
#include "tests/support/window_host_fixture.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

constexpr std::int64_t kNow = 500000;

class RaidWindowPrefabTest : public testing::WindowHostTest {
 protected:
  void SetUp() override {
    WindowHostTest::SetUp();
    RaidWindowPrefab::Register();
    OnlineServices::Current().raidBattleSources = {
        [] { return kNow; }, [] { return std::int64_t{120000}; }, [](std::int32_t) { return 0.0f; },
        [] { return std::int64_t{7}; }};
  }
  void TearDown() override {
    OnlineServices::Current().raidBattleSources = {};
    WindowHostTest::TearDown();
  }
  // Boss 11's battle at half health, its cool-down of 120 s with 90 s left, skips of 60 s at 5.
  engine::Ref<RaidWindow> OpenInCoolDown() {
    auto boss = std::make_shared<RaidBossDef>("21", "ogre", "", "", "", 0, 0, 0.0f, 0.0f, "", "", "", "", "", "");
    boss->GetSettings().timerSeconds = 120;
    boss->GetSettings().firstUnsigned = 60;
    boss->GetSettings().secondUnsigned = 5;
    auto battle = std::make_shared<protocol::RaidBattleInfo>();
    auto raidBoss = std::make_shared<protocol::RaidBoss>();
    raidBoss->set_boss_id(11);
    raidBoss->set_cur_hp(3000);
    raidBoss->set_max_hp(6000);
    battle->set_boss(raidBoss);
    auto window = engine::RefCast<RaidWindow>(WindowManager::Open(29, RaidWindowArgs{600000, battle, boss}));
    if (!window) return window;
    window->SetProgressRange(0.0f, 120000.0f);
    window->SetCoolDownEnd(kNow + 90000);
    return window;
  }
};

TEST_F(RaidWindowPrefabTest, InACoolDownItShowsTheCountdownThePriceAndThreeCards) {
  auto window = OpenInCoolDown();
  ASSERT_TRUE(window);
  Frames(2);
  EXPECT_EQ(window->fightButton->caption->GetText(), "01:30");
  EXPECT_FALSE(window->fightButton->interactable());
  EXPECT_EQ(window->skipButton->caption->GetText(), "Skip for 10 gems");
  EXPECT_EQ(window->titleLabel->GetText(), "Raid round");
  EXPECT_FALSE(window->get_FirstButton()) << "the base's buttons are not the round's";
  for (const auto& card : {window->GetCard1(), window->GetCard2(), window->GetCard3()}) {
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->gameObject()->activeInHierarchy());
  }
  EXPECT_EQ(window->GetCard1()->title->GetText(), "Tonic");
  EXPECT_FALSE(log().Contains(engine::LogType::Error, "Destroying assets")) << "the prefab's parts are assets";
}

TEST_F(RaidWindowPrefabTest, LooksAsItsGoldenInACoolDown) {
  engine::Application::set_isPlaying(true);
  ASSERT_TRUE(OpenInCoolDown());
  Frames(3);
  testing::ExpectFrameLooksLikeGolden("tests/screens/golden/window_29.png");
}

}  // namespace
}  // namespace riposte
