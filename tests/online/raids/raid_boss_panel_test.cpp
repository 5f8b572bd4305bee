// The raid boss panel's worked numbers and effects: the health bar's jumps and its fall over
// 1.5 s, the shake's interval by the players in a round, the hurry from a quarter of the battle
// left, the last round's pulse, the cool-down, the result sound once until the exit, and the
// hit effects with the time group's angles.
#include "online/raids/raid_battle_info_util.h"
#include "online/raids/raid_boss_panel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "foundation/random/random_utils.h"
#include "online/online_hosts.h"
#include "online/online_services.h"
#include "online/raids/raid_battle_screen.h"
#include "online/raids/raid_client.h"
#include "platform/engine/game_object.h"
#include "tests/platform/ui/ui_fixture.h"
#include "ui/images/frame_animator.h"
#include "ui/images/resolution_image.h"

namespace riposte {
namespace {

using protocol::RaidBattleInfo;
using protocol::RaidBattlePlayer;

// The ownPlayerId source reports this id and BossPanelBattle gives it to its single player; the
// two must agree for the client to find its own entry in the held battle.
constexpr std::int64_t kRaidBossPanelOwnId = 7;
constexpr std::int64_t kHourMs = 3600000;

protocol::RaidBoss PanelBoss(std::int32_t hp, std::int32_t maxHp = 1000) {
  protocol::RaidBoss boss;
  boss.set_boss_id(3);
  boss.set_cur_hp(hp);
  boss.set_max_hp(maxHp);
  return boss;
}

// Times are in milliseconds of server time. With startMs 0 and the default duration the battle
// ends at 3600000, which the steps of the time test count back from.
std::shared_ptr<RaidBattleInfo> BossPanelBattle(std::int32_t hp, std::int64_t startMs, std::int64_t durationMs = kHourMs) {
  auto battle = std::make_shared<RaidBattleInfo>();
  battle->set_battle_id(1);
  auto start = std::make_shared<protocol::Timestamp>();
  start->set_value(startMs);
  battle->set_start_time(start);
  battle->set_max_duration_ms(durationMs);
  battle->set_boss(std::make_shared<protocol::RaidBoss>(PanelBoss(hp)));
  auto own = std::make_shared<RaidBattlePlayer>();
  own->set_player_id(kRaidBossPanelOwnId);
  battle->get_players().push_back(own);
  return battle;
}

class RaidBossPanelTest : public engine::testing::UiTest {
 protected:
  // The sources go in before the screen opens, so that the screen and its panel have a clock and
  // an own player from the start. The result sound's flag belongs to the class and not to one
  // panel, so it is reset here to keep one test's result out of the next.
  void SetUp() override {
    UiTest::SetUp();
    RaidBattleSources& sources = OnlineServices::Current().raidBattleSources;
    sources.serverNowMs = [this] { return now_; };
    sources.roundMs = [] { return std::int64_t{60000}; };
    sources.ownPlayerId = [] { return kRaidBossPanelOwnId; };
    sources.qualifyingDamage = [](std::int32_t) { return 100.0f; };
    RaidBossPanel::ResetResultSound();
    screen_ = RaidBattleScreen::Open(canvas_go_->transform());
    panel_ = screen_->BossPanel();
  }
  // The sources hold a lambda over this fixture, so they are emptied before it goes away; the
  // battle is cleared because RaidClient::Instance() outlives the test.
  void TearDown() override {
    RaidClient::Instance().ClearBattle();
    OnlineServices::Current().raidBattleSources = {};
    UiTest::TearDown();
  }
  // Clearing first matters because the helper gives its battles the id 1: applied over a held
  // battle with the same id, the new one would be merged into it instead of replacing it.
  void Hold(std::shared_ptr<RaidBattleInfo> battle) {
    RaidClient::Instance().ClearBattle();
    RaidClient::Instance().ApplyBattleInfo(std::move(battle), std::nullopt);
  }

