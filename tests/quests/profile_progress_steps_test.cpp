// The profile steps as the saved profile shows them: entries with their state flag, currencies
// by word, the selected entry and its scroll, the mode switch and the tutorial progress that
// never goes back.
#include "quests/steps/profile_progress_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/rules/text_key.h"
#include "profile/profile_settings.h"
#include "profile/progress_record.h"
#include "tests/quests/step_kind_fixture.h"

namespace riposte {
namespace {

using ProfileProgressStepsTest = testing::StepKindTest;

TEST_F(ProfileProgressStepsTest, AnEntrysStateFlagIsSetWithinAHundredthOfOne) {
  struct Case {
    const char* state;
    bool marked;
  };
  for (const Case& c : std::vector<Case>{{"0.995", true}, {"1", true}, {"0.98", false}, {"1.02", false}}) {
    SCOPED_TRACE(c.state);
    Run(std::string("<setProfileEntry name='map|node1' active='true' entryValue='3' state='") + c.state + "'/>");
    EntryStatePtr entry = profile().FindEntry(TextKey("map|node1"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->IsMarked(), c.marked);
    EXPECT_TRUE(entry->IsLocked());
    // The count stays 3 through all four runs, so entryValue is stored as given and not added up.
    EXPECT_EQ(entry->GetRunCount(), 3);
  }
}

TEST_F(ProfileProgressStepsTest, TheRemovingFormRemovesTheEntryAndTellsTheListScreen) {
  hooks->entryListScreen = true;
  Run("<setProfileEntry name='map|node1' animate='true'/>");
  Run("<setEntry name='map|node1' active='true' state='1' entryValue='9'/>");
  EXPECT_EQ(profile().FindEntry(TextKey("map|node1")), nullptr);
  EXPECT_EQ(hooks->entryListRebuilds, 2);  // the group became present, then absent
  // The key was given as map|node1 and comes back with a closing bar, so expected texts for a
  // two-part key must carry it.
  EXPECT_EQ(hooks->entryViews, (std::vector<std::string>{"map|node1| add animate", "map|node1| remove"}));
  EXPECT_EQ(finished, 2);
}

// Starting from 10 coins and 5 gems, the steps give 10 + 7 = 17 and 5 - 2 = 3. The fourth step
// names no type and changes none of the balances checked, yet it still refreshes the hub, which
// makes four refreshes.
TEST_F(ProfileProgressStepsTest, ACurrencyWordPicksTheBalanceAndTheSoundPlaysTwice) {
  profile().SetCoins(10);
  profile().SetGems(5, 0);
  Run("<addCurrency type='currency' value='7' sound='coin'/>");
  Run("<addCurrency type='gems' value='-2'/>");
  Run("<addCurrency type='tokens' value='4.8'/>");
  Run("<addCurrency value='100'/>");
  EXPECT_EQ(profile().GetCoins(), 17);
  EXPECT_EQ(profile().GetGems(), 3);
  // The fraction is dropped and not rounded: 4.8 adds 4.
  EXPECT_EQ(profile().GetCounter("tokens"), 4);
  EXPECT_EQ(hooks->sounds, (std::vector<std::string>{"coin", "coin"}));
  EXPECT_EQ(hooks->hubRefreshes, 4);
}

TEST_F(ProfileProgressStepsTest, TheSelectedEntryIsStoredAndTheListScrollsForFramesOverSixty) {
  Run("<selectListEntry key='map|node2' count='30'/>");
  EXPECT_EQ(profile().GetPrimaryEntryKey().ToString(), "map|node2|");
  EXPECT_TRUE(hooks->scrolls.empty());  // no list screen: the profile part only
  hooks->entryListScreen = true;
  // Cleaning the profile here means that a dirty flag after the next run could come only from that
  // run.
  profile().MarkClean();
  Run("<selectListEntry key='map|node2' count='30'/>");
  EXPECT_FALSE(profile().IsDirty());  // the same key is not written again
  ASSERT_EQ(hooks->scrolls.size(), 1u);
  // The scroll time is the frame count over sixty: 30 / 60 = 0.5.
  EXPECT_FLOAT_EQ(hooks->scrolls[0].second, 0.5f);
}

TEST_F(ProfileProgressStepsTest, TheModeSwitchIsOnWithoutTheAttributeAndOffForAnyOtherText) {
  Run("<setProfileSwitch/>");
  EXPECT_TRUE(profile().IsAlternateMode());
  Run("<setProfileSwitch enabled='off'/>");
  EXPECT_FALSE(profile().IsAlternateMode());
}

TEST_F(ProfileProgressStepsTest, TheTutorialProgressNeverGoesBack) {
  struct Case {
    const char* word;
    int state;
  };
  // The order matters because the cases share one profile: an earlier or unknown stage proves
  // nothing until "second" has raised the state to 10.
  const std::vector<Case> cases{{"second", 10}, {"first", 10}, {"no such stage", 10}, {"done", 50}};
  for (const Case& c : cases) {
    Run(std::string("<advanceTutorial value='") + c.word + "'/>");
    EXPECT_EQ(profile().GetOptions().GetTutorialState(), c.state) << c.word;
  }
}

TEST_F(ProfileProgressStepsTest, ANegativeRefillCountLoadsAsZero) {
  auto* step = dynamic_cast<SetProfileIntStep*>(Load("<setProfileInt value='-4'/>"));
  ASSERT_NE(step, nullptr);
  // The value is read from the loaded step itself, so the limit is applied when the attribute is
  // read.
  EXPECT_EQ(step->Value, 0);
}

}  // namespace
}  // namespace riposte
