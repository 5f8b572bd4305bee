/*
 * Implements an editable text field and the on-screen keyboard object it uses on mobile platforms.
 * Gaining focus stores the text for a possible revert and opens a keyboard where supported;
 * LateUpdate then feeds either that keyboard's text or the typed characters into the field. Edits
 * go through ApplyText, which updates the characters, the encoded string, the caret and the label
 * before it tells listeners. Editing ends through DeactivateInputField, whose flags keep listeners
 * from restarting or ending it again midway. Caret and selection positions count decoded
 * characters, not bytes.
 */
#include "platform/ui/input_field.h"

#include <algorithm>

#include "platform/engine/application.h"
#include "platform/engine/input.h"
#include "platform/engine/number_format.h"
#include "platform/engine/test_resets.h"
#include "platform/engine/unicode.h"

namespace engine {

namespace {

// Holds the most recently opened keyboard. It is returned by reference so that Open can replace it
// and the reset can clear it. The static flag makes the reset hook register once, on the first
// call.
std::shared_ptr<TouchScreenKeyboard>& OpenKeyboard() {
  static std::shared_ptr<TouchScreenKeyboard> keyboard;
  static const bool reset_added = [] {
    TestResets::Add("ui.touch_keyboard", [] { TouchScreenKeyboard::ResetForTests(); });
    return true;
  }();
  (void)reset_added;
  return keyboard;
}

// The loop moves on by the byte length that DecodeAt reports, so a character stored in several
// bytes becomes one element and one caret position.
std::u32string Decode(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t len = 1;
    out.push_back(unicode::DecodeAt(text, i, &len));
    i += len;
  }
  return out;
}

std::string Encode(const std::u32string& chars) {
  std::string out;
  for (char32_t c : chars) unicode::Append(out, c);
  return out;
}

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
// Letters of the name rule: ASCII ones and the letters of the Latin-1 supplement and beyond.
bool IsLetter(char32_t c) { return IsAsciiLetter(c) || (c >= 0xC0 && c != 0xD7 && c != 0xF7); }
// Upper and lower case differ by 32 in ASCII. Other letters come back unchanged, so the name rule
// accepts them but leaves their case alone.
char32_t Upper(char32_t c) { return c >= U'a' && c <= U'z' ? c - 32 : c; }
char32_t Lower(char32_t c) { return c >= U'A' && c <= U'Z' ? c + 32 : c; }

}  // namespace

// --- TouchScreenKeyboard ---

bool TouchScreenKeyboard::isSupported() { return Application::isMobilePlatform(); }

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Open(std::string text, int keyboardType, bool autocorrection,
                                                               bool multiline, bool secure) {
  (void)keyboardType;
  (void)autocorrection;
  auto keyboard = std::make_shared<TouchScreenKeyboard>();
  keyboard->text_ = std::move(text);
  keyboard->multiline_ = multiline;
  keyboard->secure_ = secure;
  auto& open = OpenKeyboard();
  // One keyboard is visible at a time. The field that owns the earlier one still holds it, sees
  // LostFocus in its next ProcessKeyboard and ends its edit, keeping the text.
  if (open && open->status_ == Status::Visible) open->status_ = Status::LostFocus;
  open = keyboard;
  return keyboard;
}

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::current() { return OpenKeyboard(); }

bool TouchScreenKeyboard::visible() {
  const auto& open = OpenKeyboard();
  return open && open->active();
}

void TouchScreenKeyboard::set_active(bool v) {
  if (v) {
    status_ = Status::Visible;
  } else if (status_ == Status::Visible) {
    status_ = Status::LostFocus;
  }
}

void TouchScreenKeyboard::ResetForTests() { OpenKeyboard().reset(); }

// --- InputField: settings ---

void InputField::set_textComponent(const Ref<Text>& t) {
  text_component_ = t;
  // Fills the new component at once with the current text, masked for passwords.
  UpdateLabel();
}

void InputField::set_placeholder(const Ref<Graphic>& g) {
  placeholder_ = g;
  UpdateLabel();
}

void InputField::set_characterLimit(int n) {
  // Zero means no limit, and negative values are treated the same way. Text that is already too
  // long is cut right away, and listeners are told.
  character_limit_ = n < 0 ? 0 : n;
  if (character_limit_ > 0 && Length() > character_limit_) {
    ApplyText(chars_.substr(0, static_cast<std::size_t>(character_limit_)), true);
  }
}

