/*
 * Drives a pager with controller commands and button clicks, and checks the page steps it reports
 * and the looks its buttons take on. Commands go through the handler registry to the pager, whose
 * Paged event fills steps_, while each LookButton records its own state changes. The fixture
 * starts from a fresh registry and switches the pager on only once both buttons are assigned.
 */
#include "ui/internal/widgets/page_buttons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/input/handler_registry.h"
#include "platform/engine/game_object.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

// Records the looks it is shown in.
class LookButton : public UiElement {
 public:
  // Kept in order and with repeats, so a test can tell one press and release from a look shown
  // twice.
  std::vector<SelectionState> looks;

 protected:
  void DoStateTransition(SelectionState state, bool instant) override {
    looks.push_back(state);
    UiElement::DoStateTransition(state, instant);
  }
};

class PageButtonsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Must come before Instance and before the pager is made, so that the pager and the test's
    // raised commands use the same new registry.
    HandlerRegistry::ResetForTests();
    registry_ = HandlerRegistry::Instance();
    auto root = engine::GameObject::CreateWith<engine::RectTransform>("Pager");
    // Kept inactive while the parts are assigned, so the pager is first enabled with both buttons
    // and the Paged handler in place.
    root->SetActive(false);
    pager_ = root->AddComponent<PageButtons>();
    next_ = engine::GameObject::CreateWith<engine::RectTransform>("Next", root->transform())->AddComponent<LookButton>();
    previous_ =
        engine::GameObject::CreateWith<engine::RectTransform>("Previous", root->transform())->AddComponent<LookButton>();
    pager_->nextButton = next_;
    pager_->previousButton = previous_;
    pager_->Paged().Add(engine::Delegate<void(int)>(this, [this](int step) { steps_.push_back(step); }));
    root->SetActive(true);
    // Looks recorded while the buttons were being switched on are dropped, so the tests see only
    // what they cause.
    next_->looks.clear();
    previous_->looks.clear();
  }
  void TearDown() override {
    HandlerRegistry::ResetForTests();
    EngineTest::TearDown();
  }
  void Press(int command) { registry_->RaisePressed(InputSource::Controller, 0, command, false); }
  void Release(int command) { registry_->RaiseReleased(InputSource::Controller, 0, command); }

  engine::Ref<HandlerRegistry> registry_;
  engine::Ref<PageButtons> pager_;
  engine::Ref<LookButton> next_;
  engine::Ref<LookButton> previous_;
  std::vector<int> steps_;
};

using State = engine::Selectable::SelectionState;

TEST_F(PageButtonsTest, HoldingABumperShowsItsButtonPressedAndReleasingPagesOnce) {
  // Command 20 stands for the next button and 18 for the previous one. The press changes only the
  // look, and the step follows on release.
  Press(20);
  EXPECT_EQ(next_->looks, std::vector<State>{State::Pressed});
  EXPECT_TRUE(steps_.empty());
  Release(20);
  EXPECT_EQ(next_->looks, (std::vector<State>{State::Pressed, State::Normal}));
  EXPECT_EQ(steps_, std::vector<int>{1});
  Press(18);
  Release(18);
  EXPECT_EQ(steps_, (std::vector<int>{1, -1}));
  EXPECT_EQ(previous_->looks, (std::vector<State>{State::Pressed, State::Normal}));

  // Other commands, the left trigger among them, do nothing.
  for (int command : {19, 21, 0}) {
    Press(command);
    Release(command);
  }
  EXPECT_EQ(steps_, (std::vector<int>{1, -1}));
}

TEST_F(PageButtonsTest, ClicksPageAndABlockOrADisabledPagerSilencesTheBumpers) {
  next_->onClick().Invoke();
  previous_->onClick().Invoke();
  EXPECT_EQ(steps_, (std::vector<int>{1, -1}));

  InputBlock::Block(1);
  Press(20);
  Release(20);
  InputBlock::Unblock(1);
  EXPECT_EQ(steps_.size(), 2u);

  next_->set_interactable(false);
  // A release without a press is enough to page, as the last check of this test shows, so the
  // silence here comes from the button not being interactable.
  Release(20);
  EXPECT_EQ(steps_.size(), 2u);
  next_->set_interactable(true);

  pager_->set_enabled(false);
  // A disabled pager must ignore both ways in, the command and the click on a button that is
  // itself still enabled.
  Release(20);
  next_->onClick().Invoke();
  EXPECT_EQ(steps_.size(), 2u);
  pager_->set_enabled(true);
  Release(20);
  EXPECT_EQ(steps_, (std::vector<int>{1, -1, 1}));
}

}  // namespace
}  // namespace riposte
