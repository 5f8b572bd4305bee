// The entry steps as the user document, the profile and the recording inventory screen show
// them: the stored version from four parts, an entry opened within its list, a grant and a gem
// reward that each come once, and an entry's marked flag by its two words.
#include "quests/steps/entry_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profile/profile_names.h"
#include "profile/profile_settings.h"
#include "tests/quests/step_kind_fixture.h"

namespace riposte {
namespace {

class EntryStepsTest : public testing::StepKindTest {
 protected:
  void SetUp() override {
    StepKindTest::SetUp();
    screen = std::make_shared<testing::FakeInventoryScreen>();
    profile().GetOptions().Load(profile().element());
    profile().GetOptions().SetOwner(&profile());
  }
  std::shared_ptr<testing::FakeInventoryScreen> screen;
};

TEST_F(EntryStepsTest, TheStoredVersionJoinsItsFourPartsAndSavesAtOnce) {
  GameData::Instance().UserDocument().append_child(profile_names::kRoot);
  Run("<setDataVersion part1='1' part2='?add[1,1]' part3='3' part4='4'/>");
  EXPECT_EQ(GameData::Instance().GetStoredVersionText(), "1.2.3.4");
  Run("<setDataVersion/>");
  EXPECT_EQ(GameData::Instance().GetStoredVersionText(), "...");
  EXPECT_EQ(finished, 2);
}

TEST_F(EntryStepsTest, AnEntryIndexIsKeptWithinItsList) {
  hooks->inventoryScreen = screen;
  screen->itemEntries = 3;
  Run("<openInventoryEntry panel='items' index='10'/>");
  Run("<openInventoryEntry panel='items' index='-1' flag='true'/>");
  Run("<openInventoryEntry panel='details' index='0'/>");  // an empty list opens nothing
  Run("<openInventoryEntry panel='other'/>");
  Run("<closeItemDetails/>");
  EXPECT_EQ(screen->opened, (std::vector<std::string>{"0:2", "0:0 flag"}));
  EXPECT_EQ(screen->detailClears, 1);
  // Without the screen they log and finish.
  hooks->inventoryScreen = nullptr;
  Run("<openInventoryEntry panel='items'/>");
  Run("<closeItemDetails/>");
  EXPECT_EQ(finished, 7);
}

TEST_F(EntryStepsTest, TheShownValuesAreGrantedOnceAndNotBeforeThereIsSomethingShown) {
  Run("<grantShownItemValues/>");
  EXPECT_FALSE(profile().GetOptions().ValuesGranted());
  hooks->inventoryScreen = screen;
  screen->shownValues = std::vector<std::pair<std::string, std::int32_t>>{{"power", 3}, {"speed", 2}};
  Run("<grantShownItemValues/>");
  Run("<grantShownItemValues/>");
  EXPECT_EQ(profile().GetNamedValue("power"), "3");
  EXPECT_EQ(profile().GetNamedValue("speed"), "2");
  EXPECT_TRUE(profile().GetOptions().ValuesGranted());
  EXPECT_EQ(screen->viewRefreshes, 1);
  EXPECT_EQ(finished, 3);
}

TEST_F(EntryStepsTest, TheGemRewardIsGivenWhenTheDialogIsAnsweredAndOnlyOnce) {
  profile().SetGems(10, 0);
  Run("<gemRewardDialog/>");
  ASSERT_EQ(hooks->rewardDialogs.size(), 1u);
  EXPECT_EQ(finished, 0);
  hooks->AnswerDialog(0);
  hooks->AnswerDialog(0);
  EXPECT_EQ(profile().GetGems(), 15);
  EXPECT_TRUE(profile().GetOptions().RewardTaken());
  EXPECT_EQ(finished, 1);
  Run("<gemRewardDialog/>");
  EXPECT_EQ(hooks->rewardDialogs.size(), 1u);
  EXPECT_EQ(profile().GetGems(), 15);
  EXPECT_EQ(finished, 2);
}

TEST_F(EntryStepsTest, TheMarkWordsAndAnUnknownKey) {
  auto* unmark = dynamic_cast<MarkEntryStep*>(Load("<markEntry state='unmarked' name='map|a'/>"));
  auto* mark = dynamic_cast<MarkEntryStep*>(Load("<markEntry state='marked' name='map|a'/>"));
  auto* plain = dynamic_cast<MarkEntryStep*>(Load("<markEntry name='map|a'/>"));
  ASSERT_TRUE(unmark && mark && plain);
  EXPECT_TRUE(unmark->Unmark);
  EXPECT_FALSE(mark->Unmark);
  EXPECT_FALSE(plain->Unmark);
  profile().MarkClean();
  unmark->Start(std::make_shared<StageVariables>());  // no such entry: only the save request
  EXPECT_EQ(profile().GetState(), StoredData::kSaveRequested);
  EXPECT_EQ(finished, 1);
}

TEST_F(EntryStepsTest, TheListScreenShowsTheEntryOnlyWhenItIsThere) {
  Run("<showListEntry name='boss' count='4'/>");
  EXPECT_TRUE(hooks->listEntries.empty());
  hooks->entryListScreen = true;
  Run("<showListEntry name='boss' count='4'/>");
  ASSERT_EQ(hooks->listEntries.size(), 1u);
  EXPECT_FLOAT_EQ(hooks->listEntries[0].second, 4.0f);
  EXPECT_EQ(finished, 2);
}

}  // namespace
}  // namespace riposte
