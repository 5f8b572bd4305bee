// The entry steps as the user document, the profile and the recording inventory screen show
// them: the stored version from four parts, an entry opened within its list, a grant and a gem
// reward that each come once, and an entry's marked flag by its two words.
#include "quests/internal/steps/entry_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/items/record_list.h"
#include "content/items/shop_catalog.h"
#include "content/items/shop_item.h"
#include "profile/item_record.h"
#include "profile/profile_names.h"
#include "profile/saved_records.h"
#include "profile/profile_settings.h"
#include "tests/quests/step_kind_fixture.h"

namespace riposte {
namespace {

// The screen is created for each test but not handed to the hooks, so a step finds no inventory
// screen until a test sets hooks->inventoryScreen. The options are loaded from the profile's own
// element and told their owner here, because the grant and reward tests keep their marks in them.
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
  // Attribute values are evaluated before they are joined: '?add[1,1]' becomes 2, which gives
  // 1.2.3.4.
  Run("<setDataVersion part1='1' part2='?add[1,1]' part3='3' part4='4'/>");
  EXPECT_EQ(GameData::Instance().GetStoredVersionText(), "1.2.3.4");
  // A missing part counts as empty text while the dots stay, so this run overwrites the version
  // with three bare dots instead of keeping 1.2.3.4.
  Run("<setDataVersion/>");
  EXPECT_EQ(GameData::Instance().GetStoredVersionText(), "...");
  EXPECT_EQ(finished, 2);
}

TEST_F(EntryStepsTest, AnEntryIndexIsKeptWithinItsList) {
  hooks->inventoryScreen = screen;
  // Three entries make 0 to 2 the valid range: index 10 is pulled down to 2 and -1 up to 0. The
  // recorder adds the word flag only for the call that asked for it.
  screen->itemEntries = 3;
  Run("<openInventoryEntry panel='items' index='10'/>");
  Run("<openInventoryEntry panel='items' index='-1' flag='true'/>");
  Run("<openInventoryEntry panel='details' index='0'/>");  // an empty list opens nothing
  // A panel name the step does not know opens nothing, yet the step still finishes and the chain
  // goes on.
  Run("<openInventoryEntry panel='other'/>");
  Run("<closeItemDetails/>");
  EXPECT_EQ(screen->opened, (std::vector<std::string>{"0:2", "0:0 flag"}));
  EXPECT_EQ(screen->detailClears, 1);
  // Without the screen they log and finish.
  hooks->inventoryScreen = nullptr;
  Run("<openInventoryEntry panel='items'/>");
  Run("<closeItemDetails/>");
  // Five runs with the screen and two without: each finishes exactly once, whether or not it
  // opened something.
  EXPECT_EQ(finished, 7);
}

TEST_F(EntryStepsTest, TheShownValuesAreGrantedOnceAndNotBeforeThereIsSomethingShown) {
  // With no screen there is nothing to grant. The mark must stay unset here, or the later run with
  // values would be refused.
  Run("<grantShownItemValues/>");
  EXPECT_FALSE(profile().GetOptions().ValuesGranted());
  hooks->inventoryScreen = screen;
  screen->shownValues = std::vector<std::pair<std::string, std::int32_t>>{{"power", 3}, {"speed", 2}};
  Run("<grantShownItemValues/>");
  // The second run meets the mark set by the first. A refresh count of 1 shows that it stops
  // before touching the view, while it still finishes.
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
  // The step stays open as long as the dialog does; the answer is what finishes it.
  EXPECT_EQ(finished, 0);
  hooks->AnswerDialog(0);
  // A repeated answer to the same dialog must neither pay nor finish again: 10 gems become 15, not
  // 20.
  hooks->AnswerDialog(0);
  EXPECT_EQ(profile().GetGems(), 15);
  EXPECT_TRUE(profile().GetOptions().RewardTaken());
  EXPECT_EQ(finished, 1);
  // Once the reward is marked as taken, a new run opens no dialog and finishes at once, so the
  // dialog count stays at 1.
  Run("<gemRewardDialog/>");
  EXPECT_EQ(hooks->rewardDialogs.size(), 1u);
  EXPECT_EQ(profile().GetGems(), 15);
  EXPECT_EQ(finished, 2);
}

TEST_F(EntryStepsTest, TheMarkWordsAndAnUnknownKey) {
  // Load builds the step without starting it, so the flag is seen as read from the attribute. Only
  // the word 'unmarked' sets it; a missing state means marking.
  auto* unmark = dynamic_cast<MarkEntryStep*>(Load("<markEntry state='unmarked' name='map|a'/>"));
  auto* mark = dynamic_cast<MarkEntryStep*>(Load("<markEntry state='marked' name='map|a'/>"));
  auto* plain = dynamic_cast<MarkEntryStep*>(Load("<markEntry name='map|a'/>"));
  ASSERT_TRUE(unmark && mark && plain);
  EXPECT_TRUE(unmark->Unmark);
  EXPECT_FALSE(mark->Unmark);
  EXPECT_FALSE(plain->Unmark);
  // The state is cleaned first, so the save request seen below can only come from this step.
  profile().MarkClean();
  unmark->Start(std::make_shared<StageVariables>());  // no such entry: only the save request
  EXPECT_EQ(profile().GetState(), StoredData::kSaveRequested);
  EXPECT_EQ(finished, 1);
}

TEST_F(EntryStepsTest, TheListScreenShowsTheEntryOnlyWhenItIsThere) {
  // Without the list screen the step records no entry but still finishes.
  Run("<showListEntry name='boss' count='4'/>");
  EXPECT_TRUE(hooks->listEntries.empty());
  hooks->entryListScreen = true;
  Run("<showListEntry name='boss' count='4'/>");
  ASSERT_EQ(hooks->listEntries.size(), 1u);
  EXPECT_FLOAT_EQ(hooks->listEntries[0].second, 4.0f);
  EXPECT_EQ(finished, 2);
}

// Two definitions are loaded, guard and burn, but only guard is active, so a test can tell a known
// id from an active one. The record list and the catalog are shared by the whole process and are
// therefore emptied again after each test.
class TemplateRecordsTest : public EntryStepsTest {
 protected:
  void SetUp() override {
    EntryStepsTest::SetUp();
    RecordList::Instance().Clear();
    ASSERT_TRUE(definitions_.load_string("<defs><item name='guard' amount='1'/><item name='burn' amount='1'/></defs>"));
    RecordList::Instance().LoadDefinitions(definitions_.document_element());
    ASSERT_TRUE(active_.load_string("<active><item name='guard' amount='1'/></active>"));
    RecordList::Instance().LoadActive(active_.document_element());
  }
  void TearDown() override {
    RecordList::Instance().Clear();
    ShopCatalog::ResetForTests();
    EntryStepsTest::TearDown();
  }
  // Returns the live list by reference, so every call sees what the latest run added.
  std::vector<ProgressListEntry>& Records() { return profile().GetProgressLists().GetList(); }

