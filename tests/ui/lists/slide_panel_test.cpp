// The slide panel's moves: their length by the distance left, a move reversed from where it
// is, the places that count as shown or hidden, and the snaps that raise nothing.
#include "ui/lists/slide_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

class SlidePanelTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto content = engine::GameObject::CreateWith<engine::RectTransform>("Content");
    panel_ = engine::GameObject::Create("Slide")->AddComponent<SlidePanel>();
    panel_->Bind({}, content->transform());
    panel_->Shown.Add(engine::Delegate<void()>(this, [this] { events_.push_back("shown"); }));
    panel_->Hidden.Add(engine::Delegate<void()>(this, [this] { events_.push_back("hidden"); }));
    Frame();  // past the engine's first frame
  }
  // Frames until the move ends (at most 60), counted.
  int FramesToRest() {
    int n = 0;
    while (panel_->IsTweening() && n < 60) {
      Frame();
      ++n;
    }
    return n;
  }

  engine::Ref<SlidePanel> panel_;
  std::vector<std::string> events_;
};

TEST_F(SlidePanelTest, MoveLengthFollowsTheDistance) {
  struct Case {
    float from, to;
    float seconds;
  };
  const Case cases[] = {{1200, 0, 0.5f}, {600, 0, 0.25f}, {120, 0, 0.0f}, {1199, 0, 0.4996f}, {0, 1200, 0.5f}};
  for (const auto& c : cases) {
    panel_->SetY(c.from);
    EXPECT_NEAR(panel_->DurationTo(c.to), c.seconds, 1e-4f) << c.from;
  }
}

TEST_F(SlidePanelTest, ShowFromHiddenTakesHalfASecondAndEndsAtZero) {
  panel_->SnapHidden();
  ASSERT_TRUE(panel_->Show());
  EXPECT_TRUE(panel_->IsShowing());
  EXPECT_FALSE(panel_->Show());  // already showing: the running move stays
  EXPECT_EQ(FramesToRest(), 30);
  EXPECT_EQ(panel_->GetY(), 0.0f);
  EXPECT_TRUE(panel_->IsShown());
  EXPECT_EQ(events_, (std::vector<std::string>{"shown"}));
}

TEST_F(SlidePanelTest, HideDuringAShowReversesFromWhereItIs) {
  panel_->SnapHidden();
  panel_->Show();
  Frames(5);
  panel_->SetY(600.0f);  // half way (the default ease is not linear, so placed by hand)
  ASSERT_TRUE(panel_->Hide());
  EXPECT_TRUE(panel_->IsHiding());
  EXPECT_EQ(FramesToRest(), 15);
  EXPECT_EQ(panel_->GetY(), 1200.0f);
  EXPECT_EQ(events_, (std::vector<std::string>{"hidden"}));
}

TEST_F(SlidePanelTest, PlacesThatCountAsHiddenOrShown) {
  panel_->SetY(1199.0f);
  EXPECT_TRUE(panel_->IsHidden());
  EXPECT_TRUE(panel_->Show());
  // Reversed right after it started: the way back is short and finishes at once.
  Frame();
  ASSERT_TRUE(panel_->Hide());
  EXPECT_FALSE(panel_->IsTweening());
  EXPECT_EQ(panel_->GetY(), 1200.0f);
  EXPECT_EQ(events_, (std::vector<std::string>{"hidden"}));
  // Resting between the two places: neither move is taken until a snap.
  panel_->SetY(100.0f);
  EXPECT_FALSE(panel_->Show());
  EXPECT_FALSE(panel_->Hide());
  panel_->SnapShown();
  EXPECT_TRUE(panel_->Hide());
}

TEST_F(SlidePanelTest, SnapDuringAHideRaisesNothing) {
  panel_->SnapShown();
  panel_->Hide();
  Frames(5);
  panel_->SnapShown();
  Frames(40);
  EXPECT_EQ(panel_->GetY(), 0.0f);
  EXPECT_FALSE(panel_->IsTweening());
  EXPECT_TRUE(events_.empty());
}

}  // namespace
}  // namespace riposte
