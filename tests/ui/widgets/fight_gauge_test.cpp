/*
 * Drives a gauge through its setters and through stepped frames, then checks its images, scale and
 * pulse. The fixture wires the gauge while its object is inactive, wakes it and lets the frame
 * time settle, so later frame counts turn into seconds at 1/60 s each. The first tests work on the
 * gauge directly; the last two send it values by kind, through a side and then through a panel
 * that picks the side. Tween state is shared between tests, so it is cleared before and after each
 * one.
 */
#include "ui/internal/widgets/fight_gauge.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/tween/dotween.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

using engine::Ref;

class FightGaugeTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::tween::DOTween::Clear();
    auto object = engine::GameObject::CreateWith<engine::RectTransform>("gauge");
    auto fill = engine::GameObject::CreateWith<engine::RectTransform>("fill", object->transform());
    auto normal = engine::GameObject::CreateWith<engine::RectTransform>("normal", object->transform());
    auto full = engine::GameObject::CreateWith<engine::RectTransform>("full", object->transform());
    object->SetActive(false);  // the look is wired before the gauge wakes
    gauge_ = object->AddComponent<FightGauge>();
    gauge_->fillImage = fill->AddComponent<engine::Image>();
    gauge_->normalLook = normal->AddComponent<engine::Image>();
    gauge_->fullLook = full->AddComponent<engine::Image>();
    gauge_->restColor = {0.1f, 0.2f, 0.3f, 1.0f};
    object->SetActive(true);
    Frames(40);  // the smoothed frame time settles on 1/60 s
    // ADD_FAILURE does not stop the test, so each message logged while the gauge woke is reported
    // and the body still runs.
    for (const auto& e : log().entries()) ADD_FAILURE() << e.message;
  }
  void TearDown() override {
    engine::tween::DOTween::Clear();
    EngineTest::TearDown();
  }
  Ref<FightGauge> gauge_;
};

// 150 is clamped to 100, and a full gauge covers three quarters of its image: 100 / 100 * 0.75 =
// 0.75.
TEST_F(FightGaugeTest, ValuesClampAndFillThreeQuarters) {
  gauge_->SetValue(150);
  EXPECT_EQ(gauge_->GetValue(), 100.0f);
  EXPECT_FLOAT_EQ(gauge_->fillImage->fillAmount(), 0.75f);
  EXPECT_TRUE(gauge_->IsFull());
  EXPECT_TRUE(gauge_->fullLook->gameObject()->activeSelf());
  EXPECT_FALSE(gauge_->normalLook->gameObject()->activeSelf());
  // Overwritten by hand so that a refresh would show: a redraw at 100 would put the fill back to
  // 0.75.
  gauge_->fillImage->set_fillAmount(0.1f);
  gauge_->SetValue(100);  // the same value: no refresh
  EXPECT_FLOAT_EQ(gauge_->fillImage->fillAmount(), 0.1f);
}

TEST_F(FightGaugeTest, FlashFadesAfterTwoAndAHalfSixthsOfASecond) {
  gauge_->SetValue(100);
  ASSERT_TRUE(gauge_->FlashCopy());
  EXPECT_TRUE(gauge_->FlashCopy()->gameObject()->activeSelf());
  EXPECT_TRUE(gauge_->IsPulsing());
  Frames(24);  // 0.4 s
  EXPECT_TRUE(gauge_->FlashCopy()->gameObject()->activeSelf());
  Frames(3);  // past 2.5 / 6 s
  EXPECT_FALSE(gauge_->FlashCopy()->gameObject()->activeSelf());
  EXPECT_TRUE(gauge_->IsPulsing());
}

TEST_F(FightGaugeTest, UnavailableWhileFullStopsAndShrinksBack) {
  gauge_->SetValue(100);
  Frames(20);
  EXPECT_NE(gauge_->transform()->localScale().x, 1.0f);  // breathing
  gauge_->SetAvailable(false);
  EXPECT_FALSE(gauge_->IsPulsing());
  EXPECT_EQ(gauge_->fillImage->color(), gauge_->restColor);
  // 29 frames are about 0.483 s, so the shrink is still running; the next frame completes its half
  // second.
  Frames(29);
  EXPECT_NE(gauge_->transform()->localScale().x, 1.0f);
  Frames(1);  // 0.5 s
  EXPECT_EQ(gauge_->transform()->localScale().x, 1.0f);
  // The shrink ends on a scale whose z is 0, not on the unit scale.
  EXPECT_EQ(gauge_->transform()->localScale().z, 0.0f);
  gauge_->SetAvailable(true);  // still at 100: a fresh pulse and flash
  EXPECT_TRUE(gauge_->IsPulsing());
  EXPECT_EQ(gauge_->PulseTime(), 0.0f);
  EXPECT_TRUE(gauge_->FlashCopy()->gameObject()->activeSelf());
}

TEST_F(FightGaugeTest, SideRoutesOnlyItsTwoKinds) {
  auto side = gauge_->gameObject()->AddComponent<FightGaugeSide>();
  // The first gauge stays unset; kind 14 is the one that reaches the second, and the kinds in the
  // loop leave it at 0.
  side->second = gauge_;
  for (const int kind : {13, 0, 15}) {
    side->OnGaugeValue(kind, 40);
    EXPECT_EQ(gauge_->GetValue(), 0.0f) << kind;
  }
  side->OnGaugeValue(14, 40);
  EXPECT_EQ(gauge_->GetValue(), 40.0f);
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

TEST_F(FightGaugeTest, PanelRoutesValuesToItsSides) {
  auto object = engine::GameObject::CreateWith<engine::RectTransform>("panel");
  auto first = engine::GameObject::CreateWith<engine::RectTransform>("first", object->transform());
  auto panel = object->AddComponent<FightGaugePanel>();
  panel->side0 = object->AddComponent<FightGaugeSide>();
  panel->side1 = object->AddComponent<FightGaugeSide>();
  // This gauge has no images wired, and it still takes and returns its value.
  panel->side0->first = first->AddComponent<FightGauge>();
  panel->side0->second = gauge_;
  // Instance() gives the panel after Show and null again after Hide.
  panel->Show();
  EXPECT_EQ(FightGaugePanel::Instance(), panel);
  panel->OnGaugeValue(0, 13, 50);  // kind 13 changes nothing
  EXPECT_EQ(panel->side0->first->GetValue(), 0.0f);
  panel->OnGaugeValue(-1, 12, 50);  // no side
  EXPECT_EQ(panel->side0->first->GetValue(), 0.0f);
  panel->OnGaugeValue(0, 12, 50);
  EXPECT_EQ(panel->side0->first->GetValue(), 50.0f);
  // Side 0 hands kind 14 to its second gauge, here the fixture's own, while kind 12 went to the
  // first.
  panel->OnGaugeValue(0, 14, 100);
  EXPECT_TRUE(gauge_->IsFull());
  panel->Hide();
  EXPECT_EQ(FightGaugePanel::Instance(), nullptr);
}

}  // namespace
}  // namespace riposte
