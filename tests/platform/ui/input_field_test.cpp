/*
 * Drives an InputField with simulated clicks, keys and a touch keyboard, and checks its text,
 * focus, label, placeholder and events. The fixture builds the field under the canvas and records
 * the two text events in vectors, which the tests compare whole, so earlier entries count unless a
 * test clears them. Typing reaches the field only while it has focus, and it takes effect in the
 * frame that follows.
 */
#include "platform/ui/input_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine_settings.h"
#include "platform/engine/hierarchy_dump.h"
#include "platform/engine/input.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace engine {
namespace {

class InputFieldTest : public testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    events_go_ = GameObject::Create("EventSystem");
    events_go_->AddComponent<EventSystem>();
    auto rt = MakeRect("Field", canvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 40});
    rt->gameObject()->AddComponent<Image>();
    field_ = rt->gameObject()->AddComponent<InputField>();
    label_ = MakeRect("Text", rt)->gameObject()->AddComponent<Text>();
    hint_ = MakeRect("Placeholder", rt)->gameObject()->AddComponent<Text>();
    field_->set_textComponent(label_);
    field_->set_placeholder(hint_);
    field_->onValueChanged().AddListener([this](std::string t) { changes_.push_back(t); });
    field_->onEndEdit().AddListener([this](std::string t) { ends_.push_back(t); });
    Frame();
  }

  // Hands over the whole string and then runs a single frame, so several characters, including \b
  // and \n, are handled in order within one frame.
  void Type(std::string_view text) {
    InputDriver::TypeText(text);
    Frame();
  }

  Ref<GameObject> events_go_;
  Ref<InputField> field_;
  Ref<Text> label_;
  Ref<Text> hint_;
  std::vector<std::string> changes_;
  std::vector<std::string> ends_;
};

TEST_F(InputFieldTest, TypingRaisesAChangePerCharacterAndOneEndOfEditWithinTheLimit) {
  field_->set_characterLimit(4);
  Type("ab");  // not focused: nothing
  EXPECT_TRUE(changes_.empty());

  ASSERT_TRUE(PointerSimulator::ClickObject(field_->gameObject(), [this] { Frame(); }));
  EXPECT_TRUE(field_->isFocused());
  Type("héllo");
  // The limit counts characters, not bytes: é takes two bytes in UTF-8, yet four letters fit, the
  // caret ends at 4 and the final "o" is refused without an event.
  EXPECT_EQ(changes_, (std::vector<std::string>{"h", "hé", "hél", "héll"}));
  EXPECT_EQ(field_->text(), "héll");
  EXPECT_EQ(label_->text(), "héll");
  EXPECT_FALSE(hint_->enabled());
  EXPECT_EQ(field_->caretPosition(), 4);
  EXPECT_TRUE(ends_.empty());

  Type("\b!\n");  // a deleted character makes room; Return ends the edit
  EXPECT_EQ(changes_.back(), "hél!");
  // Four changes came from "héll"; the backspace to "hél" is the fifth and "!" the sixth. The
  // newline adds no text and so no change.
  EXPECT_EQ(changes_.size(), 6u);
  EXPECT_EQ(ends_, (std::vector<std::string>{"hél!"}));
  EXPECT_FALSE(field_->isFocused());
  // Leaving the field afterwards does not end the edit again.
  EventSystem::current()->SetSelectedGameObject(nullptr);
  Type("zz");
  EXPECT_EQ(ends_.size(), 1u);
  EXPECT_EQ(field_->text(), "hél!");
}

TEST_F(InputFieldTest, FocusSelectsAllAndTypingReplacesTheSelection) {
  field_->set_text("old");
  // set_text raises the change event even without focus, unlike SetTextWithoutNotify.
  EXPECT_EQ(changes_, (std::vector<std::string>{"old"}));
  EXPECT_TRUE(hint_->enabled() == false);
  field_->Select();
  EXPECT_TRUE(field_->isFocused());
  EXPECT_EQ(field_->selectedText(), "old");
  EXPECT_NE(field_->DumpState().find("text=\"old\" selection=0..3 focused"), std::string::npos);
  // The selection 0..3 covers the whole text, so one letter replaces all of "old".
  Type("n");
  EXPECT_EQ(field_->text(), "n");
  // Escape puts back the text it had when focused, and ends the edit once.
  InputDriver::TapKey(KeyCode::Escape);
  Frame();
  EXPECT_EQ(field_->text(), "old");
  // The end event carries the restored text, not the "n" that was typed.
  EXPECT_EQ(ends_, (std::vector<std::string>{"old"}));
  // Deselecting ends an edit too.
  field_->Select();
  // Selecting again marks all of "old", so a single backspace empties the field and brings the
  // placeholder back.
  Type("\b");
  EXPECT_EQ(field_->text(), "");
  EXPECT_TRUE(hint_->enabled());
  // Focus moves to another field, which ends this edit with the empty text.
  GameObject::Create("Other")->AddComponent<InputField>()->Select();
  EXPECT_EQ(ends_, (std::vector<std::string>{"old", ""}));
}