void InputField::set_contentType(ContentType t) {
  // Writes the fields directly instead of calling the other setters, because those would turn the
  // content type into Custom. Standard and Autocorrected leave the line type alone; the other
  // presets force a single line.
  content_type_ = t;
  switch (t) {
    case ContentType::Standard:
      input_type_ = InputType::Standard;
      validation_ = CharacterValidation::None;
      break;
    case ContentType::Autocorrected:
      input_type_ = InputType::AutoCorrect;
      validation_ = CharacterValidation::None;
      break;
    case ContentType::IntegerNumber:
      line_type_ = LineType::SingleLine;
      input_type_ = InputType::Standard;
      validation_ = CharacterValidation::Integer;
      break;
    case ContentType::DecimalNumber:
      line_type_ = LineType::SingleLine;
      input_type_ = InputType::Standard;
      validation_ = CharacterValidation::Decimal;
      break;
    case ContentType::Alphanumeric:
      line_type_ = LineType::SingleLine;
      input_type_ = InputType::Standard;
      validation_ = CharacterValidation::Alphanumeric;
      break;
    case ContentType::Name:
      line_type_ = LineType::SingleLine;
      input_type_ = InputType::Standard;
      validation_ = CharacterValidation::Name;
      break;
    case ContentType::EmailAddress:
      line_type_ = LineType::SingleLine;
      input_type_ = InputType::Standard;
      validation_ = CharacterValidation::EmailAddress;
      break;
    case ContentType::Password:
      line_type_ = LineType::SingleLine;
      input_type_ = InputType::Password;
      validation_ = CharacterValidation::None;
      break;
    case ContentType::Pin:
      line_type_ = LineType::SingleLine;
      input_type_ = InputType::Password;
      validation_ = CharacterValidation::Integer;
      break;
    case ContentType::Custom:
      // Custom keeps whatever line, input and validation settings are in place.
      break;
  }
  UpdateLabel();
}

void InputField::set_lineType(LineType t) {
  line_type_ = t;
  // The remaining presets include a single line, so choosing several lines means the field no
  // longer matches them and becomes Custom.
  if (t != LineType::SingleLine && content_type_ != ContentType::Standard &&
      content_type_ != ContentType::Autocorrected) {
    content_type_ = ContentType::Custom;
  }
}

void InputField::set_inputType(InputType t) {
  input_type_ = t;
  content_type_ = ContentType::Custom;
  // Switching to or from Password changes what is shown, though the text itself stays the same.
  UpdateLabel();
}

void InputField::set_characterValidation(CharacterValidation v) {
  validation_ = v;
  content_type_ = ContentType::Custom;
}

void InputField::set_asteriskChar(char32_t c) {
  asterisk_ = c;
  UpdateLabel();
}

// --- text, caret, selection ---

void InputField::set_text(const std::string& value) {
  std::u32string chars = Decode(value);
  if (line_type_ == LineType::SingleLine) {
    // Runs before validation and the limit, so removed breaks and tabs don't use up any of the
    // allowed length.
    std::erase_if(chars, [](char32_t c) { return c == U'\n' || c == U'\r' || c == U'\t'; });
  }
  if (validation_ != CharacterValidation::None) {
    // Each character is checked against the ones accepted so far, as if typed at the end. With
    // Integer, "1-2" becomes "12", because the minus is not at the start.
    std::u32string valid;
    for (char32_t c : chars) {
      const char32_t v = Validate(valid, static_cast<int>(valid.size()), c);
      if (v != 0) valid.push_back(v);
    }
    chars = std::move(valid);
  }
  // Counts only accepted characters: "a1b2c3" as Integer with a limit of 2 ends as "12".
  if (character_limit_ > 0 && static_cast<int>(chars.size()) > character_limit_) {
    chars.resize(static_cast<std::size_t>(character_limit_));
  }
  ApplyText(std::move(chars), true);
  // Without focus the caret goes to the end. During editing it stays where it was, only clamped to
  // the new length.
  if (!focused_) anchor_pos_ = focus_pos_ = Length();
}

void InputField::SetTextWithoutNotify(const std::string& value) {
  std::u32string chars = Decode(value);
  if (character_limit_ > 0 && static_cast<int>(chars.size()) > character_limit_) {
    chars.resize(static_cast<std::size_t>(character_limit_));
  }
  ApplyText(std::move(chars), false);
}

// Replaces chars_ and text_ together, so the two forms always agree. Listeners come last and see a
// valid caret and label. A listener may set the text again; the equality check ends that loop once
// the text no longer changes.
void InputField::ApplyText(std::u32string chars, bool notify) {
  if (chars == chars_) {
    // The text is the same, but the label may still be out of step, so it is refreshed without an
    // event.
    UpdateLabel();
    return;
  }
  chars_ = std::move(chars);
  text_ = Encode(chars_);
  ClampPositions();
  UpdateLabel();
  if (notify) SendOnValueChanged();
}

