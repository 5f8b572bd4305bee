// The two-state switch: its clicks flip it and report each new state once, the same index
// reports nothing, the state objects follow, and while not interactable it shows greyed.
#include "ui/widgets/two_state_switch.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

// Builds a switch with a frame image and two child state objects, assigned by hand to its public
// fields, and keeps the history of reported indices.
class TwoStateSwitchTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto go = engine::GameObject::CreateWith<engine::RectTransform>("Switch");
    auto frame = go->AddComponent<engine::Image>();
    toggle = go->AddComponent<TwoStateSwitch>();
    toggle->graphic = frame;
    // Walks over the addresses of the two fields, so the loop body fills the switch's own
    // references and not copies of them.
    for (auto* slot : {&toggle->stateObject0, &toggle->stateObject1}) {
      *slot = engine::GameObject::CreateWith<engine::RectTransform>("State", go->transform());
      (*slot)->AddComponent<engine::Image>();
    }
    // Appends to a list instead of keeping the last index, so a report that comes twice or out of
    // order shows up.
    toggle->add_Changed(engine::Delegate<void(int32_t)>(this, [this](int32_t i) { changes.push_back(i); }));
    Frame();  // started: the click flips it
  }
  engine::Ref<TwoStateSwitch> toggle;
  std::vector<int32_t> changes;
};

TEST_F(TwoStateSwitchTest, TwoClicksComeBackAndReportEachStateOnce) {
  EXPECT_TRUE(toggle->stateObject0->activeSelf());
  EXPECT_FALSE(toggle->stateObject1->activeSelf());
  toggle->onClick().Invoke();
  EXPECT_TRUE(toggle->stateObject1->activeSelf());
  EXPECT_FALSE(toggle->stateObject0->activeSelf());
  toggle->onClick().Invoke();
  EXPECT_EQ(toggle->get_Index(), 0);
  // Two clicks have already brought the index back to 0, so this call adds no third entry.
  toggle->SetIndex(0);
  EXPECT_EQ(changes, (std::vector<int32_t>{1, 0}));
  // With its handler removed, the toggle that follows has nobody to report to: the list stays at 2
  // entries instead of growing to 3.
  toggle->ClearChanged();
  toggle->Toggle();
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(TwoStateSwitchTest, NotInteractableItGreysItsFrameAndStates) {
  toggle->SetInteractable(false);
  EXPECT_FALSE(toggle->get_Interactable());
  // One of the two state objects is hidden at this point. Checking both shows that the grey
  // reaches the hidden one as well.
  for (const auto& object : {toggle->stateObject0, toggle->stateObject1}) {
    EXPECT_EQ(object->GetComponent<engine::Image>()->color(), TwoStateSwitch::DisabledColour());
  }
  EXPECT_EQ(toggle->graphic->color(), TwoStateSwitch::DisabledColour());
  toggle->SetInteractable(true);
  EXPECT_EQ(toggle->graphic->color(), TwoStateSwitch::NormalColour());
}

}  // namespace
}  // namespace riposte
