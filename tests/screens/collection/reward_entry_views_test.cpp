// The reward track's entry views and the move input icons: which picture and turn a code gets,
// when the badge, the icons, the name and the collect button show.
#include "screens/collection/reward_entry_views.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/engine/game_object.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "platform/ui/rect_transform.h"
#include "screens/collection/collection_screen.h"
#include "support/source_files.h"
#include "tests/support/engine_fixture.h"
#include "ui/collection_ui_settings.h"

namespace riposte {
namespace {

constexpr const char* kRewardEntryViewsIconPrefab = "test/move_input_icon";

// The icon text is derived from the id, so an item "blade" carries "blade_icon". The track view
// test relies on this when it expects the picture "ui/items/blade_icon".
ItemDefinitionPtr Item(const std::string& id, int32_t amount) {
  auto definition = std::make_shared<ItemDefinition>();
  definition->id = id;
  definition->text1 = id + "_icon";
  definition->amount = amount;
  return definition;
}

// Fixture with one icon prefab, one icon row and a small move list, rebuilt for each test. The
// panels from MakeInfo borrow row_ as their icon row, so a test can read the icons' visibility
// straight from row_.
class RewardEntryViewsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The prefab has to be registered before the Load below can find it by name. Its root carries
    // both the icon and the image the icon points to, so the tests can read the chosen picture
    // through icon->image.
    engine::Prefabs::Register(kRewardEntryViewsIconPrefab, "Icon", [](engine::GameObject& root) {
      root.AddComponent<engine::RectTransform>();
      auto icon = root.AddComponent<MoveInputIcon>();
      icon->image = root.AddComponent<ResolutionImage>();
    });
    prefab_ = engine::Resources::Load<engine::GameObject>(kRewardEntryViewsIconPrefab);
    row_ = engine::GameObject::CreateWith<engine::RectTransform>("Icons");
    // Three shapes of move input: "spin" fills both code lists, "lunge" leaves the first one
    // empty, and "stance" is in the list but has no input data at all. An id missing from this
    // list, such as "blade", stands for an ordinary item.
    MoveList::Instance().Set({{"spin", std::make_shared<MoveInputData>(MoveInputData{{7, 1}, {10}})},
                              {"lunge", std::make_shared<MoveInputData>(MoveInputData{{}, {9, 3}})},
                              {"stance", nullptr}});
  }
  // The move list is a singleton that outlives the fixture, so it is emptied here to keep these
  // moves out of later tests.
  void TearDown() override {
    MoveList::Instance().Set({});
    EngineTest::TearDown();
  }
  // Builds a panel with all its parts set. The label and the two marks are children of the panel's
  // root, while the icon row stays outside it and is shared with the fixture.
  engine::Ref<RewardEntryInfo> MakeInfo() {
    auto root = engine::GameObject::CreateWith<engine::RectTransform>("Info");
    auto info = root->AddComponent<RewardEntryInfo>();
    info->iconRow = row_;
    info->iconPrefab = prefab_;
    info->nameLabel = engine::GameObject::CreateWith<engine::RectTransform>("Name", root->transform())
                          ->AddComponent<LabelAlias>();
    info->collectedMark = engine::GameObject::Create("Collected", root->transform());
    info->collectButton = engine::GameObject::Create("Collect", root->transform());
    return info;
  }
  static std::vector<std::string> Pictures(const std::vector<engine::Ref<MoveInputIcon>>& icons) {
    std::vector<std::string> out;
    for (const auto& icon : icons) out.push_back(icon->image->GetPath());
    return out;
  }

  engine::Ref<engine::GameObject> prefab_;
  engine::Ref<engine::GameObject> row_;
};