void InputField::ClampPositions() {
  // Positions run from 0 to Length() inclusive; the last one is behind the final character.
  anchor_pos_ = std::clamp(anchor_pos_, 0, Length());
  focus_pos_ = std::clamp(focus_pos_, 0, Length());
}

void InputField::set_caretPosition(int p) {
  focus_pos_ = anchor_pos_ = std::clamp(p, 0, Length());
}
void InputField::set_selectionAnchorPosition(int p) { anchor_pos_ = std::clamp(p, 0, Length()); }
void InputField::set_selectionFocusPosition(int p) { focus_pos_ = std::clamp(p, 0, Length()); }

std::string InputField::selectedText() const {
  // The anchor may lie behind the focus when selecting backwards. In "hello", anchor 4 and focus 1
  // give "ell".
  const int a = std::min(anchor_pos_, focus_pos_);
  const int b = std::max(anchor_pos_, focus_pos_);
  return Encode(chars_.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a)));
}

void InputField::MoveTextEnd(bool shift) {
  focus_pos_ = Length();
  // With shift the anchor stays, so the selection stretches to the end; without it the selection
  // collapses.
  if (!shift) anchor_pos_ = focus_pos_;
}

void InputField::MoveTextStart(bool shift) {
  focus_pos_ = 0;
  if (!shift) anchor_pos_ = 0;
}

std::string InputField::displayedText() const {
  if (input_type_ != InputType::Password) return text_;
  // One mask character per decoded character, so the masked text has as many caret positions as
  // the real one.
  return Encode(std::u32string(chars_.size(), asterisk_));
}

void InputField::UpdateLabel() {
  if (text_component_) {
    const std::string shown = displayedText();
    // Writes only when the text differs, so repeated calls don't disturb the component.
    if (text_component_->text() != shown) text_component_->set_text(shown);
  }
  // The placeholder shows only while the field is empty, focused or not.
  if (placeholder_) placeholder_->set_enabled(chars_.empty());
}

// --- validation and editing ---

char32_t InputField::Validate(const std::u32string& text, int pos, char32_t ch) const {
  // Returns the character to store, perhaps in another case, or 0 to refuse it. `text` doesn't
  // contain the character yet, and `pos` is where it would go.
  const bool at_start = pos == 0;
  const char32_t before = pos > 0 ? text[static_cast<std::size_t>(pos - 1)] : 0;
  switch (validation_) {
    case CharacterValidation::None:
      return ch;
    case CharacterValidation::Integer:
    case CharacterValidation::Decimal: {
      if (IsDigit(ch)) return ch;
      const bool has_minus = !text.empty() && text[0] == U'-';
      // A minus is taken only at the very start, and only if none is there: with the caret at the
      // start of "-5", a second one is refused.
      if (ch == U'-' && at_start && !has_minus) return ch;
      // Point and comma share one allowance, so "1.5" accepts neither of them again.
      if (validation_ == CharacterValidation::Decimal && (ch == U'.' || ch == U',') &&
          text.find_first_of(U".,") == std::u32string::npos) {
        return ch;
      }
      return 0;
    }
    case CharacterValidation::Alphanumeric:
      return IsAsciiLetter(ch) || IsDigit(ch) ? ch : 0;
    case CharacterValidation::Name:
      // A letter is raised at the start or after a space and lowered elsewhere: "john SMITH"
      // becomes "John Smith". An apostrophe doesn't start a new word, so "o'neil" becomes
      // "O'neil".
      if (IsLetter(ch)) return at_start || before == U' ' ? Upper(ch) : Lower(ch);
      // Apostrophes and spaces need something other than an apostrophe or space before them, so
      // neither can come first or be doubled.
      if (ch == U'\'') return !at_start && before != U' ' && before != U'\'' ? ch : 0;
      if (ch == U' ') return !at_start && before != U' ' && before != U'\'' ? ch : 0;
      return 0;
    case CharacterValidation::EmailAddress: {
      if (IsAsciiLetter(ch) || IsDigit(ch)) return ch;
      if (ch == U'@') return text.find(U'@') == std::u32string::npos ? ch : 0;
      // A dot can't come first or directly after another dot.
      if (ch == U'.') return !at_start && before != U'.' ? ch : 0;
      static const std::u32string kSpecial = U"!#$%&'*+-/=?^_`{|}~";
      return kSpecial.find(ch) != std::u32string::npos ? ch : 0;
    }
  }
  return 0;
}

