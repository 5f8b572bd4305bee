// The raid battle screen drawn over the fight list: its backdrop covers the whole of the list's
// canvas wherever the screen sits on it and at its scale, so nothing of the list shows around it.
#include "online/raids/raid_battle_screen.h"

#include <gtest/gtest.h>

#include "online/raids/raid_client.h"
#include "platform/ui/rect_transform.h"
#include "tests/platform/ui/ui_fixture.h"

namespace riposte {
namespace {

class RaidBattleScreenTest : public engine::testing::UiTest {
 protected:
  void TearDown() override {
    RaidClient::Instance().ClearBattle();
    UiTest::TearDown();
  }
};

TEST_F(RaidBattleScreenTest, TheBackdropCoversTheParentAtAnyScaleAndPlace) {
  const struct {
    float width, height, scale, x, y;
  } cases[] = {{1280.0f, 720.0f, RaidBattleScreen::kOverListScale, 0.0f, 0.0f},
               {1600.0f, 720.0f, 0.5f, 40.0f, -30.0f},
               {960.0f, 640.0f, 1.0f, 0.0f, 0.0f}};
  for (const auto& c : cases) {
    canvasRect()->set_sizeDelta({c.width, c.height});
    const auto screen = RaidBattleScreen::Open(canvas_go_->transform());
    ASSERT_TRUE(screen && screen->backdrop) << c.width;
    screen->transform()->set_localScale({c.scale, c.scale, 1.0f});
    screen->transform()->set_localPosition({c.x, c.y, 0.0f});
    screen->CoverParent();
    const auto want = canvasRect()->GetWorldCorners();
    const auto got = screen->backdrop->GetWorldCorners();
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(got[i].x, want[i].x, 0.01f) << c.width << " corner " << i;
      EXPECT_NEAR(got[i].y, want[i].y, 0.01f) << c.width << " corner " << i;
    }
    // Under the panels: the first child, drawn first.
    EXPECT_EQ(screen->backdrop->GetSiblingIndex(), 0) << c.width;
    engine::Object::DestroyImmediate(screen->gameObject());
  }
}

}  // namespace
}  // namespace riposte
