/*
 * Drives the static PersistentRoot through its detail levels and checks what Create leaves behind:
 * the root alone at level -1, a preview object without a display at level 1, a whole fighter at
 * level 3. Root and previews are static, so the fixture resets them around each test. The tests
 * set the level first, then call Create, then read Root and Previews.
 */
#include "fight_view/internal/persistent_root.h"

#include <gtest/gtest.h>

#include "device/build_config.h"
#include "hud_test_support.h"
#include "platform/engine/scene_manager.h"

namespace riposte {
namespace {

class PersistentRootTest : public testing::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    PersistentRoot::ResetForTests();
    // Create makes nothing while debug mode is off, so the fixture has to turn it on.
    BuildConfig::SetDebugMode(true);
  }
  void TearDown() override {
    PersistentRoot::ResetForTests();
    BuildConfig::SetDebugMode(false);
    HudTest::TearDown();
  }
};

TEST_F(PersistentRootTest, BelowLevelZeroOnlyTheRootIsMadeAndOnlyOnce) {
  PersistentRoot::SetDetailLevel(-1);
  PersistentRoot::Create(std::make_shared<FighterLoadout>());
  const auto root = PersistentRoot::Root();
  ASSERT_TRUE(root);
  PersistentRoot::Create(std::make_shared<FighterLoadout>());
  // Comparing addresses shows that the second Create kept the root and did not put a new one in
  // its place.
  EXPECT_EQ(PersistentRoot::Root().get(), root.get());
  EXPECT_EQ(root->childCount(), 0);
  EXPECT_TRUE(PersistentRoot::Previews().empty());
}

// Level 1 makes the preview object without a display; the newest stands first. They outlive a
// scene change, still listed; the clear command takes them away.
TEST_F(PersistentRootTest, TwoPreviewsAtLevelOneNewestFirstSurviveASceneChange) {
  PersistentRoot::SetDetailLevel(1);
  PersistentRoot::Create(nullptr);
  PersistentRoot::Create(nullptr);
  ASSERT_EQ(PersistentRoot::Previews().size(), 2u);
  const auto root = PersistentRoot::Root();
  ASSERT_EQ(root->childCount(), 2);
  // The list and the children run in opposite orders: child 0 is the preview made first, which is
  // Previews()[1] in the newest-first list.
  EXPECT_EQ(root->GetChild(0)->gameObject().get(), PersistentRoot::Previews()[1]->gameObject().get());
  EXPECT_FALSE(PersistentRoot::Previews()[0]->GetDisplay()) << "level 1 builds no display";

  engine::SceneManager::RegisterScene("Other", [](engine::Scene) {});
  engine::SceneManager::LoadScene("Other");
  Frames(2);
  ASSERT_TRUE(PersistentRoot::Root());
  for (const auto& preview : PersistentRoot::Previews()) EXPECT_TRUE(preview) << "a preview went with the scene";
  PersistentRoot::ClearPreviews();
  Frames(1);
  EXPECT_TRUE(PersistentRoot::Previews().empty());
  EXPECT_EQ(root->childCount(), 0);
}

// Level 3 shows the other player's fighter: the display with the screen's width, the profile's
// loadout at a random place and size within the ranges.
TEST_F(PersistentRootTest, LevelThreeShowsTheProfilesFighter) {
  PersistentRoot::SetDetailLevel(3);
  auto loadout = std::make_shared<FighterLoadout>();
  PersistentRoot::Create(loadout);
  ASSERT_EQ(PersistentRoot::Previews().size(), 1u);
  const auto& preview = PersistentRoot::Previews()[0];
  EXPECT_TRUE(preview->GetDisplay());
  EXPECT_EQ(preview->GetLoadout(), loadout);
  EXPECT_EQ(preview->GetFightState(), PersistentRoot::kPreviewFightState);
  EXPECT_EQ(preview->GetContextKey(), PersistentRoot::kPreviewContext);
  // Place and size are random, so only their half-open ranges can be checked: 0.3 is a valid
  // scale, 0.8 is not.
  EXPECT_GE(preview->bodyX, -1000.0f);
  EXPECT_LT(preview->bodyX, 1000.0f);
  EXPECT_GE(preview->bodyY, -300.0f);
  EXPECT_LT(preview->bodyY, 300.0f);
  const float scale = preview->transform()->localScale().x;
  EXPECT_GE(scale, 0.3f);
  EXPECT_LT(scale, 0.8f);
  EXPECT_FLOAT_EQ(preview->transform()->position().z, -20.0f);
}

TEST_F(PersistentRootTest, WithoutTheDeveloperModeNothingIsMade) {
  BuildConfig::SetDebugMode(false);
  // Level 3 builds a fighter in the test above, so an empty result here comes from the debug
  // switch alone.
  PersistentRoot::SetDetailLevel(3);
  PersistentRoot::Create(std::make_shared<FighterLoadout>());
  EXPECT_FALSE(PersistentRoot::Root());
  EXPECT_TRUE(PersistentRoot::Previews().empty());
}

}  // namespace
}  // namespace riposte
