// The profile's own definitions over a profile made by the start-up load: an applied change joins
// the player's loadout, is written into the user element and asks for a save; a new profile over
// the same element reads it back.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <pugixml.hpp>

#include "content/items/item_definition.h"
#include "content/items/record_list.h"
#include "fight/loadout/fighter_loadout.h"
#include "profile/player_profile.h"
#include "profile/profile_definition_list.h"
#include "tests/support/shop_profile_fixture.h"

namespace riposte {
namespace {

class ProfileDefinitionsTest : public testing::ShopProfileTest {
 protected:
  void SetUp() override {
    ShopProfileTest::SetUp();
    ASSERT_TRUE(definitions_.load_string("<items><item name='focus' amount='2'/></items>"));
    RecordList::Instance().LoadDefinitions(definitions_.child("items"));
  }
  void TearDown() override {
    RecordList::Instance().Clear();
    ShopProfileTest::TearDown();
  }
  pugi::xml_document definitions_;
};

TEST_F(ProfileDefinitionsTest, AnAppliedDefinitionJoinsTheLoadoutAndTheSaveTree) {
  ProfileDefinitionList& list = profile_->GetDefinitionList();
  ASSERT_TRUE(list.GetEntries().empty());
  profile_->MarkClean();
  DefinitionChange change;
  change.id = "focus";
  change.rank = 3;
  change.level = 2;
  ASSERT_NE(list.Apply(change), nullptr);
  const ItemDefinitionPtr focus = RecordList::Instance().FindById("focus");
  const auto& third = profile_->GetLoadout()->effectsC;
  EXPECT_NE(std::find(third.begin(), third.end(), focus), third.end());
  EXPECT_EQ(profile_->GetState(), StoredData::kSaveRequested);

  PlayerProfile reread(profile_->element());
  ASSERT_EQ(reread.GetDefinitionList().GetEntries().size(), 1u);
  EXPECT_EQ(reread.GetDefinitionList().FindById("focus")->GetRank(), 3);
  EXPECT_EQ(reread.GetDefinitionList().FindById("focus")->GetDefinition(), focus);
  EXPECT_EQ(reread.GetLoadout()->effectsC.size(), 1u);
}

}  // namespace
}  // namespace riposte