  std::int64_t now_ = 60000;
  engine::Ref<RaidBattleScreen> screen_;
  engine::Ref<RaidBossPanel> panel_;
};

TEST(RaidBossPanelNumbersTest, TheShakeComesFasterTheMorePlayersFight) {
  struct Case {
    int inRound, players;
    std::optional<float> seconds;
  } const cases[] = {
      {4, 5, 2.0f},          // 10 - 8 * 4 / 4 = 2
      {1, 5, 8.0f},          // 10 - 8 * 1 / 4 = 8
      {0, 5, std::nullopt},  // nobody fights
      {1, 1, std::nullopt},  // one participant: no division by zero
      {3, 2, 2.0f},          // never below 2
  };
  // ShakeInterval returns an optional, so one comparison covers both the seconds and the cases
  // without a shake. For 3 of 2 the formula gives 10 - 8 * 3 / 1 = -14, which is raised to 2.
  for (const Case& c : cases) {
    EXPECT_EQ(RaidBossPanel::ShakeInterval(c.inRound, c.players), c.seconds) << c.inRound << " of " << c.players;
  }
}

TEST(RaidBossPanelNumbersTest, AnglesReadInTheHalfOpenTurnAndTheSmallSpreadIsATenth) {
  // The range runs from just above -180 up to and including 180: 180 stays, while 181 becomes 181
  // - 360 = -179.
  const std::pair<float, float> angles[] = {{350.0f, -10.0f}, {180.0f, 180.0f}, {181.0f, -179.0f}, {10.0f, 10.0f}};
  for (const auto& [in, out] : angles) EXPECT_FLOAT_EQ(RaidBossPanel::WrapAngle(in), out) << in;
  // A tenth of the width with the fraction dropped: 9.9 gives 0 and 250 gives 25.
  const std::pair<float, int> spreads[] = {{9.9f, 0}, {10.0f, 1}, {250.0f, 25}};
  for (const auto& [width, spread] : spreads) EXPECT_EQ(RaidBossPanel::SmallHitSpread(width), spread) << width;
  EXPECT_EQ(RaidBossPanel::HurryFromMs(kHourMs), 900000);
  EXPECT_EQ(RaidBossPanel::HurryFromMs(3), 1) << "0.75 rounds to 1";
}

TEST_F(RaidBossPanelTest, TheBarJumpsUpAndFallsOverASecondAndAHalf) {
  Hold(BossPanelBattle(1000, 0));
  // In these calls the second argument is the boss's health before the change, and the boss
  // carries the health after it.
  panel_->SetBoss(PanelBoss(1000), 1000);
  EXPECT_FLOAT_EQ(panel_->BarValue(), 1.0f);
  panel_->SetBoss(PanelBoss(500), 1000);
  EXPECT_TRUE(panel_->BarMoving());
  Frames(45);  // 0.75 s: half way down
  EXPECT_NEAR(panel_->BarValue(), 0.75f, 0.02f);
  // 45 + 50 frames are about 1.58 s at 60 frames a second, just past the end of the fall, so the
  // bar has settled on 500 / 1000.
  Frames(50);
  EXPECT_FALSE(panel_->BarMoving());
  EXPECT_FLOAT_EQ(panel_->BarValue(), 0.5f);
  // A new battle's boss with more health: at once.
  panel_->SetBoss(PanelBoss(900), 500);
  EXPECT_FALSE(panel_->BarMoving());
  EXPECT_FLOAT_EQ(panel_->BarValue(), 0.9f);
  EXPECT_EQ(panel_->healthLabel->text(), "900 / 1,000");
}

TEST_F(RaidBossPanelTest, TheTimeHurriesFromAQuarterLeftAndTheLastRoundPulses) {
  Hold(BossPanelBattle(800, 0));
  struct Step {
    std::int64_t now;
    bool hurry, pulse;
  } const steps[] = {
      {kHourMs - 901000, false, false},
      {kHourMs - 900000, true, false},
      {kHourMs - 30000, true, true},
  };
  for (const Step& s : steps) {
    now_ = s.now;
    // The panel takes whole seconds, here 901, 900 and 30. The first is one second above the
    // quarter of 3600 s, the second exactly on it, and the third lies inside the last round of 60
    // s.
    panel_->SetTimeLeft((kHourMs - now_) / 1000);
    Frame();
    // The last round stops the hurry; the next frame starts it again.
    if (!s.pulse) EXPECT_EQ(panel_->Hurrying(), s.hurry) << s.now;
    EXPECT_EQ(panel_->Pulsing(), s.pulse) << s.now;
  }
  EXPECT_FALSE(panel_->FightControlsShown()) << "the last round hides the fight buttons";
}

TEST_F(RaidBossPanelTest, ShakesComeAtTheirIntervalAndEndWhiteAtTheBase) {
  Hold(BossPanelBattle(800, 0));
  panel_->SetBoss(PanelBoss(800), 800);
  RandomUtils::SetSeed(5);
  // Taken before the first shake, so that the end position is compared with the undisturbed place.
  const engine::Vector3 base = panel_->bossImage->transform()->localPosition();
  panel_->SetPlayerCounts(4, 5);
  // Each OnSecond call counts one second of the interval; 4 of 5 players give 2 s, so the second
  // call brings the shake.
  panel_->OnSecond();
  Frame();
  EXPECT_FALSE(panel_->Shaking()) << "one second of two";
  panel_->OnSecond();
  Frame();
  EXPECT_TRUE(panel_->Shaking());
  EXPECT_TRUE(PumpUntil([&] { return !panel_->Shaking(); }));
  const engine::Vector3 end = panel_->bossImage->transform()->localPosition();
  EXPECT_FLOAT_EQ(end.x, base.x);
  EXPECT_FLOAT_EQ(end.y, base.y);
  EXPECT_EQ(panel_->bossImage->color(), engine::Color::white());
  // Nobody fighting: the counter stays at 0.
  panel_->SetPlayerCounts(0, 5);
  panel_->OnSecond();
  Frame();
  EXPECT_FLOAT_EQ(panel_->ShakeCounter(), 0.0f);
}

TEST_F(RaidBossPanelTest, HitsFlashTheBossColourAndShowTheirEffects) {
  struct Case {
    int hits;
    bool small, big;
  } const cases[] = {{1, false, false}, {2, false, false}, {3, true, false}, {4, false, true}};
  // Where the small effect was made: each small hit lands from there.
  const engine::Vector3 kept = panel_->smallHit->GetTarget()->localPosition();
  for (const Case& c : cases) {
    // Both effects are switched off first, so what is active afterwards was switched on by this
    // PlayHit alone.
    panel_->smallHit->gameObject()->SetActive(false);
    panel_->bigHit->gameObject()->SetActive(false);
    panel_->PlayHit(c.hits);
    EXPECT_EQ(panel_->smallHit->gameObject()->activeSelf(), c.small) << c.hits;
    EXPECT_EQ(panel_->bigHit->gameObject()->activeSelf(), c.big) << c.hits;
    EXPECT_EQ(panel_->bossImage->color(), panel_->BossColour()) << c.hits;
  }
  // An image under 10 units wide: the small effect sits on its kept place.
  panel_->bossImage->rectTransform()->set_sizeDelta({8.0f, 8.0f});
  // With both anchors on one point the size delta is the whole size, so the image is 8 units wide
  // and its spread is a tenth of that without the fraction, 0.
  panel_->bossImage->rectTransform()->set_anchorMin({0.5f, 0.5f});
  panel_->bossImage->rectTransform()->set_anchorMax({0.5f, 0.5f});
  panel_->PlayHit(3);
  EXPECT_EQ(panel_->smallHit->GetTarget()->localPosition().x, kept.x);
  EXPECT_EQ(panel_->smallHit->GetTarget()->localPosition().y, kept.y);
  panel_->SetTimeGroupAngle(350.0f);
  EXPECT_NEAR(panel_->GetTimeGroupAngle(), -10.0f, 0.01f);
}

TEST_F(RaidBossPanelTest, TheCoolDownCaptionCountsDownAndAnEndOfZeroIsOnlyLogged) {
  Hold(BossPanelBattle(800, 0));
  panel_->SetCoolDownEnd(0);
  EXPECT_EQ(panel_->GetCoolDownEnd(), 0);
  const std::string fight = panel_->coolDownLabel->text();
  panel_->SetCoolDownRange(0, 10000);
  panel_->SetCoolDownEnd(now_ + 4875);  // 125 ms of slack: 5 s
  EXPECT_EQ(panel_->coolDownLabel->text(), "00:05");
  // The clock now stands 125 ms past the end, so the refresh brings back the text the label had
  // without a cool-down.
  now_ += 5000;
  panel_->RefreshCoolDown();
  EXPECT_EQ(panel_->coolDownLabel->text(), fight);
}

TEST_F(RaidBossPanelTest, TheResultSoundPlaysOnceUntilTheExit) {
  auto battle = BossPanelBattle(0, 0);
  Hold(battle);
  EXPECT_FALSE(RaidBossPanel::ResultSoundPlayed());
  panel_->ShowResult(false);
  EXPECT_TRUE(RaidBossPanel::ResultSoundPlayed());
  EXPECT_TRUE(panel_->exitButton->gameObject()->activeSelf());
  int exits = 0;
  panel_->ExitPressed.Add(this, [&exits](RaidBossPanel*) { ++exits; });
  // One press does both: it raises ExitPressed and clears the flag, so a later result can sound
  // again.
  panel_->exitButton->onClick().Invoke();
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(RaidBossPanel::ResultSoundPlayed());
}

}  // namespace
}  // namespace riposte
