// The offer-wall and raid steps as the recording offer wall and raid screens show them: the
// chain a placement's first event picks, the lobby, and the card scroll that finishes a moment
// after it scrolled.
#include "quests/internal/steps/offerwall_steps.h"
#include "quests/internal/steps/raid_steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "generic/name_code_table.h"
#include "profile/game_services.h"
#include "quests/quest_hosts.h"
#include "tests/quests/step_kind_fixture.h"
#include "tests/support/rules_services_fake.h"
#include "tests/support/game_services_install.h"

namespace riposte {
namespace {

constexpr const char* kOfferwallStepsBranches =
    "<yes><addCurrency type='yes' value='1'/></yes><no><addCurrency type='no' value='1'/></no>";

class OfferwallStepsTest : public testing::StepKindTest {
 protected:
  std::string Placement(const char* type) {
    return std::string("<offerwallPlacement") + (type ? std::string(" type='") + type + "'" : "") +
           ">" + kOfferwallStepsBranches + "</offerwallPlacement>";
  }
  int Yes() { return profile().GetCounter("yes"); }
  int No() { return profile().GetCounter("no"); }
};

TEST_F(OfferwallStepsTest, WithoutATypeTheNoChainRunsAndTheWallIsNotAsked) {
  Run(Placement(nullptr));
  EXPECT_TRUE(hooks->placements.empty());
  EXPECT_EQ(No(), 1);
  EXPECT_EQ(finished, 1);
}

TEST_F(OfferwallStepsTest, OnlyTheFirstEventCountsAndOnlyADismissedNinePicksYes) {
  struct Case {
    const char* type;
    int placement;
    std::vector<int> events;
    int yes;
    int no;
  };
  const std::vector<Case> cases{
      {"rewarded", 9, {StepHooks::kOfferwallDismissed}, 1, 0},
      {"interstitial", 8, {StepHooks::kOfferwallDismissed}, 0, 1},
      {"rewarded", 9, {StepHooks::kOfferwallNoContent, StepHooks::kOfferwallNotShown}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    profile().SetCounterByName("yes", 0);
    profile().SetCounterByName("no", 0);
    hooks->placements.clear();
    auto* step = dynamic_cast<OfferwallPlacementStep*>(Run(Placement(c.type)));
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(hooks->placements, std::vector<int>{c.placement});
    EXPECT_TRUE(step->IsWaiting());
    for (int event : c.events) hooks->Offerwall(event, c.placement);
    EXPECT_EQ(Yes(), c.yes);
    EXPECT_EQ(No(), c.no);
    EXPECT_TRUE(hooks->offerwallHandlers.empty());
  }
  EXPECT_EQ(finished, 3);
}

TEST_F(OfferwallStepsTest, WithoutAnOfferWallThePlacementEndsOnTheNoChainAtOnce) {
  QuestHosts::Modify([&](QuestHosts& hosts) { hosts.steps = nullptr; });
  Run(Placement("bonus"));
  EXPECT_EQ(No(), 1);
  EXPECT_EQ(finished, 1);
}

TEST_F(OfferwallStepsTest, TheCardScrollFinishesAMomentAfterItScrolled) {
  Run("<raidCardScroll/>");  // no raid window
  EXPECT_EQ(finished, 1);
  hooks->raidCard = false;  // a window without the card
  Run("<raidCardScroll/>");
  EXPECT_EQ(finished, 2);
  hooks->raidCard = true;
  Run("<raidCardScroll/>");
  EXPECT_EQ(finished, 2);
  Frames(2);  // 0.033 s
  EXPECT_EQ(finished, 2);
  Frames(10);
  EXPECT_EQ(finished, 3);
  Run("<raidLobby/>");
  EXPECT_EQ(hooks->lobbyOpens, 1);
  EXPECT_EQ(finished, 4);
}

// The change to the raid section is offered to the scripts from the first frame after the start:
// taken over, the step ends there without the list screen; not taken, it asks again each frame
// until the list screen is there, which then shows its fallback.
TEST_F(OfferwallStepsTest, TheRaidSectionIsOfferedEachFrameUntilScriptsTakeItOrTheListScreenIsThere) {
  auto scripts = std::make_shared<testing::RecordingScripts>();
  InstallTestGameServices(scripts);
  auto data = std::make_shared<StageVariables>();
  data->sectionName = NameCodeTable::GetName(3);
  scripts->starting = {19};
  ScriptedStep* step = Load("<raidSection/>");
  step->Start(data);
  data->sectionName = "changed after the start";
  EXPECT_TRUE(scripts->fired.empty());
  Frames(1);
  EXPECT_EQ(scripts->fired, std::vector<int>{19});
  EXPECT_EQ(scripts->runs, 1);
  std::vector<std::string> names;
  for (const auto& [slot, value] : scripts->slots) names.push_back(value);
  std::sort(names.begin(), names.end());
  std::vector<std::string> expected{NameCodeTable::GetName(3), NameCodeTable::GetName(RaidSectionStep::kRaidSection)};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);  // the section taken at the start, not the one changed after it
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(hooks->listFallbacks, 0);
  Frames(3);
  EXPECT_EQ(scripts->fired.size(), 1u);

  scripts->fired.clear();
  scripts->starting.clear();
  step->Start(data);
  Frames(4);
  EXPECT_EQ(scripts->fired, (std::vector<int>{19, 19, 19, 19}));
  EXPECT_EQ(finished, 1);
  hooks->listScreen = true;
  Frames(1);
  EXPECT_EQ(hooks->listFallbacks, 1);
  EXPECT_EQ(finished, 2);
  Frames(3);
  EXPECT_EQ(scripts->fired.size(), 5u);
  EXPECT_FALSE(dynamic_cast<RaidSectionStep*>(step)->IsWaiting());
}

}  // namespace
}  // namespace riposte
