/*
 * Checks the native dialog from adding buttons to handling the answer. Show passes the title,
 * message and joined button names to the native alert and creates a host object under a fixed
 * name. The answer comes back as an engine message to that object, carrying the pressed button's
 * name; it runs the matching handler and ends the host. Handlers made by Record append to
 * pressed_, so the tests can check both which ones ran and in what order.
 */
#include "device/native_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/resources.h"
#include "platform/engine/game_object.h"
#include "platform/engine/native_messages.h"
#include "platform/engine/scene_manager.h"
#include "platform/native/native_alert.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

using engine::GameObject;
using engine::LogType;
using native::NativeAlerts;

class NativeDialogTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    NativeAlerts::ResetForTests();
  }
  void TearDown() override {
    NativeAlerts::ResetForTests();
    EngineTest::TearDown();
  }

  // The device's answer: the pressed button's name, delivered with the next frame.
  void Press(const std::string& name) {
    // The message finds its receiver by object name, so it reaches a handler only while a shown
    // dialog's host exists.
    engine::NativeMessageQueue::Post(NativePopup::kObjectName, NativePopup::kAnswerMethod, name);
    Frame();
  }

  std::vector<std::string> pressed_;
  NativeDialog::ButtonHandler Record(std::string what) {
    return [this, what] { pressed_.push_back(what); };
  }
};

TEST_F(NativeDialogTest, AtMostThreeButtons) {
  auto dialog = std::make_shared<NativeDialog>("Title", "Message");
  // The fourth button is dropped with a warning, and the first three keep their order.
  for (const char* name : {"Yes", "No", "Later", "Cancel"}) dialog->AddButton(name, Record(name));
  EXPECT_EQ(dialog->Buttons().size(), 3u);
  EXPECT_EQ(log().Count(LogType::Warning), 1u);
  dialog->Show();
  auto alert = NativeAlerts::current();
  EXPECT_EQ(alert.title, "Title");
  EXPECT_EQ(alert.message, "Message");
  EXPECT_EQ(alert.buttons, (std::vector<std::string>{"Yes", "No", "Later"}));
}

// The game's alert is drawn in the interface's font, as the screens' texts are.
TEST_F(NativeDialogTest, TheDrawnAlertUsesTheInterfaceFont) {
  NativeDialog dialog("Title", "Message");
  dialog.AddButton("OK", Record("OK"));
  dialog.Show();
  const auto font = device::Resources::Load<engine::Font>(device::Resources::kInterfaceFontPath);
  ASSERT_TRUE(font);
  for (const char* path : {"NativeAlert/Ground/Panel/Title", "NativeAlert/Ground/Panel/Message",
                           "NativeAlert/Ground/Panel/Button OK/Caption"}) {
    const auto object = GameObject::Find(path);
    ASSERT_TRUE(object) << path;
    EXPECT_EQ(object->GetComponent<engine::Text>()->font(), font) << path;
  }
}

TEST_F(NativeDialogTest, DuplicateNamesAndSeparatorsAreRefused) {
  NativeDialog dialog("T", "M");
  dialog.AddButton("Yes", Record("first"));
  dialog.AddButton("Yes", Record("second"));
  // Names travel in one text joined by "|", so "a|b" would arrive as two buttons. A repeated name
  // is refused because the answer is only a name and could not tell the two apart; the first
  // handler stays.
  dialog.AddButton("a|b", Record("bar"));
  EXPECT_EQ(log().Count(LogType::Warning), 2u);
  ASSERT_EQ(dialog.Buttons().size(), 1u);
  dialog.OnButton("Yes");
  EXPECT_EQ(pressed_, std::vector<std::string>{"first"});
}

TEST_F(NativeDialogTest, ListTexts) {
  NativeDialog two("T", "M");
  // A button may have no handler.
  two.AddButton("OK", nullptr);
  two.AddButton("Cancel", nullptr);
  two.Show();
  EXPECT_EQ(NativeAlerts::current().button_list, "OK|Cancel");
  NativeDialog one("T", "M");
  one.AddButton("OK", nullptr);
  one.Show();
  EXPECT_EQ(NativeAlerts::current().button_list, "OK");
}

