// Window 26 as the player meets it: a stage's league step opens it over what is shown and the
// stage goes on in the same frame, without waiting for the window to close; the dan stands on the
// status line's link, where the line keeps room for it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <pugixml.hpp>

#include "online/online_services.h"
#include "online/online_session.h"
#include "online/player_state.h"
#include "online/seasons/league_service.h"
#include "protocol/player_messages.h"
#include "online/seasons/league_window.h"
#include "tests/support/golden_picture.h"
#include "tests/support/quest_services_install.h"
#include "ui/text/text_links.h"
#include "ui/windows/window_helpers.h"
#include "quests/quest_services.h"
#include "quests/quest_stage.h"
#include "quests/script_runtime.h"
#include "screens/windows/league_window_prefab.h"
#include "tests/support/window_host_fixture.h"
#include "platform/engine/application.h"
#include "platform/engine/time.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

class LeagueStepTest : public testing::WindowHostTest {
 protected:
  void SetUp() override {
    WindowHostTest::SetUp();
    // As in the game: the status line's link is laid out only while the game plays.
    engine::Application::set_isPlaying(true);
    InstallTestQuestServices();
    LeagueWindowPrefab::Register();
  }
  void TearDown() override {
    ScriptRuntime::DestroyInstance();
    WindowManager::ResetForTests();
    engine::Application::set_isPlaying(false);
    WindowHostTest::TearDown();
  }
  pugi::xml_document doc_;
};

TEST_F(LeagueStepTest, TheLeagueStepOpensWindow26AndTheStageGoesOnInTheSameFrame) {
  ASSERT_TRUE(doc_.load_string(
      "<stage name='league_tour' noRestore='1'><steps><showLeague/><empty/></steps></stage>"));
  auto& runtime = ScriptRuntime::Instance();
  QuestStage* stage = runtime.AddByType(std::make_unique<QuestStage>(doc_.first_child(), "stages_test.xml"));
  ASSERT_NE(stage, nullptr);
  int completed = 0;
  stage->AddHandler(QuestStage::kCompleted, EventMap<QuestStage*>::Callback(this, [&completed](QuestStage*) { ++completed; }));
  const int frame = engine::Time::frameCount();
  ASSERT_TRUE(runtime.StartByName("league_tour", true));
  runtime.RunPending();
  EXPECT_EQ(engine::Time::frameCount(), frame);
  const auto open = WindowManager::Instance().OpenWindows();
  ASSERT_FALSE(open.empty());
  EXPECT_TRUE(engine::RefCast<LeagueWindow>(open.back())) << "window 26 on top";
  EXPECT_EQ(runtime.GetTop(), nullptr) << "the stage ran to its end";
  EXPECT_EQ(completed, 1);
  // Run again while the window is open, the step opens it anew: still one league window.
  ASSERT_TRUE(runtime.StartByName("league_tour", true));
  runtime.RunPending();
  int leagues = 0;
  for (const auto& window : WindowManager::Instance().OpenWindows()) leagues += engine::RefCast<LeagueWindow>(window) ? 1 : 0;
  EXPECT_EQ(leagues, 1);
  EXPECT_EQ(completed, 2);
}

TEST_F(LeagueStepTest, TheDanStandsOnTheStatusLinesLink) {
  // A league whose season ends in two days and a half: the status line counts down.
  OnlineServices::Current().makers.leagues = [] { return std::make_shared<LeagueService>(); };
  const auto leagues = OnlineServices::Current().Leagues();
  ASSERT_TRUE(leagues);
  auto league = std::make_shared<protocol::League>();
  auto season = std::make_shared<protocol::Season>();
  season->set_season_id(3);
  season->set_finish_time(std::make_shared<protocol::Timestamp>());
  season->get_finish_time()->set_value(OnlineClient::ServerNowMs() + 216'000'000);
  league->set_current_season(season);
  leagues->SetCurrentLeague(league);
  auto window = engine::RefCast<LeagueWindow>(WindowHelpers::ShowLeague());
  ASSERT_TRUE(window);
  Frames(3);
  const auto status = window->finishedLabel->gameObject()->activeInHierarchy() ? window->finishedLabel : window->countdownLabel;
  ASSERT_TRUE(status->gameObject()->activeInHierarchy());
  const auto links = TextLinks::Rects(*status);
  ASSERT_EQ(links.size(), 1u) << status->GetText();
  ASSERT_TRUE(window->danLabel->gameObject()->activeSelf());
  const engine::Vector3 at = window->danLabel->transform()->localPosition();
  const engine::Vector3 line = status->transform()->localPosition();
  EXPECT_FLOAT_EQ(at.x, line.x + links[0].centre.x);
  EXPECT_FLOAT_EQ(at.y, line.y + links[0].centre.y);
  // The link stands before the status words, at the line's left.
  EXPECT_LT(links[0].centre.x, 0.0f);
  EXPECT_EQ(window->danLabel->GetText(), std::to_string(PlayerState::GetDan()));
  testing::ExpectFrameLooksLikeGolden("tests/screens/golden/league_window_dan.png");
  OnlineServices::ResetForTests();
}

}  // namespace
}  // namespace riposte