TEST_F(InputFieldTest, ContentTypesLineTypesAndLimitsFilterCharacters) {
  struct Case {
    InputField::ContentType type;
    InputField::LineType line;
    const char* typed;
    const char* text;
  };
  using CT = InputField::ContentType;
  using LT = InputField::LineType;
  // A minus is kept only at the front and a point only once. Name fixes the case of each word and
  // drops the second space. The address loses its second @ and the dot that directly follows
  // another.
  const Case cases[] = {
      {CT::IntegerNumber, LT::SingleLine, "-12-3a4", "-1234"},
      {CT::DecimalNumber, LT::SingleLine, "1.2.3", "1.23"},
      {CT::Alphanumeric, LT::SingleLine, "a b_9", "ab9"},
      {CT::Name, LT::SingleLine, "jOHN  smith", "John Smith"},
      {CT::EmailAddress, LT::SingleLine, "a@b@c..d", "a@bc.d"},
      {CT::Standard, LT::MultiLineNewline, "a\nb", "a\nb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    field_->set_contentType(c.type);
    field_->set_lineType(c.line);
    // Empties the field without an event, so that the text left by the previous case cannot mix
    // with this one.
    field_->SetTextWithoutNotify("");
    field_->Select();
    Type(c.typed);
    EXPECT_EQ(field_->text(), c.text);
    // The multi-line case shows the contrast with Return on the default field: here the newline is
    // stored and focus stays.
    EXPECT_TRUE(field_->isFocused());
    field_->DeactivateInputField();
  }
  EXPECT_FALSE(field_->multiLine() && field_->contentType() == CT::IntegerNumber);
  // Setting text by code keeps to the same rules.
  field_->set_contentType(CT::IntegerNumber);
  field_->set_characterLimit(3);
  // The refused "a" does not use up the limit of 3: 1, 2 and 3 are taken, then 4 and 5 are cut.
  field_->set_text("12a345");
  EXPECT_EQ(field_->text(), "123");
  field_->set_contentType(CT::Password);
  // Changing the type redraws the label at once, one star per character, and the state dump masks
  // the text as well.
  EXPECT_EQ(label_->text(), "***");
  EXPECT_NE(field_->DumpState().find("text=\"***\" caret=3 limit=3"), std::string::npos);
}

TEST_F(InputFieldTest, ReadOnlyAndNotInteractableFields) {
  field_->set_text("fixed");
  // The set_text above raised a change of its own; clearing it leaves only what typing might add.
  changes_.clear();
  field_->set_readOnly(true);
  field_->Select();
  // Read-only blocks deletion as well as insertion, though the field may still be selected.
  Type("x\b");
  EXPECT_EQ(field_->text(), "fixed");
  EXPECT_TRUE(changes_.empty());
  field_->DeactivateInputField();
  field_->set_interactable(false);
  field_->ActivateInputField();
  EXPECT_FALSE(field_->isFocused());
  // Disabling a focused field ends its edit.
  field_->set_interactable(true);
  field_->set_readOnly(false);
  // Drops any end recorded by the earlier deactivation, so the check below sees only the one from
  // disabling.
  ends_.clear();
  field_->ActivateInputField();
  field_->set_enabled(false);
  // No frame runs in between: disabling must end the edit immediately.
  EXPECT_EQ(ends_, (std::vector<std::string>{"fixed"}));
  field_->set_readOnly(true);
  EXPECT_NE(HierarchyDump::DescribeLoadedScenes().find("text=\"fixed\" caret=5 read-only"), std::string::npos);
}

TEST_F(InputFieldTest, TheTouchKeyboardCarriesTheTextOnMobile) {
  // The platform has to be set before Select, since taking focus is what opens the touch keyboard.
  EngineSettings::Current().platform = RuntimePlatform::IPhonePlayer;
  field_->set_characterLimit(5);
  field_->Select();
  auto keyboard = TouchScreenKeyboard::current();
  ASSERT_TRUE(keyboard);
  EXPECT_EQ(keyboard.get(), field_->touchScreenKeyboard().get());
  EXPECT_TRUE(TouchScreenKeyboard::visible());
  keyboard->SetText("abcdefg");
  Frame();
  EXPECT_EQ(field_->text(), "abcde");
  // The limit is written back to the keyboard too, so both sides hold the same five letters. The
  // text arrives as a whole and gives one change, not one per letter.
  EXPECT_EQ(keyboard->text(), "abcde");
  EXPECT_EQ(changes_, (std::vector<std::string>{"abcde"}));
  keyboard->Cancel();
  Frame();
  // Cancel returns to the text held at focus, which was empty here, and still ends the edit.
  EXPECT_EQ(field_->text(), "");
  EXPECT_EQ(ends_, (std::vector<std::string>{""}));
  EXPECT_FALSE(field_->isFocused());

  field_->Select();
  TouchScreenKeyboard::current()->SetText("ok");
  // Text and Done arrive in the same frame, so the field must take over the text before it ends
  // the edit; otherwise "ok" would be missing from the event.
  TouchScreenKeyboard::current()->Done();
  Frame();
  EXPECT_EQ(ends_, (std::vector<std::string>{"", "ok"}));
  EXPECT_FALSE(TouchScreenKeyboard::visible());
}

}  // namespace
}  // namespace engine
