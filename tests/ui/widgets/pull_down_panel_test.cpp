// The pull-down panel: its size between 0 and the open size, the states and notifications each
// size change raises, the snap after a drag and the backdrop's fade.
#include "ui/widgets/pull_down_panel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/tween/dotween.h"
#include "platform/ui/image.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

class PullDownPanelTest : public engine::testing::EngineTest {
 protected:
  // A vertical panel of open size 100, set up (so collapsed), recording its notifications.
  void Make(bool withFade = false, float fadeAlpha = 0.5f, float openSize = 100.0f) {
    object_ = engine::GameObject::CreateWith<engine::RectTransform>("Panel");
    // The size must be set before SetUp, which takes it as the open size and then collapses the
    // panel.
    object_->GetComponent<engine::RectTransform>()->set_sizeDelta({200.0f, openSize});
    panel_ = object_->AddComponent<PullDownPanel>();
    if (withFade) {
      auto fade = engine::GameObject::CreateWith<engine::RectTransform>("Fade")->AddComponent<engine::Image>();
      fade->set_color(engine::Color(0.0f, 0.0f, 0.0f, fadeAlpha));
      panel_->fadeGraphic = fade;
    }
    panel_->SetUp(PullDownPanel::kVertical);
    // Make runs several times within the table tests, so the list starts empty each time. The
    // handlers are added after SetUp, which keeps its own closing out of the record.
    events_.clear();
    // All four notifications write to one list, so a test can check their order relative to each
    // other and not only that they came.
    panel_->Opened.Add(engine::Delegate<void()>(this, [this] { events_.push_back("opened"); }));
    panel_->Closed.Add(engine::Delegate<void()>(this, [this] { events_.push_back("closed"); }));
    panel_->ExpandedChanged.Add(engine::Delegate<void(bool)>(
        this, [this](bool on) { events_.push_back(on ? "expanded(true)" : "expanded(false)"); }));
    panel_->StateChanged.Add(engine::Delegate<void(int)>(
        this, [this](int s) { events_.push_back("state(" + std::to_string(s) + ")"); }));
  }
  // A finger drag by dy screen units (negative: down, which opens a vertical panel).
  void Drag(float dy) {
    engine::PointerEventData data;
    data.position = {0.0f, 0.0f};
    // The panel follows the distance from the position given here, so dy is the whole drag. A
    // single OnDrag step is enough to carry it.
    panel_->OnBeginDrag(data);
    data.position = {0.0f, dy};
    panel_->OnDrag(data);
    panel_->OnEndDrag(data);
  }
  // Forty frames are enough for the snap or toggle animation to reach its end, where the tests
  // compare sizes exactly.
  void Settle() { Frames(40); }

  // Kept so that the table tests can destroy one panel before they make the next.
  engine::Ref<engine::GameObject> object_;
  engine::Ref<PullDownPanel> panel_;
  std::vector<std::string> events_;
};

TEST_F(PullDownPanelTest, SetUpCapturesTheOpenSizeAndCloses) {
  Make();
  EXPECT_FLOAT_EQ(panel_->OpenSize(), 100.0f);
  EXPECT_FLOAT_EQ(panel_->GetSize(), 0.0f);
  EXPECT_EQ(panel_->State(), PullDownPanel::kCollapsed);
  EXPECT_FALSE(panel_->IsExpanded());
  EXPECT_TRUE(panel_->AutoCollapse());
  // Without a backdrop there is nothing to divide by.
  EXPECT_FLOAT_EQ(panel_->AlphaDivisor(), 0.0f);
}

TEST_F(PullDownPanelTest, CollapseAtOnceRaisesTheCloseInOrderAndEndsOnceEach) {
  Make();
  panel_->Expand(0.0f);
  // State 1 is the open end and state 2 the closed one. The state comes last, after the expanded
  // flag and the opened or closed event.
  EXPECT_EQ(events_, (std::vector<std::string>{"expanded(true)", "opened", "state(1)"}));
  events_.clear();
  panel_->Collapse(0.0f);
  EXPECT_EQ(events_, (std::vector<std::string>{"expanded(false)", "closed", "state(2)"}));
  // The same end again: only the state is reported again.
  events_.clear();
  panel_->SetSize(0.0f);
  // A size below 0 is held at 0, so this counts as the closed end once more and not as a new
  // close.
  panel_->SetSize(-5.0f);
  EXPECT_EQ(events_, (std::vector<std::string>{"state(2)", "state(2)"}));
  // The first call really opens the panel and raises "opened". The second finds it open and
  // repeats only the state, hence one "opened" and two "state(1)".
  panel_->SetSize(100.0f);
  panel_->SetSize(100.0f);
  EXPECT_EQ(std::count(events_.begin(), events_.end(), "opened"), 1);
  EXPECT_EQ(std::count(events_.begin(), events_.end(), "state(1)"), 2);
}

