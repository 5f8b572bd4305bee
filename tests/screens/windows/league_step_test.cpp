// A stage's league step as a script runs it: window 26 opens over what is shown and the stage
// goes on in the same frame, without waiting for the window to close.
#include <gtest/gtest.h>

#include <memory>
#include <pugixml.hpp>

#include "online/seasons/league_window.h"
#include "quests/quest_services.h"
#include "quests/quest_stage.h"
#include "quests/script_runtime.h"
#include "screens/windows/league_window_prefab.h"
#include "tests/support/window_host_fixture.h"
#include "platform/engine/time.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

class LeagueStepTest : public testing::WindowHostTest {
 protected:
  void SetUp() override {
    WindowHostTest::SetUp();
    QuestServices::Install();
    LeagueWindowPrefab::Register();
  }
  void TearDown() override {
    ScriptRuntime::DestroyInstance();
    WindowManager::ResetForTests();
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

}  // namespace
}  // namespace riposte