// Codes 7, 1 and 4 share the arrow picture and differ only by turn, 9 and 10 have pictures of
// their own without a turn, and 11 and 0 are refused.
TEST_F(RewardEntryViewsTest, InputCodesPickPictureAndTurn) {
  struct Case {
    int32_t code;
    const char* picture;  // null: no icon
    float turn;
  };
  const Case cases[] = {{7, MoveInputPictures::kArrow, 0.0f},
                        {1, MoveInputPictures::kArrow, -90.0f},
                        {4, MoveInputPictures::kArrow, -225.0f},
                        {9, MoveInputPictures::kSecondButton, 0.0f},
                        {10, MoveInputPictures::kFirstButton, 0.0f},
                        {11, nullptr, 0.0f},
                        {0, nullptr, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // Cleared per case, so the count of one error below belongs to this code alone and not to an
    // earlier refused one.
    log().Clear();
    auto icon = MoveInputIcon::Create(c.code, prefab_, row_->transform());
    if (c.picture == nullptr) {
      EXPECT_FALSE(icon);
      EXPECT_EQ(log().Count(engine::LogType::Error), 1);
      continue;
    }
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->image->GetPath(), c.picture);
    EXPECT_EQ(icon->transform()->parent().get(), row_->transform().get());
    const float z = icon->transform()->localEulerAngles().z;
    // Compares angles modulo a full circle, since -90 and 270 are the same turn. For code 1 a
    // reported 270 gives 270 + 90 + 720 = 1080, which leaves 0, and a reported -90 gives 720,
    // which leaves 0 too. The added 720 keeps the dividend positive, because fmod takes the sign
    // of its first argument.
    EXPECT_NEAR(std::fmod(z - c.turn + 720.0f, 360.0f), 0.0f, 1e-3f);
  }
}

// "spin" has the codes 7 and 1, then 10: two arrows, the separator, the first button. "lunge" has
// an empty first list, so its icons start with the button for 9 and no separator leads them.
TEST_F(RewardEntryViewsTest, AMovesIconsAreItsTwoListsWithASeparatorAfterAFirstList) {
  struct Case {
    const char* move;
    std::vector<std::string> pictures;
  };
  const Case cases[] = {
      {"spin",
       {MoveInputPictures::kArrow, MoveInputPictures::kArrow, MoveInputPictures::kSeparator,
        MoveInputPictures::kFirstButton}},
      {"lunge", {MoveInputPictures::kSecondButton, MoveInputPictures::kArrow}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.move);
    std::vector<engine::Ref<MoveInputIcon>> icons;
    // The input is dereferenced here, so a case must name a move that has input data; "stance"
    // would not do.
    MoveInputIcon::BuildIcons(*MoveList::Instance().FindById(c.move)->input, prefab_, row_->transform(), icons);
    EXPECT_EQ(Pictures(icons), c.pictures);
    // Both cases build into the same row, so the icons are destroyed between them. The call must
    // also empty the vector, or it would keep references to destroyed icons.
    MoveInputIcon::DestroyIcons(icons);
    EXPECT_TRUE(icons.empty());
  }
}

// One panel goes through all the cases in turn, so each Show also has to undo what the previous
// entry left visible. The fourth case, for instance, must hide the name the third one showed.
TEST_F(RewardEntryViewsTest, TheInfoPanelShowsWhatTheEntryAllows) {
  struct Case {
    const char* what;
    const char* item;
    int state;
    int32_t blocked;
    bool icons;
    bool name;
    bool collect;
    bool collected;
  };
  // Icons and name exclude each other. An open move with input shows icons; blocked, or without
  // input like "stance", it falls back to its name. Collecting needs an open, unblocked entry, and
  // a taken one swaps the button for the collected mark. Hidden and blocked together show nothing.
  const Case cases[] = {
      {"open move", "spin", ChoiceSlot::kOpen, 0, true, false, true, false},
      {"open item", "blade", ChoiceSlot::kOpen, 0, false, true, true, false},
      {"blocked move", "spin", ChoiceSlot::kOpen, 1, false, true, false, false},
      {"blocked hidden", "blade", ChoiceSlot::kHidden, 1, false, false, false, false},
      {"taken", "blade", ChoiceSlot::kTaken, 0, false, true, false, true},
      {"move without input", "stance", ChoiceSlot::kOpen, 0, false, true, true, false},
  };
  auto info = MakeInfo();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto entry = std::make_shared<ChoiceSlot>(Item(c.item, 1), 1, c.state, 0);
    entry->SetAlias(std::string(c.item) + "_name");
    info->Show(entry, c.blocked);
    EXPECT_EQ(row_->activeSelf(), c.icons);
    EXPECT_EQ(!info->Icons().empty(), c.icons);
    EXPECT_EQ(info->nameLabel->gameObject()->activeSelf(), c.name);
    EXPECT_EQ(info->collectButton->activeSelf(), c.collect);
    EXPECT_EQ(info->collectedMark->activeSelf(), c.collected);
  }
  // Without a screen to collect on, the button stays.
  info->Show(std::make_shared<ChoiceSlot>(Item("blade", 1), 1, ChoiceSlot::kOpen, 0), 0);
  info->OnCollect();
  EXPECT_TRUE(info->collectButton->activeSelf());
  EXPECT_FALSE(info->collectedMark->activeSelf());
}