TEST_F(PullDownPanelTest, ADragSnapsOnlyBeyondTenPercent) {
  struct Case {
    bool startOpen;
    float dy;
    bool open;
  } cases[] = {
      {false, -10.0f, false}, {false, -10.5f, true}, {false, -60.0f, true},
      {true, 10.0f, true},    {true, 10.5f, false},  {true, 0.0f, true},
  };
  // Ten percent of the open size 100 is 10. A drag of exactly 10 falls back to where it began,
  // while 10.5 is over the limit and goes to the other end. The rule is the same in both
  // directions, and a drag of 0 leaves an open panel open.
  for (const Case& c : cases) {
    Make();
    if (c.startOpen) panel_->Expand(0.0f);
    Drag(c.dy);
    Settle();
    EXPECT_EQ(panel_->IsExpanded(), c.open) << c.startOpen << " " << c.dy;
    EXPECT_FLOAT_EQ(panel_->GetSize(), c.open ? 100.0f : 0.0f) << c.startOpen << " " << c.dy;
    EXPECT_FALSE(panel_->IsDragging());
    // Destroyed at once and not at the end of the frame, so the next case does not run beside the
    // old panel.
    engine::Object::DestroyImmediate(object_);
  }
}

TEST_F(PullDownPanelTest, ADragStopsAtBothEnds) {
  Make();
  engine::PointerEventData data;
  panel_->OnBeginDrag(data);
  // Far more than the open size of 100 in each direction: the size stops at 100 and at 0 while the
  // finger is still down, before any snap.
  data.position = {0.0f, -500.0f};
  panel_->OnDrag(data);
  EXPECT_FLOAT_EQ(panel_->GetSize(), 100.0f);
  data.position = {0.0f, 500.0f};
  panel_->OnDrag(data);
  EXPECT_FLOAT_EQ(panel_->GetSize(), 0.0f);
}

TEST_F(PullDownPanelTest, ToggleAndTheBackdropsCloseAnimate) {
  Make();
  panel_->Toggle();
  // The flag changes when the toggle starts, not when the panel arrives, so callers can see it
  // expanded while its state is still moving.
  EXPECT_TRUE(panel_->IsExpanded());
  // Five frames land in the middle of the animation. A much larger number would find the panel
  // already at its end.
  Frames(5);
  EXPECT_EQ(panel_->State(), PullDownPanel::kMoving);
  Settle();
  EXPECT_EQ(panel_->State(), PullDownPanel::kExpanded);
  panel_->SetAutoCollapse(false);
  // With auto-collapse off, a close request from the backdrop is ignored. The frames that follow
  // give a wrongly started animation time to show.
  panel_->RequestClose();
  Settle();
  EXPECT_EQ(panel_->State(), PullDownPanel::kExpanded);
  panel_->SetAutoCollapse(true);
  panel_->RequestClose();
  Settle();
  EXPECT_EQ(panel_->State(), PullDownPanel::kCollapsed);
}

TEST_F(PullDownPanelTest, TheBackdropFadesWithTheOpenFraction) {
  struct Case {
    float setupAlpha;
    float openSize;
    float size;
    float alpha;
  } cases[] = {
      {0.5f, 100.0f, 100.0f, 0.5f}, {0.5f, 100.0f, 50.0f, 0.25f}, {0.5f, 100.0f, 0.0f, 0.0f},
      // A backdrop set up invisible, or a panel with nothing to open, stays at 0.
      {0.0f, 100.0f, 100.0f, 0.0f}, {0.5f, 0.0f, 0.0f, 0.0f},
  };
  // The expected alpha is the set-up alpha times size over open size, so 0.5 * 50 / 100 = 0.25.
  for (const Case& c : cases) {
    Make(true, c.setupAlpha, c.openSize);
    panel_->SetSize(c.size);
    const float alpha = panel_->fadeGraphic->color().a;
    // The last case has an open size of 0, where a plain size over open size would be 0 / 0 and
    // give NaN as the alpha.
    EXPECT_FALSE(std::isnan(alpha));
    EXPECT_NEAR(alpha, c.alpha, 1e-5f) << c.setupAlpha << " " << c.openSize << " " << c.size;
    // At alpha 0 the graphic is switched off altogether and not just drawn invisibly.
    EXPECT_EQ(panel_->fadeGraphic->enabled(), c.alpha > 0.0f);
    engine::Object::DestroyImmediate(object_);
  }
}

}  // namespace
}  // namespace riposte
