// The result panels: the close button's closed event, the ray panel's rays turning every frame
// with or without an animation (empty name: none), and the self-closing panel's timer in game
// time (no close while the time scale is 0, one close, a close by hand cancels it); the reward
// line's texts.
#include "ui/internal/widgets/feature_result_panels.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

class FeatureResultPanelsTest : public engine::testing::EngineTest {
 protected:
  void TearDown() override {
    engine::Time::set_timeScale(1.0f);
    EngineTest::TearDown();
  }
};

TEST_F(FeatureResultPanelsTest, TheCloseButtonRaisesClosedAndTheRaysTurnWithoutAnAnimation) {
  auto go = engine::GameObject::CreateWith<engine::RectTransform>("Ray");
  auto panel = go->AddComponent<RayRewardPanel>();
  panel->rays[0] = engine::GameObject::CreateWith<engine::RectTransform>("Ray0", go->transform())->transform();
  panel->rays[1] = engine::GameObject::CreateWith<engine::RectTransform>("Ray1", go->transform())->transform();
  panel->rays[1]->gameObject()->SetActive(false);
  panel->animator = engine::GameObject::CreateWith<engine::RectTransform>("Anim", go->transform())
                        ->AddComponent<FrameAnimator>();
  int closed = 0;
  panel->Closed.Add(this, [&closed] { ++closed; });
  Frames(4);
  EXPECT_FALSE(panel->Animating());  // empty animation name
  EXPECT_NEAR(panel->rays[0]->localEulerAngles().z, 360.0f - 4 * 0.25f, 1e-3f);
  EXPECT_NEAR(panel->rays[1]->localEulerAngles().z, 0.0f, 1e-3f);  // its object is off
  panel->OnClose();
  EXPECT_EQ(closed, 1);
  panel->Closed.RemoveAll(this);
}

TEST_F(FeatureResultPanelsTest, TheSelfClosingPanelWaitsGameTimeAndClosesOnce) {
  auto panel = engine::GameObject::CreateWith<engine::RectTransform>("Timed")->AddComponent<SelfClosingPanel>();
  int closed = 0;
  panel->Closed.Add(this, [&closed] { ++closed; });
  Frame();
  panel->StartCloseTimer(1.0f);
  engine::Time::set_timeScale(0.0f);
  Frames(180);
  EXPECT_EQ(closed, 0);
  engine::Time::set_timeScale(1.0f);
  Frames(70);
  EXPECT_EQ(closed, 1);
  Frames(70);
  EXPECT_EQ(closed, 1);
  // Closed by hand: the timer started before does not close it again.
  panel->StartCloseTimer(1.0f);
  panel->Close();
  Frames(90);
  EXPECT_EQ(closed, 2);
  panel->Closed.RemoveAll(this);
}

TEST_F(FeatureResultPanelsTest, TheRewardLinesTextsAreNoneWithoutTheirLabels) {
  auto go = engine::GameObject::CreateWith<engine::RectTransform>("Line");
  auto line = go->AddComponent<RewardLine>();
  EXPECT_FALSE(line->GetTitle());
  EXPECT_FALSE(line->GetValue());
  line->ReloadIcon();
  line->titleLabel = engine::GameObject::CreateWith<engine::RectTransform>("Title", go->transform())
                         ->AddComponent<LabelAlias>();
  line->titleLabel->SetText("Gems");
  EXPECT_EQ(line->GetTitle(), "Gems");
}

}  // namespace
}  // namespace riposte
