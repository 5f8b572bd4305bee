#pragma once
// The engine's InputField: a one- or multi-line text entry on the UI layer, headless. Its text,
// caret and selection are state; typing arrives through the engine's input (Input::inputString,
// what InputDriver::TypeText queued for the frame) and, on a mobile platform, through the touch
// keyboard (TouchScreenKeyboard, state that tests and the runner drive). docs/engine.md,
// "Input field".
//
// Focus: selecting the field (a click, EventSystem::SetSelectedGameObject, Select) activates it
// when it is interactable; deselecting, Return in a single-line or submit field, Escape (which
// puts back the text it had when focused) or disabling deactivates it, and every deactivation
// of a focused field raises onEndEdit once. While focused, each frame's LateUpdate takes the
// typed characters in order: backspace ('\b') deletes, a line break ends the edit or (multi-line
// new-line fields) is inserted, every other character is validated by the content type, the
// custom onValidateInput and the character limit, and each accepted character raises
// onValueChanged with the whole text. Positions count characters (code points).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/color.h"
#include "platform/ui/event_system.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/unity_event.h"

namespace engine {

// The on-screen keyboard as state. Open makes the one keyboard (replacing an open one); the
// player's typing (SetText), Done and Cancel are driven by tests and the runner.
class TouchScreenKeyboard {
 public:
  enum class Status { Visible = 0, Done = 1, Canceled = 2, LostFocus = 3 };

  // Whether the platform has one (the mobile platforms).
  static bool isSupported();
  static std::shared_ptr<TouchScreenKeyboard> Open(std::string text, int keyboardType = 0, bool autocorrection = true,
                                                   bool multiline = false, bool secure = false);
  // The open keyboard, or null.
  static std::shared_ptr<TouchScreenKeyboard> current();
  static bool visible();
  static void ResetForTests();

  const std::string& text() const { return text_; }
  void set_text(std::string text) { text_ = std::move(text); }
  bool active() const { return status_ == Status::Visible; }
  void set_active(bool v);
  Status status() const { return status_; }
  bool multiline() const { return multiline_; }
  bool secure() const { return secure_; }
  int characterLimit() const { return character_limit_; }
  void set_characterLimit(int n) { character_limit_ = n < 0 ? 0 : n; }

  // The player's side.
  void SetText(std::string text) { text_ = std::move(text); }
  void Done() { status_ = Status::Done; }
  void Cancel() { status_ = Status::Canceled; }

 private:
  std::string text_;
  Status status_ = Status::Visible;
  bool multiline_ = false;
  bool secure_ = false;
  int character_limit_ = 0;
};

class InputField : public Selectable, public IPointerClickHandler {
 public:
  enum class ContentType {
    Standard = 0,
    Autocorrected = 1,
    IntegerNumber = 2,
    DecimalNumber = 3,
    Alphanumeric = 4,
    Name = 5,
    EmailAddress = 6,
    Password = 7,
    Pin = 8,
    Custom = 9
  };
  enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };
  enum class InputType { Standard = 0, AutoCorrect = 1, Password = 2 };
  enum class CharacterValidation { None = 0, Integer = 1, Decimal = 2, Alphanumeric = 3, Name = 4, EmailAddress = 5 };

  class OnChangeEvent : public UnityEvent<std::string> {};
  class SubmitEvent : public UnityEvent<std::string> {};
  // (text so far, insert position, character) -> the character to insert, 0 for none.
  using OnValidateInput = std::function<char32_t(const std::string&, int, char32_t)>;

  InputField() = default;

  const std::string& text() const { return text_; }
  // Replaces the text (cut to the limit and validated by the content type when that is not
  // Standard), moves the caret to the end and raises onValueChanged when it changed.
  virtual void set_text(const std::string& value);
  void SetTextWithoutNotify(const std::string& value);

  Ref<Text> textComponent() const { return text_component_; }
  void set_textComponent(const Ref<Text>& t);
  Ref<Graphic> placeholder() const { return placeholder_; }
  void set_placeholder(const Ref<Graphic>& g);

