#include "screens/hint_popup_host.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

class HintPopupHostTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Frame();
    host_ = engine::GameObject::Create("Hints")->AddComponent<HintPopupHost>();
    host_->popup = engine::GameObject::Create("Popup");
    host_->popup->SetActive(false);
    target_ = engine::GameObject::Create("Target");
  }
  void TearDown() override {
    engine::InputDriver::ReleaseAll();
    EngineTest::TearDown();
  }
  // Hidden, its target forgotten, no hide routine left.
  void ExpectHidden() {
    EXPECT_FALSE(host_->popup->activeSelf());
    EXPECT_FALSE(host_->target());
    EXPECT_FALSE(host_->IsHidePending());
  }
  engine::Ref<HintPopupHost> host_;
  engine::Ref<engine::GameObject> target_;
};

// Left alone, a hint goes after the delay of game time; one that stays open does not; a hint
// for another target ends the first one's routine, so only the second one's delay counts.
TEST_F(HintPopupHostTest, AHintGoesAfterItsDelayUnlessItStaysOpen) {
  host_->ShowHint(target_, false);
  EXPECT_TRUE(host_->popup->activeSelf());
  Frames(240);  // 4 s
  EXPECT_TRUE(host_->popup->activeSelf());
  auto other = engine::GameObject::Create("Other");
  host_->ShowHint(other, false);
  Frames(120);  // 6 s after the first, 2 s after the second
  EXPECT_TRUE(host_->popup->activeSelf());
  EXPECT_EQ(host_->target(), other);
  Frames(190);
  ExpectHidden();

  host_->ShowHint(target_, true);
  Frames(400);
  EXPECT_TRUE(host_->popup->activeSelf());
  EXPECT_FALSE(host_->IsHidePending());
}

TEST_F(HintPopupHostTest, ATouchElsewhereHidesItAndStopsTheRoutine) {
  host_->ShowHint(target_, false);
  Frame();
  engine::InputDriver::SetMouseButton(0, true);
  Frame();
  engine::InputDriver::SetMouseButton(0, false);
  ExpectHidden();
  // A later show is not hidden by the stopped routine's delay.
  host_->ShowHint(target_, true);
  Frames(360);
  EXPECT_TRUE(host_->popup->activeSelf());
}

}  // namespace
}  // namespace riposte
