#include "platform/native/native_alert.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/native_messages.h"
#include "platform/ui/event_system.h"
#include "tests/support/engine_fixture.h"

namespace native {
namespace {

TEST(NativeAlertTest, ButtonsFromTheListText) {
  NativeAlerts::ResetForTests();
  struct Case {
    const char* list;
    std::vector<std::string> buttons;
  };
  const Case cases[] = {
      {"OK", {"OK"}},
      {"OK|Cancel", {"OK", "Cancel"}},
      {"", {""}},  // no names: one button with an empty title
      {"a|b|c", {"a", "b", "c"}},
      {"a|b|c|d", {}},  // more than three: none
  };
  for (const auto& c : cases) {
    NativeShowAlert("T", "M", c.list);
    EXPECT_EQ(NativeAlerts::current().buttons, c.buttons) << c.list;
    EXPECT_EQ(NativeAlerts::current().button_list, c.list);
  }
  EXPECT_EQ(NativeAlerts::shown().size(), std::size(cases));
  EXPECT_EQ(NativeAlerts::current().title, "T");
  EXPECT_EQ(NativeAlerts::current().message, "M");

  NativeOpenRatingPage("12345");
  EXPECT_EQ(NativeAlerts::ratingPages(), std::vector<std::string>{"12345"});
  NativeAlerts::ResetForTests();
  EXPECT_TRUE(NativeAlerts::shown().empty());
}

class NativeAlertOverlayTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    NativeAlerts::ResetForTests();
    engine::NativeMessageQueue::Clear();
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  }
};

// A click on each button of the drawn alert answers with that button's name, the way the device
// does, and the alert goes; an answer that came another way takes it away too.
TEST_F(NativeAlertOverlayTest, AClickOnAButtonAnswersTheAlertAndClosesIt) {
  for (const char* name : {"Yes", "No", "Later"}) {
    NativeShowAlert("Title", "Message", "Yes|No|Later");
    ASSERT_TRUE(NativeAlerts::overlay());
    Frame();
    const auto button = engine::GameObject::Find(std::string("NativeAlert/Ground/Panel/Button ") + name);
    ASSERT_TRUE(engine::PointerSimulator::ClickObject(button, [this] { Frame(); })) << name;
    EXPECT_FALSE(NativeAlerts::overlay()) << name;
    const auto answers = engine::NativeMessageQueue::Drain();
    ASSERT_EQ(answers.size(), 1u) << name;
    EXPECT_EQ(answers[0].object_name, "IOSPopUp");
    EXPECT_EQ(answers[0].method, "onPopUpCallBack");
    EXPECT_EQ(answers[0].arg, name);
  }
  NativeShowAlert("Title", "Message", "OK");
  ASSERT_TRUE(NativeAlerts::overlay());
  NativeDismissAlert();
  Frame();
  EXPECT_FALSE(NativeAlerts::overlay());
  EXPECT_FALSE(engine::GameObject::Find("NativeAlert"));
}

}  // namespace
}  // namespace native
