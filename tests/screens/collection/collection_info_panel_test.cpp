// The info panel shows one part at a time, the part before its content, and hands out its
// buttons only while their part shows.
#include "screens/collection/collection_info_panel.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

// Assembles the panel by hand instead of from a prefab: a title, a hint and four content parts.
// The collect and preview buttons are children of their own parts, and the reward view stands
// outside the panel, as the source it shows from.
class CollectionInfoPanelTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto root = engine::GameObject::CreateWith<engine::RectTransform>("Info");
    panel_ = root->AddComponent<CollectionInfoPanel>();
    const auto label = [&root](const char* name) {
      return engine::GameObject::CreateWith<engine::RectTransform>(name, root->transform())->AddComponent<LabelAlias>();
    };
    panel_->title = label("Title");
    panel_->hint = label("Hint");
    panel_->rewardEntry = engine::GameObject::Create("Reward", root->transform())->AddComponent<RewardEntryInfo>();
    panel_->rewardEntry->collectButton = engine::GameObject::Create("Collect", panel_->rewardEntry->transform());
    panel_->movePanel = engine::GameObject::Create("Move", root->transform())->AddComponent<MoveDetailPanel>();
    panel_->movePanel->previewButton = engine::GameObject::Create("Preview", panel_->movePanel->transform());
    panel_->achievement = engine::GameObject::Create("Achievement", root->transform())->AddComponent<AchievementInfo>();
    panel_->ownedItem = engine::GameObject::Create("Owned", root->transform())->AddComponent<ItemNameLabel>();
    view_ = engine::GameObject::CreateWith<engine::RectTransform>("View")->AddComponent<RewardTrackView>();
  }
  // Gives the parts' own active flags in the order hint, reward entry, move, achievement, owned
  // item. The title is left out because it shows together with a part and is checked separately.
  std::vector<bool> Parts() const {
    return {panel_->hint->gameObject()->activeSelf(), panel_->rewardEntry->gameObject()->activeSelf(),
            panel_->movePanel->gameObject()->activeSelf(), panel_->achievement->gameObject()->activeSelf(),
            panel_->ownedItem->gameObject()->activeSelf()};
  }

  engine::Ref<CollectionInfoPanel> panel_;
  engine::Ref<RewardTrackView> view_;
};

TEST_F(CollectionInfoPanelTest, OnePartAtATimeAndButtonsOnlyWhileShown) {
  // Reset leaves the hint as the one visible part. Both button getters then return an empty
  // reference, although the button objects still exist.
  panel_->Reset();
  EXPECT_EQ(Parts(), (std::vector<bool>{true, false, false, false, false}));
  EXPECT_FALSE(panel_->CollectButton());
  EXPECT_FALSE(panel_->PreviewButton());
  auto definition = std::make_shared<ItemDefinition>();
  definition->id = "blade";
  view_->Show(std::make_shared<ChoiceSlot>(definition, 0, ChoiceSlot::kOpen, 0));
  panel_->ShowRewardEntry(view_);
  EXPECT_EQ(Parts(), (std::vector<bool>{false, true, false, false, false}));
  EXPECT_TRUE(panel_->title->gameObject()->activeSelf());
  EXPECT_EQ(panel_->CollectButton().get(), panel_->rewardEntry->collectButton.get());
  // A hidden entry keeps its part but not its title.
  view_->Show(std::make_shared<ChoiceSlot>(definition, 0, ChoiceSlot::kHidden, 0));
  // The view now holds a different slot, and the panel picks that up when it is shown the same
  // view again.
  panel_->ShowRewardEntry(view_);
  EXPECT_EQ(Parts(), (std::vector<bool>{false, true, false, false, false}));
  EXPECT_FALSE(panel_->title->gameObject()->activeSelf());
  // A move: its part and its preview button, its title the move's.
  auto move = std::make_shared<MoveEntry>();
  move->preview = true;
  auto cell = engine::GameObject::CreateWith<engine::RectTransform>("Cell")->AddComponent<MoveCell>();
  // The name and the title are different strings, so the check below can tell that the panel's
  // title comes from "title_jab" and not from "move_jab".
  cell->SetRecord("jab", LoadoutMove{"jab", "move_jab", "title_jab", "text_jab", 1, false, move});
  panel_->ShowMove(cell);
  EXPECT_EQ(Parts(), (std::vector<bool>{false, false, true, false, false}));
  EXPECT_EQ(panel_->title->get_Alias(), "title_jab");
  EXPECT_FALSE(panel_->CollectButton());
  EXPECT_EQ(panel_->PreviewButton().get(), panel_->movePanel->previewButton.get());
  // Goes back from a shown move to the resting state, where the preview button must be withheld
  // again.
  panel_->Reset();
  EXPECT_FALSE(panel_->CollectButton());
  EXPECT_FALSE(panel_->PreviewButton());
}

// A null argument still switches to the requested part and logs one error; the content that part
// had before is left alone.
TEST_F(CollectionInfoPanelTest, WhatCannotBeShownLeavesItsPartUpWithOneError) {
  auto item = std::make_shared<ShopItem>();
  item->Id = "fieldTonic";
  item->Title = "item_field_tonic";
  // Shows a valid item first, so there is earlier content for the null call to preserve. Clearing
  // the log afterwards keeps this call out of the error count.
  panel_->ShowOwnedItem(item);
  log().Clear();
  panel_->ShowOwnedItem(nullptr);
  EXPECT_EQ(log().Count(engine::LogType::Error), 1);
  EXPECT_EQ(Parts(), (std::vector<bool>{false, false, false, false, true}));
  EXPECT_EQ(panel_->ownedItem->Item().get(), item.get());  // the previous content stays
  log().Clear();
  // Three null calls give three errors, one each. The achievement comes last, so its part is the
  // one left showing; another order would change the flags expected below.
  panel_->ShowRewardEntry(nullptr);
  panel_->ShowMove(nullptr);
  panel_->ShowAchievement(nullptr);
  EXPECT_EQ(log().Count(engine::LogType::Error), 3);
  EXPECT_EQ(Parts(), (std::vector<bool>{false, false, false, true, false}));
}

}  // namespace
}  // namespace riposte
