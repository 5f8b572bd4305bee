// Windows 23 and 29 against the project's game server on its manual clock: the matcher window
// waits from the join's answer until push 42 after the scripted wait; window 29 shows the
// cool-down the server set after a round and its gem price, and that price starts the next
// round at once; with the gems spent, below the price or after the battle's end the round start
// is refused with 10004 and 10002.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/job_runner.h"
#include "online/online_session.h"
#include "online/raids/raid_battle_info_util.h"
#include "online/raids/raid_client.h"
#include "online/raids/raid_matcher_window.h"
#include "online/raids/raid_window.h"
#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"
#include "protocol/command_table.h"
#include "protocol/enums.h"
#include "support/game_server_client_fixture.h"
#include "ui/windows/window_helpers.h"

namespace riposte {
namespace {

namespace p = protocol;

constexpr std::int64_t kRaidWindowsServerStartMs = 1700000000000;
// The server's codes of a refused round start.
constexpr int kBattleOver = 10002;
constexpr int kNotEnoughGems = 10004;

class RaidWindowsServerTest : public testing::GameServerClientTest {
 protected:
  void SetUp() override {
    GameServerClientTest::SetUp();
    manualClockMs_ = kRaidWindowsServerStartMs;
    StartServerAndClient(5, {"player user-m Matcher gems 12", "raid wait 3000",
                             "raid boss 11 hp 6000 cooldown 120 skip 60 5 time 3600000 members 4 factor 0.05",
                             "raid participant 11 Brute"});
    JobRunner::Instance();
  }
  // The answer's code of one request.
  int Ask(std::string_view command, const p::Message& message, std::shared_ptr<p::Message>* body = nullptr) {
    std::optional<int> code;
    OnlineClient::SendWithTimeout(command, message, [&](const RequestResult& r) {
      code = r.GetCode();
      if (body) *body = r.GetBody();
    });
    EXPECT_TRUE(Pump([&] { return code.has_value(); })) << command;
    return code.value_or(-1);
  }
  static p::RaidBattleStartRoundRequest Start(std::int32_t gems) {
    p::RaidBattleStartRoundRequest start;
    start.set_force_gems(gems);
    return start;
  }
  // A round of 300 damage reported; the cool-down's end the server set.
  std::int64_t Report() {
    p::RaidBattleFinishRoundRequest report;
    report.set_base_damage(300);
    report.set_player_survived(true);
    // Dealt by a blow on the boss, as a fought round lists it.
    auto hit = std::make_shared<p::Hit>();
    hit->set_damage(300.0f);
    report.get_hits().push_back(std::move(hit));
    std::shared_ptr<p::Message> body;
    EXPECT_EQ(Ask(p::Command::FinishRaidRound, report, &body), 0);
    const auto answer = std::dynamic_pointer_cast<p::RaidBattleFinishRoundResponse>(body);
    return answer && answer->get_cool_down_finish_time() ? answer->get_cool_down_finish_time()->get_value() : 0;
  }
  // The client's clock takes the server's from a ping's answer (the manual clock jumps).
  void SyncClock() {
    bool answered = false;
    client_->Ping().PingResult().Add(this, [&](bool) { answered = true; });
    client_->Ping().SendPing();
    EXPECT_TRUE(Pump([&] { return answered; }));
    client_->Ping().PingResult().RemoveAll(this);
  }
  engine::Ref<RaidWindow> OpenRoundWindow(std::int64_t coolDownEnd) {
    SyncClock();
    const auto& battle = RaidClient::Instance().Battle();
    auto boss = RaidWindow::FindBossDef(11);
    if (!boss) {
      // The shipped boss as the server's script has it.
      auto made = std::make_shared<RaidBossDef>("21", "ogre", "", "", "", 0, 0, 0.0f, 0.0f, "", "", "", "", "", "");
      made->GetSettings().timerSeconds = 120;
      made->GetSettings().firstUnsigned = 60;
      made->GetSettings().secondUnsigned = 5;
      boss = made;
    }
    auto window = engine::GameObject::CreateWith<engine::RectTransform>("Round")->AddComponent<RaidWindow>();
    window->AddHandler(RaidWindow::kResultKey, WindowBase::Callback([this](WindowResult r) { answers.push_back(r); }));
    window->OpenFromArgs(std::any(RaidWindowArgs{RaidBattleInfoUtil::GetRoundTimeLeftMs(*battle), battle, boss}));
    window->SetProgressRange(0.0f, 120000.0f);
    window->SetCoolDownEnd(coolDownEnd);
    return window;
  }
  std::vector<WindowResult> answers;
};

TEST_F(RaidWindowsServerTest, TheMatcherWaitsForPush42AndTheRoundWindowsPriceSkipsTheCoolDown) {
  ASSERT_TRUE(LogIn("user-m"));
  RaidClient& raids = RaidClient::Instance();
  // The served content's boss fights are not loaded here: the boss of the script has one.
  RaidClient::Sources sources;
  sources.bossFight = [](std::int32_t bossId) { return bossId == 11; };
  raids.SetSources(sources);
  raids.SetOnline(true);

  std::vector<WindowResult> closes;
  auto matcher = engine::GameObject::CreateWith<engine::RectTransform>("Matcher")->AddComponent<RaidMatcherWindow>();
  matcher->AddHandler(WindowBase::kResultEvent, WindowBase::Callback([&](WindowResult r) { closes.push_back(r); }));
  matcher->OpenFromArgs(RaidMatcherArgs{11});
  matcher->Show();
  ASSERT_TRUE(Pump([&] { return matcher->IsWaitingForBattle(); })) << "the join is answered";
  EXPECT_TRUE(raids.InMatcher());
  server_->AdvanceClock(2000);
  SyncClock();
  EXPECT_FALSE(matcher->get_IsClosed()) << "the scripted wait has not passed";
  server_->AdvanceClock(1000);
  ASSERT_TRUE(Pump([&] { return !matcher || matcher->get_IsClosed(); }));
  EXPECT_EQ(closes, std::vector<WindowResult>{0});
  EXPECT_FALSE(raids.InMatcher());
  ASSERT_TRUE(raids.Battle());
  ASSERT_TRUE(raids.Battle()->get_boss());
  EXPECT_EQ(raids.Battle()->get_boss()->get_boss_id(), 11);

  // The first round waits for no cool-down.
  ASSERT_EQ(Ask(p::Command::StartRaidRound, Start(0)), 0);
  const std::int64_t coolDownEnd = Report();
  ASSERT_GT(coolDownEnd, kRaidWindowsServerStartMs);

  auto round = OpenRoundWindow(coolDownEnd);
  EXPECT_EQ(round->SecondButtonMode(), RaidWindow::kSkipMode);
  EXPECT_FALSE(round->fightButton->interactable());
  EXPECT_EQ(round->ShownPrice(), 10) << "two started steps of 60 s at 5 gems";
  round->skipButton->onClick().Invoke();
  ASSERT_EQ(answers, std::vector<WindowResult>{10});
  EXPECT_EQ(Ask(p::Command::StartRaidRound, Start(*answers.back())), 0) << "the shown price skips the cool-down";
  round->CloseWithResult(std::nullopt);

  // Two gems are left: the next skip is refused, and so is an offer below the price.
  answers.clear();
  auto next = OpenRoundWindow(Report());
  next->skipButton->onClick().Invoke();
  ASSERT_EQ(answers, std::vector<WindowResult>{10});
  EXPECT_EQ(Ask(p::Command::StartRaidRound, Start(*answers.back())), kNotEnoughGems);
  EXPECT_EQ(Ask(p::Command::StartRaidRound, Start(1)), kNotEnoughGems);
  next->CloseWithResult(std::nullopt);

  // After the battle's end no round starts.
  server_->AdvanceClock(3700000);
  EXPECT_EQ(Ask(p::Command::StartRaidRound, Start(0)), kBattleOver);
  client_->Stop();
}

}  // namespace
}  // namespace riposte
