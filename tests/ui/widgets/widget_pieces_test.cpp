// The notification popup's slot, the factor component's start values, the holder's own
// value, the layout container's demonstration and the count-up panel's finished event.
#include "tests/support/layout_container_demo.h"
#include "ui/internal/widgets/factor_component.h"
#include "ui/internal/widgets/generic_holder.h"
#include "ui/internal/widgets/notification_popup.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/engine_fixture.h"
#include "ui/internal/windows/count_up_panel.h"

namespace riposte {
namespace {

class WidgetPiecesTest : public engine::testing::EngineTest {
 protected:
  // The popup's slot is static and would outlast the test that filled it, so it is emptied here.
  void TearDown() override {
    NotificationPopup::ClearInstance();
    EngineTest::TearDown();
  }
};

TEST_F(WidgetPiecesTest, ThePopupHoldsTheSlotFromWakingUntilItGoes) {
  EXPECT_FALSE(NotificationPopup::get_Instance());
  // Adding the component is enough to claim the slot; no frame has to run first. A later popup
  // simply takes it over from the earlier one.
  auto first = engine::GameObject::Create("First")->AddComponent<NotificationPopup>();
  EXPECT_EQ(NotificationPopup::get_Instance(), first);
  auto second = engine::GameObject::Create("Second")->AddComponent<NotificationPopup>();
  EXPECT_EQ(NotificationPopup::get_Instance(), second);
  // The older one going leaves the newer one in the slot.
  engine::Object::DestroyImmediate(first->gameObject());
  EXPECT_EQ(NotificationPopup::get_Instance(), second);
  // This one does hold the slot, so its destruction empties it.
  engine::Object::DestroyImmediate(second->gameObject());
  EXPECT_FALSE(NotificationPopup::get_Instance());
}

// Counts constructions, so a test can tell when and how often a holder makes its value. The count
// is static and has to be reset before use.
struct Counted {
  static int made;
  Counted() { ++made; }
};
int Counted::made = 0;

TEST_F(WidgetPiecesTest, FactorsStartAtOneAndAHolderMakesItsValueOnce) {
  auto factors = engine::GameObject::Create("Factors")->AddComponent<FactorComponent>();
  EXPECT_FALSE(factors->flag);
  for (float factor : factors->factors) EXPECT_FLOAT_EQ(factor, 1.0f);
  Counted::made = 0;
  GenericHolder<Counted> holder;
  // The value already exists before Value() is first called: the holder makes it in its own
  // constructor, and later calls hand out the same one.
  EXPECT_EQ(Counted::made, 1);
  EXPECT_TRUE(holder.Value());
  EXPECT_EQ(holder.Value(), holder.Value());
}

TEST_F(WidgetPiecesTest, TheDemonstrationMovesItsListEveryHalfSecond) {
  auto demo = engine::GameObject::Create("Demo")->AddComponent<LayoutContainerDemo>();
  EXPECT_EQ(demo->easeKind, 8);
  EXPECT_FLOAT_EQ(demo->moveSeconds, 0.7f);
  EXPECT_FLOAT_EQ(demo->repeatSeconds, 0.5f);
  // Without a list it waits and moves nothing.
  Frames(40);
  EXPECT_EQ(demo->Moves(), 0);
  demo->container = engine::GameObject::CreateWith<engine::RectTransform>("List")->AddComponent<LayoutContainer>();
  // At 60 frames to a second this is just over one second, so two half-second intervals fit, with
  // one frame to spare for rounding.
  Frames(61);
  EXPECT_EQ(demo->Moves(), 2);
}

TEST_F(WidgetPiecesTest, TheCountUpRaisesFinishedOnceAtItsEndOrAtOnceWithoutLabels) {
  auto panel = engine::GameObject::Create("CountUp")->AddComponent<CountUpPanel>();
  int finished = 0;
  // The handler holds the local counter by reference, so the counter must exist for as long as the
  // panel can raise the event.
  panel->Finished.Add(panel.get(), [&] { ++finished; });
  panel->Play(10, 200);
  // No frame has run, so without labels the event is raised inside Play itself.
  EXPECT_EQ(finished, 1);

  panel->firstLabel = engine::GameObject::CreateWith<engine::RectTransform>("A")->AddComponent<engine::Text>();
  panel->secondLabel = engine::GameObject::CreateWith<engine::RectTransform>("B")->AddComponent<engine::Text>();
  panel->Play(10, 200);
  // Play writes the starting 0 at once, before the first frame counts.
  EXPECT_EQ(panel->firstLabel->text(), "0");
  Frames(30);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(panel->Counting());
  // Only a value strictly between the ends proves that the label counts up instead of jumping. The
  // conversion throws if the label holds no number.
  const int halfway = std::stoi(panel->secondLabel->text());
  EXPECT_GT(halfway, 0);
  EXPECT_LT(halfway, 200);
  Frames(40);
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(panel->firstLabel->text(), "10");
  EXPECT_EQ(panel->secondLabel->text(), "200");
  // Runs well past the end to show that the finished event is not raised again.
  Frames(60);
  EXPECT_EQ(finished, 2);
}

}  // namespace
}  // namespace riposte
