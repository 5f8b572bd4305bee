/*
 * Checks how a row of effect icons adds, groups, counts, removes and lays out its icons. An effect
 * is known by its address, so the tests use the addresses of two ints, and a null one is ignored.
 * AddIcon puts an icon in the group of its key; Tick then moves groups to their places and
 * finishes the fade of removed icons.
 */
#include "fight_view/effect_icon_row.h"

#include <gtest/gtest.h>

#include "fight_view/hud_names.h"
#include "hud_test_support.h"

namespace riposte {
namespace {

class EffectRowTest : public testing::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    row = UiObject("Effects")->AddComponent<EffectIconRow>();
    row->iconTemplate = engine::Prefabs::Template(hud_names::kEffectIconPrefab);
    row->groupTemplate = engine::Prefabs::Template(hud_names::kEffectGroupPrefab);
  }
  engine::Ref<EffectIconRow> row;
  int a = 0, b = 0;
};

TEST_F(EffectRowTest, GroupKeysShareAGroupAndEmptyKeysDoNot) {
  row->AddIcon(&a, "icon/a", "burn");
  row->AddIcon(&b, "icon/b", "burn");
  EXPECT_EQ(row->GetGroups().size(), 1u);
  // An empty key starts a group per icon: the shared group plus two gives 3.
  row->AddIcon(&a, "icon/a", "");
  row->AddIcon(&b, "icon/b", "");
  EXPECT_EQ(row->GetGroups().size(), 3u);
  EXPECT_EQ(row->GetIcons().size(), 4u);
  row->AddIcon(nullptr, "icon/c", "x");
  EXPECT_EQ(row->GetIcons().size(), 4u);
}

TEST_F(EffectRowTest, RemovingFadesOnlyTheFirstIconOfTheEffect) {
  row->AddIcon(&a, "icon/a", "");
  row->AddIcon(&a, "icon/a", "");
  row->RemoveIcon(&a);
  EXPECT_FALSE(row->GetIcons()[0]->shown);
  EXPECT_TRUE(row->GetIcons()[1]->shown);
  // A removed icon stays in the list while it fades; these ticks are enough to end the fade, and
  // its group goes with it.
  for (int i = 0; i < 40; ++i) row->Tick();
  ASSERT_EQ(row->GetIcons().size(), 1u);
  EXPECT_EQ(row->GetGroups().size(), 1u);
}

TEST_F(EffectRowTest, OnlyTriggersOfKindOneCount) {
  row->AddIcon(&a, "icon/a", "k");
  row->AddIcon(&a, "icon/a", "k");
  row->OnEffectTriggered(&a, 2);
  EXPECT_EQ(row->GetIcons()[0]->count, 0);
  // Both icons of the effect count the trigger, unlike a removal, which takes the first one.
  row->OnEffectTriggered(&a, 1);
  EXPECT_EQ(row->GetIcons()[0]->count, 1);
  EXPECT_EQ(row->GetIcons()[1]->count, 1);
  EXPECT_EQ(row->GetIcons()[0]->countLabel->GetText(), "1");
}

TEST_F(EffectRowTest, ClearAllEmptiesBothListsAndANewIconMakesANewGroup) {
  row->AddIcon(&a, "icon/a", "k");
  row->ClearAll();
  EXPECT_TRUE(row->GetIcons().empty());
  EXPECT_TRUE(row->GetGroups().empty());
  row->AddIcon(&a, "icon/a", "k");
  EXPECT_EQ(row->GetGroups().size(), 1u);
}

TEST_F(EffectRowTest, GroupsAreLaidOutWithTheSpacing) {
  EffectIconRow::SetIconSpacing({10.0f, 0.0f});
  row->ApplySpacing();
  row->AddIcon(&a, "icon/a", "first");
  row->AddIcon(&b, "icon/b", "first");
  row->AddIcon(&a, "icon/a", "second");
  row->Tick();
  ASSERT_EQ(row->GetGroups().size(), 2u);
  // The first group is two icons wide (80): the second starts after 10 and half of it.
  EXPECT_FLOAT_EQ(row->GetGroups()[0]->xPosition, 0.0f);
  EXPECT_FLOAT_EQ(row->GetGroups()[1]->xPosition, 50.0f);
  // xPosition holds the target after one tick; the transform is given several more to arrive
  // there.
  for (int i = 0; i < 10; ++i) row->Tick();
  EXPECT_FLOAT_EQ(row->GetGroups()[1]->transform()->localPosition().x, 50.0f);
}

}  // namespace
}  // namespace riposte