bool InputField::Insert(char32_t ch) {
  if (read_only_) return false;
  const bool newline = ch == U'\n';
  // Control characters are refused, apart from newline and tab, which the next check allows only
  // when the field has several lines.
  if ((ch < 0x20 && !newline && ch != U'\t') || ch == 0x7F) return false;
  if ((newline || ch == U'\t') && line_type_ == LineType::SingleLine) return false;
  const int a = std::min(anchor_pos_, focus_pos_);
  const int b = std::max(anchor_pos_, focus_pos_);
  std::u32string candidate = chars_;
  // The selection is removed first, so typing over it works in a full field: with a limit of 5 and
  // two characters of "hello" selected, three remain and there is room.
  candidate.erase(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a));
  if (character_limit_ > 0 && static_cast<int>(candidate.size()) >= character_limit_) return false;
  if (!newline) {
    const std::string so_far = Encode(candidate);
    // A custom validator replaces the built-in rules completely. It gets the text without the
    // selection, and may return another character or 0 to refuse. Newlines skip both.
    ch = on_validate_input_ ? on_validate_input_(so_far, a, ch) : Validate(candidate, a, ch);
    if (ch == 0) return false;
  }
  candidate.insert(static_cast<std::size_t>(a), 1, ch);
  // Moved before ApplyText so that listeners already see the new caret. Typing "a" over a selected
  // "a" still moves the caret, though no change is reported.
  anchor_pos_ = focus_pos_ = a + 1;
  ApplyText(std::move(candidate), true);
  return true;
}

bool InputField::Backspace() {
  if (read_only_) return false;
  int a = std::min(anchor_pos_, focus_pos_);
  const int b = std::max(anchor_pos_, focus_pos_);
  // Without a selection, the range grows to take in the one character before the caret. At the
  // start there is nothing to delete.
  if (a == b) {
    if (a == 0) return false;
    --a;
  }
  std::u32string candidate = chars_;
  candidate.erase(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a));
  anchor_pos_ = focus_pos_ = a;
  ApplyText(std::move(candidate), true);
  return true;
}

void InputField::ProcessTyped(std::string_view typed) {
  const std::u32string chars = Decode(typed);
  for (char32_t ch : chars) {
    // Checked for each character because an earlier one, or a listener, may have ended the edit.
    // In a single-line field "ab\ncd" keeps "ab" and drops the rest.
    if (!focused_) return;
    if (ch == 0x08) {
      Backspace();
    } else if (ch == U'\n' || ch == U'\r') {
      // A carriage return is stored as a newline. Every line type other than MultiLineNewline
      // takes Enter as the end of editing.
      if (line_type_ == LineType::MultiLineNewline) {
        Insert(U'\n');
      } else {
        EndEdit(false);
      }
    } else if (ch == 0x1B) {
      EndEdit(true);
    } else {
      Insert(ch);
    }
  }
}

void InputField::ProcessKeyboard() {
  // A local copy keeps the keyboard alive when a listener or EndEdit clears keyboard_ during this
  // call.
  auto keyboard = keyboard_;
  if (!keyboard) return;
  // The text is taken over before the status is looked at, so what was entered just before Done
  // isn't lost.
  if (!read_only_ && keyboard->text() != text_) {
    std::u32string chars;
    for (char32_t c : Decode(keyboard->text())) {
      // The keyboard hands over whole texts, so the new one is rebuilt character by character
      // under the limit and the rules. A newline in a multi-line field is kept without validation.
      if (character_limit_ > 0 && static_cast<int>(chars.size()) >= character_limit_) break;
      if ((c == U'\n' || c == U'\r') && line_type_ == LineType::SingleLine) continue;
      const char32_t v = c == U'\n' ? c : Validate(chars, static_cast<int>(chars.size()), c);
      if (v != 0) chars.push_back(v);
    }
    ApplyText(std::move(chars), true);
    anchor_pos_ = focus_pos_ = Length();
    // The keyboard shows what the field kept.
    if (keyboard->text() != text_) keyboard->set_text(text_);
  }
  switch (keyboard->status()) {
    case TouchScreenKeyboard::Status::Visible:
      break;
    case TouchScreenKeyboard::Status::Done:
    case TouchScreenKeyboard::Status::LostFocus:
      // Done and a lost focus both keep the text; only Canceled below goes back to the original.
      EndEdit(false);
      break;
    case TouchScreenKeyboard::Status::Canceled:
      EndEdit(true);
      break;
  }
}

// --- focus ---