 private:
  // pugixml nodes are valid only while their document lives. As members, both documents last until
  // after TearDown has cleared the record list.
  pugi::xml_document definitions_;
  pugi::xml_document active_;
};

TEST_F(TemplateRecordsTest, AddModeGivesARecordOnlyForElementsWhoseIdNamesADefinition) {
  Run("<templateRecords mode='?add[0,0]'><item name='guard' number='1'/></templateRecords>");  // "0": neither word
  EXPECT_TRUE(Records().empty());
  EXPECT_TRUE(RecordList::Instance().GetOverrides().empty());
  // The element with no matching definition and the comment are passed over. Expressions are
  // evaluated in nested elements too: number is 1+2=3, level is 2+3=5, and the plain 'x' stays as
  // it is.
  Run("<templateRecords mode='add'><item name='no_such' number='9'/><!-- left out -->"
      "<item name='guard' number='?add[1,2]' amount='4'><vars level='?add[2,3]' kind='x'/></item></templateRecords>");
  ASSERT_EQ(Records().size(), 1u);
  EXPECT_EQ(Records()[0].id, "guard");
  EXPECT_EQ(Records()[0].first, 3);
  EXPECT_EQ(Records()[0].second, 4);
  EXPECT_EQ(Records()[0].values, (std::map<std::string, std::string>{{"kind", "x"}, {"level", "5"}}));
  // The element with a part child is merged into the definitions as an override of the active one.
  ASSERT_EQ(RecordList::Instance().GetOverrides().size(), 1u);
  EXPECT_EQ(RecordList::Instance().GetOverrides()[0]->GetId(), "guard");
  // The template is rendered afresh at each run; it keeps its own text.
  auto* step = dynamic_cast<TemplateRecordsStep*>(Run("<templateRecords mode='add'><item name='guard'/></templateRecords>"));
  ASSERT_NE(step, nullptr);
  // A second record for guard is added beside the first; records with the same id are not merged.
  EXPECT_EQ(Records().size(), 2u);
  EXPECT_EQ(finished, 3);
}

TEST_F(TemplateRecordsTest, UpdateModeAppliesTheSubRecordsToTheOwnedProductOnly) {
  auto sabre = std::make_shared<ShopItem>();
  sabre->Id = "sabre";
  sabre->Category = "weapon";
  ShopCatalog::Instance().Add(sabre);
  Run("<templateRecords mode='product' product='sabre'><perk id='burn'/></templateRecords>");  // not owned
  ASSERT_NE(GameData::GiveItem("sabre", 1), nullptr);
  const ItemRecordPtr owned = GameData::FindInventoryItem("sabre");
  ASSERT_NE(owned, nullptr);
  // The item may come with child records of its own, so later checks compare against this count
  // and not against zero.
  const std::size_t before = owned->GetChildRecords().size();
  Run("<templateRecords mode='product' product='?add[0,0]'><perk id='burn'/></templateRecords>");  // "0" owns nothing
  EXPECT_EQ(owned->GetChildRecords().size(), before);
  Run("<templateRecords mode='product' product='sabre'><perk id='burn'/></templateRecords>");
  ASSERT_EQ(owned->GetChildRecords().size(), before + 1);
  EXPECT_EQ(owned->GetChildRecords().back()->GetId(), "burn");
  // Product mode writes to the owned item alone and leaves the progress list empty.
  EXPECT_TRUE(Records().empty());
  EXPECT_EQ(finished, 3);
}

}  // namespace
}  // namespace riposte
