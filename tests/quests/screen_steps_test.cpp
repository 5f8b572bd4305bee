// The screen steps as the screen manager sees them: the current screen without force is no
// switch, the fight screen is reached through the hub, a refused switch does not hold the chain
// and a granted one holds it until the first change, whatever screen that is.
#include "quests/internal/steps/screen_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/screens/screen_ids.h"
#include "tests/quests/step_kind_fixture.h"

namespace riposte {
namespace {

using ScreenStepsTest = testing::StepKindTest;

TEST_F(ScreenStepsTest, AScreenSwitchAsksForTheRightScreenAndWaitsOnlyWhenGranted) {
  struct Case {
    std::string xml;
    bool accept;
    std::vector<std::pair<int, bool>> asked;
    int finishedAtOnce;
  };
  const std::vector<Case> cases{
      {"<showScreen screen='Hub'/>", true, {}, 1},                 // current, no force
      {"<showScreen screen='Hub' force='true'/>", true, {{2, true}}, 0},
      {"<showScreen screen='Fight' fireTriggers='false'/>", true, {{2, false}}, 0},
      {"<showScreen screen='Inventory'/>", true, {{3, true}}, 0},
      {"<showScreen screen='Inventory'/>", false, {{3, true}}, 1},  // refused
      {"<showScreen screen='Nowhere'/>", true, {{ScreenIds::kNone, true}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    hooks->shownScreens.clear();
    hooks->acceptScreens = c.accept;
    finished = 0;
    Run(c.xml);
    EXPECT_EQ(hooks->shownScreens, c.asked);
    EXPECT_EQ(finished, c.finishedAtOnce);
    hooks->screenChanged.Invoke(7);  // any first change ends a waiting step, once
    hooks->screenChanged.Invoke(3);
    EXPECT_EQ(finished, 1);
  }
}

TEST_F(ScreenStepsTest, AReloadWaitsForTheChangeUnlessRefused) {
  Run("<reloadScreen/>");
  EXPECT_EQ(finished, 0);
  hooks->screenChanged.Invoke(2);
  EXPECT_EQ(finished, 1);
  hooks->acceptScreens = false;
  Run("<reloadScreen/>");
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(hooks->reloads, 2);
}

TEST_F(ScreenStepsTest, TheJournalEntryPutsTheFourthTextSecond) {
  Run("<journalEvent product='sword' second='b' third='c' fourth='d' fifth='e'/>");
  ASSERT_EQ(hooks->journal.size(), 1u);
  EXPECT_EQ(hooks->journal[0].first, JournalEventStep::kJournalKind);
  std::vector<std::string> values;
  for (const auto& field : hooks->journal[0].second) values.push_back(field.second);
  EXPECT_EQ(values, (std::vector<std::string>{"sword", "d", "b", "c", "e"}));
}

TEST_F(ScreenStepsTest, AnUnknownLanguageChangesNothingAndTheWindowStepsFinishAtOnce) {
  Run("<setLanguage name='xx'/>");
  Run("<showNews/>");
  Run("<showLeague/>");
  EXPECT_EQ(finished, 3);
}

}  // namespace
}  // namespace riposte