  // 0: no limit.
  int characterLimit() const { return character_limit_; }
  void set_characterLimit(int n);
  ContentType contentType() const { return content_type_; }
  // Sets the line type, input type and validation that go with it (the engine's table); any
  // of those set by hand makes the content type Custom.
  void set_contentType(ContentType t);
  LineType lineType() const { return line_type_; }
  void set_lineType(LineType t);
  bool multiLine() const { return line_type_ != LineType::SingleLine; }
  InputType inputType() const { return input_type_; }
  void set_inputType(InputType t);
  CharacterValidation characterValidation() const { return validation_; }
  void set_characterValidation(CharacterValidation v);
  char32_t asteriskChar() const { return asterisk_; }
  void set_asteriskChar(char32_t c);
  int keyboardType() const { return keyboard_type_; }
  void set_keyboardType(int t) { keyboard_type_ = t; }
  bool readOnly() const { return read_only_; }
  void set_readOnly(bool v) { read_only_ = v; }
  bool shouldHideMobileInput() const { return hide_mobile_input_; }
  void set_shouldHideMobileInput(bool v) { hide_mobile_input_ = v; }
  bool onFocusSelectAll() const { return focus_select_all_; }
  void set_onFocusSelectAll(bool v) { focus_select_all_ = v; }

  Color caretColor() const { return caret_color_; }
  void set_caretColor(const Color& c) { caret_color_ = c; }
  bool customCaretColor() const { return custom_caret_color_; }
  void set_customCaretColor(bool v) { custom_caret_color_ = v; }
  Color selectionColor() const { return selection_color_; }
  void set_selectionColor(const Color& c) { selection_color_ = c; }
  float caretBlinkRate() const { return caret_blink_rate_; }
  void set_caretBlinkRate(float v) { caret_blink_rate_ = v; }
  int caretWidth() const { return caret_width_; }
  void set_caretWidth(int w) { caret_width_ = w < 1 ? 1 : (w > 5 ? 5 : w); }

  // Caret and selection, in characters: the selection runs between anchor and focus; the caret
  // is the focus end. Setting the caret collapses the selection.
  int caretPosition() const { return focus_pos_; }
  void set_caretPosition(int p);
  int selectionAnchorPosition() const { return anchor_pos_; }
  void set_selectionAnchorPosition(int p);
  int selectionFocusPosition() const { return focus_pos_; }
  void set_selectionFocusPosition(int p);
  std::string selectedText() const;
  void MoveTextEnd(bool shift);
  void MoveTextStart(bool shift);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  // Selects it and activates it, also when it stayed selected after an edit ended.
  void Select() override;
  // The keyboard this field opened (null off mobile or when not focused).
  std::shared_ptr<TouchScreenKeyboard> touchScreenKeyboard() const { return keyboard_; }

  OnChangeEvent& onValueChanged() { return on_value_changed_; }
  SubmitEvent& onEndEdit() { return on_end_edit_; }
  OnValidateInput& onValidateInput() { return on_validate_input_; }
  void set_onValidateInput(OnValidateInput f) { on_validate_input_ = std::move(f); }

  // The text the text component shows (asterisks for passwords).
  std::string displayedText() const;

  // Typed text handled now, as a frame would (tests, and the frame's LateUpdate).
  void ProcessTyped(std::string_view typed);

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  // text="..." caret=3 (or selection=a..b), with "focused", "placeholder", "limit=n", "read-only".
  std::string DumpState() const override;

 protected:
  // The character to insert at `pos` of `text` (0 for none), by the content validation.
  virtual char32_t Validate(const std::u32string& text, int pos, char32_t ch) const;
  // Fields that extend the event do the base first.
  void SendOnValueChanged();
  void SendOnEndEdit();

 private:
  bool Insert(char32_t ch);
  bool Backspace();
  void ApplyText(std::u32string chars, bool notify);
  void ClampPositions();
  void UpdateLabel();
  void ProcessKeyboard();
  void EndEdit(bool revert);
  int Length() const { return static_cast<int>(chars_.size()); }

  std::u32string chars_;
  std::string text_;
  Ref<Text> text_component_;
  Ref<Graphic> placeholder_;
  int character_limit_ = 0;
  ContentType content_type_ = ContentType::Standard;
  LineType line_type_ = LineType::SingleLine;
  InputType input_type_ = InputType::Standard;
  CharacterValidation validation_ = CharacterValidation::None;
  char32_t asterisk_ = U'*';
  int keyboard_type_ = 0;
  bool read_only_ = false;
  bool hide_mobile_input_ = false;
  bool focus_select_all_ = true;
  Color caret_color_{50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f};
  bool custom_caret_color_ = false;
  Color selection_color_{168.0f / 255.0f, 206.0f / 255.0f, 255.0f / 255.0f, 192.0f / 255.0f};
  float caret_blink_rate_ = 0.85f;
  int caret_width_ = 1;
  int anchor_pos_ = 0;
  int focus_pos_ = 0;
  bool focused_ = false;
  bool ending_ = false;
  std::string original_text_;
  std::shared_ptr<TouchScreenKeyboard> keyboard_;

  OnChangeEvent on_value_changed_;
  SubmitEvent on_end_edit_;
  OnValidateInput on_validate_input_;
};

}  // namespace engine