// The same view is shown one entry after another, first to check the badge for an amount and kind,
// then to check that the state flags follow the current entry without another Show.
TEST_F(RewardEntryViewsTest, TheTrackViewsBadgeLockAndStateFollowTheEntry) {
  auto root = engine::GameObject::CreateWith<engine::RectTransform>("View");
  auto view = root->AddComponent<RewardTrackView>();
  view->image = engine::GameObject::CreateWith<engine::RectTransform>("Image", root->transform())
                    ->AddComponent<ResolutionImage>();
  view->countBadge = engine::GameObject::CreateWith<engine::RectTransform>("Badge", root->transform())
                         ->AddComponent<ResolutionImage>();
  struct Case {
    int32_t amount;
    int kind;
    const char* badge;  // null: hidden
  };
  // An amount of 1 has no badge for kind 0 but gets one for kind 2. An amount of 5 gets one even
  // for kind 0, while 0 and 12 fall outside the pictures for 1 to 9 and hide it.
  const Case cases[] = {{1, 0, nullptr}, {1, 2, "ui/collection/count_1"}, {5, 0, "ui/collection/count_5"},
                        {0, 3, nullptr}, {12, 0, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    view->Show(std::make_shared<ChoiceSlot>(Item("blade", c.amount), 0, ChoiceSlot::kOpen, c.kind));
    EXPECT_EQ(view->countBadge->gameObject()->activeSelf(), c.badge != nullptr);
    if (c.badge != nullptr) {
      EXPECT_EQ(view->countBadge->GetPath(), c.badge);
      EXPECT_FLOAT_EQ(view->countBadge->transform()->localPosition().x, 61.0f);
    }
  }
  EXPECT_EQ(view->image->GetPath(), "ui/items/blade_icon");
  // No profile: level 0. An entry above it is blocked and offers nothing.
  auto high = std::make_shared<ChoiceSlot>(Item("axe", 1), 3, ChoiceSlot::kOpen, 0);
  view->Show(high);
  EXPECT_TRUE(view->IsBlocked());
  EXPECT_TRUE(view->IsLocked());
  EXPECT_TRUE(view->IsAltState());
  auto open = std::make_shared<ChoiceSlot>(Item("axe", 1), 0, ChoiceSlot::kOpen, 0);
  view->Show(open);
  EXPECT_FALSE(view->IsLocked());
  // The view follows its entry, and lets go of the one it showed before.
  open->SetState(ChoiceSlot::kTaken);
  EXPECT_TRUE(view->IsDim());
  EXPECT_TRUE(view->IsTaken());
  open->SetState(ChoiceSlot::kHidden);
  EXPECT_TRUE(view->IsLocked());
  EXPECT_TRUE(view->IsAltState());
  // The entry shown earlier changes after the view has moved on. If the view still listened to it,
  // it would turn taken here although its current entry is hidden.
  high->SetState(ChoiceSlot::kTaken);
  EXPECT_EQ(view->Entry().get(), open.get());
  EXPECT_FALSE(view->IsTaken());
}

// Loads the real art files instead of comparing path strings, so a renamed or missing picture
// fails here. The count pictures run from 1 to 9, the single digits a badge can show.
TEST_F(RewardEntryViewsTest, EveryPictureTheViewsNameIsInTheArtSet) {
  engine::Resources::SetRoot((testing::SourceRoot() / "assets").string());
  auto image = engine::GameObject::CreateWith<engine::RectTransform>("Picture")->AddComponent<ResolutionImage>();
  std::vector<std::string> pictures = {MoveInputPictures::kArrow, MoveInputPictures::kFirstButton,
                                       MoveInputPictures::kSecondButton, MoveInputPictures::kSeparator};
  for (int32_t count = 1; count <= 9; ++count) pictures.push_back(RewardTrackView::CountPicture(count));
  for (const std::string& picture : pictures) {
    image->SetPath(picture);
    ASSERT_TRUE(image->sprite()) << picture;
    EXPECT_TRUE(image->sprite()->texture()->encodedImage()) << picture;
  }
  // The resource root was set through a static call and would otherwise stay pointed at the source
  // tree for the tests that follow.
  engine::Resources::ResetForTests();
}

}  // namespace
}  // namespace riposte