void InputField::ActivateInputField() {
  // The ending_ test stops an end-edit listener from reopening the field while it is still
  // closing.
  if (focused_ || ending_) return;
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  // Set before the selection below, so that if selecting this object leads back through OnSelect,
  // the nested call returns at once.
  focused_ = true;
  // The text that a cancelled edit returns to.
  original_text_ = text_;
  if (focus_select_all_) {
    anchor_pos_ = 0;
    focus_pos_ = Length();
  } else {
    anchor_pos_ = focus_pos_ = Length();
  }
  if (TouchScreenKeyboard::isSupported()) {
    keyboard_ = TouchScreenKeyboard::Open(text_, keyboard_type_, input_type_ == InputType::AutoCorrect, multiLine(),
                                          input_type_ == InputType::Password);
    keyboard_->set_characterLimit(character_limit_);
  }
  Ref<EventSystem> es = EventSystem::current();
  // Selects this object only when it isn't selected already, which is the case when OnSelect
  // brought us here.
  if (es && es->currentSelectedGameObject().get() != game_object()) es->SetSelectedGameObject(gameObject());
}

void InputField::EndEdit(bool revert) {
  if (!focused_) return;
  // Goes through the normal change path, so listeners hear of the restored text before the
  // end-edit event. If nothing was changed, only the latter is sent.
  if (revert) ApplyText(Decode(original_text_), true);
  DeactivateInputField();
}

void InputField::DeactivateInputField() {
  if (!focused_ || ending_) return;
  // Set during the whole shutdown, so a listener that calls back in can neither end the edit twice
  // nor start a new one.
  ending_ = true;
  focused_ = false;
  if (keyboard_) {
    keyboard_->set_active(false);
    // Drops the field's share only; the object stays reachable through current() until another is
    // opened or a reset clears it.
    keyboard_.reset();
  }
  // Collapses the selection to the end that was being moved.
  anchor_pos_ = focus_pos_;
  UpdateLabel();
  SendOnEndEdit();
  ending_ = false;
}

void InputField::SendOnValueChanged() { on_value_changed_.Invoke(text_); }

void InputField::SendOnEndEdit() { on_end_edit_.Invoke(text_); }

// --- callbacks ---

void InputField::Select() {
  Selectable::Select();
  // Does nothing if the base call has already activated the field through OnSelect.
  ActivateInputField();
}

void InputField::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  ActivateInputField();
}

void InputField::OnSelect(BaseEventData& eventData) {
  Selectable::OnSelect(eventData);
  ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
  // The end-edit event goes out before the base class handles the deselection.
  DeactivateInputField();
  Selectable::OnDeselect(eventData);
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  UpdateLabel();
}

void InputField::OnDisable() {
  // Switching the field off while it is edited keeps the text and still sends the end-edit event.
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::LateUpdate() {
  if (!focused_) return;
  // While an on-screen keyboard is attached, it is the only source of text; typed input and Escape
  // are ignored.
  if (keyboard_) {
    ProcessKeyboard();
    return;
  }
  const std::string typed = Input::inputString();
  ProcessTyped(typed);
  // Enter can show up both in the typed text and as a key press. The key counts only if the text
  // had no line break, or one press would insert two newlines.
  const bool had_break = typed.find_first_of("\r\n") != std::string::npos;
  if (focused_ && !had_break && (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter))) {
    ProcessTyped("\n");
  }
  // Typed text may already have ended the edit, hence the second look at focused_.
  if (focused_ && Input::GetKeyDown(KeyCode::Escape)) EndEdit(true);
}

std::string InputField::DumpState() const {
  std::string shown;
  // Works on the displayed text, so a password appears masked here too. Newlines and quotes are
  // escaped to keep the dump on one line with clear ends.
  for (char c : displayedText()) {
    if (c == '\n') {
      shown += "\\n";
    } else if (c == '"') {
      shown += "\\\"";
    } else {
      shown += c;
    }
  }
  std::string out = "text=\"" + shown + "\"";
  if (anchor_pos_ == focus_pos_) {
    out += " caret=" + FormatInt(focus_pos_);
  } else {
    // Written as anchor..focus, so a backward selection reads like 4..1.
    out += " selection=" + FormatInt(anchor_pos_) + ".." + FormatInt(focus_pos_);
  }
  if (focused_) out += " focused";
  if (placeholder_ && chars_.empty()) out += " placeholder";
  if (character_limit_ > 0) out += " limit=" + FormatInt(character_limit_);
  if (read_only_) out += " read-only";
  const std::string base = Selectable::DumpState();
  return base.empty() ? out : out + " " + base;
}

}  // namespace engine
