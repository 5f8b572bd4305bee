/*
 * Checks that a panel holder makes its panel on demand: a call without a registered prefab logs an
 * error and leaves the holder empty, a later one makes the panel, and further calls keep it.
 */
#include "online/internal/daily_quest_panel.h"

#include <gtest/gtest.h>

#include "platform/engine/prefabs.h"
#include "platform/ui/rect_transform.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

class DailyQuestPanelTest : public engine::testing::EngineTest {
 protected:
  void TearDown() override {
    PopupBase::ClearForTests();
    // Registered prefabs are shared, and one left behind would break the test's first step, which
    // needs none.
    engine::Prefabs::ResetForTests();
    EngineTest::TearDown();
  }
};

TEST_F(DailyQuestPanelTest, TheHolderMakesItsPanelOnceUnderItsParent) {
  auto holder = engine::GameObject::CreateWith<engine::RectTransform>("Holder")->AddComponent<DailyQuestPanelHolder>();
  holder->parent = engine::GameObject::CreateWith<engine::RectTransform>("Anchor")->transform();
  holder->EnsurePanel();  // no prefab yet: nothing, logged
  EXPECT_FALSE(holder->GetPanel());
  EXPECT_TRUE(log().Contains(engine::LogType::Error, DailyQuestPanel::kPrefab));
  DailyQuestPanel::RegisterPrefab();
  holder->EnsurePanel();
  const auto made = holder->GetPanel();
  ASSERT_TRUE(made);
  EXPECT_TRUE(made->IsSetUp());
  // The panel goes under the assigned parent, not under the holder's own object.
  EXPECT_EQ(made->transform()->parent(), holder->parent);
  holder->EnsurePanel();
  EXPECT_EQ(holder->GetPanel(), made);
}

}  // namespace
}  // namespace riposte