TEST_F(NativeDialogTest, TheAnswerRunsOnlyItsButtonAndEndsTheHost) {
  auto dialog = std::make_shared<NativeDialog>("T", "M");
  dialog->AddButton("Yes", Record("Yes"));
  dialog->AddButton("No", Record("No"));
  dialog->SetCloseHandler(Record("close"));
  dialog->Show();
  ASSERT_TRUE(GameObject::Find(NativePopup::kObjectName));
  Press("No");
  EXPECT_EQ(pressed_, std::vector<std::string>{"No"});
  EXPECT_FALSE(GameObject::Find(NativePopup::kObjectName));

  dialog->Show();  // a new host, the alert again
  EXPECT_EQ(NativeAlerts::shown().size(), 2u);
  // An answer that matches no button runs no handler, but it still ends the host, so the dialog
  // can be shown again.
  Press("Maybe");
  EXPECT_EQ(pressed_, std::vector<std::string>{"No"});
  EXPECT_FALSE(GameObject::Find(NativePopup::kObjectName));

  dialog->Show();
  // Closing without a button arrives as a reserved name and goes to the close handler.
  Press(NativeDialog::kCloseName);
  EXPECT_EQ(pressed_, (std::vector<std::string>{"No", "close"}));
}

TEST_F(NativeDialogTest, TheDialogLivesThroughItsHost) {
  {
    // The local dialog is gone before the answer arrives, so Show has to keep the handlers alive
    // by itself.
    NativeDialog dialog("T", "M");  // not held by anyone after Show
    dialog.AddButton("OK", Record("OK"));
    dialog.Show();
  }
  Press("OK");
  EXPECT_EQ(pressed_, std::vector<std::string>{"OK"});
}

TEST_F(NativeDialogTest, ASceneLoadDoesNotLoseTheAnswer) {
  engine::SceneManager::RegisterScene("next", [](engine::Scene) {});
  auto dialog = std::make_shared<NativeDialog>("T", "M");
  dialog->AddButton("OK", Record("OK"));
  dialog->Show();
  engine::SceneManager::LoadScene("next");
  // The host must outlive the scene it was created in, or the answer would find no receiver.
  Frames(2);
  ASSERT_TRUE(GameObject::Find(NativePopup::kObjectName));
  Press("OK");
  EXPECT_EQ(pressed_, std::vector<std::string>{"OK"});
}

TEST_F(NativeDialogTest, NoButtonsSendsAnEmptyList) {
  auto dialog = std::make_shared<NativeDialog>("T", "M");
  dialog->SetCloseHandler(Record("close"));
  dialog->Show();
  EXPECT_EQ(NativeAlerts::current().button_list, "");
  // Splitting an empty list still yields one empty name. Answering with it runs nothing, not even
  // the close handler, yet the host ends.
  EXPECT_EQ(NativeAlerts::current().buttons, std::vector<std::string>{""});
  Press("");
  EXPECT_TRUE(pressed_.empty());
  EXPECT_FALSE(GameObject::Find(NativePopup::kObjectName));
}

TEST_F(NativeDialogTest, RateDialog) {
  RateDialog rate("Rate us", "Enjoying it?", "Rate", "Later", "Never");
  rate.SetStoreId("123456")
      .SetRateAction(Record("rate"))
      .SetSecondAction(Record("later"))
      .SetThirdAction(Record("never"));
  rate.Show();
  // The alert lists the buttons in the reverse of the constructor's order.
  EXPECT_EQ(NativeAlerts::current().buttons, (std::vector<std::string>{"Never", "Later", "Rate"}));
  Press("Rate");
  // The first button opens the rating page for the store id in addition to running its own action.
  EXPECT_EQ(NativeAlerts::ratingPages(), std::vector<std::string>{"123456"});
  rate.Show();
  Press("Later");
  EXPECT_EQ(pressed_, (std::vector<std::string>{"rate", "later"}));
}

}  // namespace
}  // namespace riposte
