#pragma once
// Window 17: asks for a nickname, checks it against the record's rules (the first ones, then,
// when they pass, the final ones) and reports once: the record's callback, then Confirmed or
// Cancelled, the window's result, Closed. A failed rule keeps the window open with its message
// in red. Window 22 is the same class under its own id.
#include <any>
#include <string>

#include "platform/engine/color.h"
#include "platform/ui/unity_event.h"
#include "ui/text/label_alias.h"
#include "ui/windows/game_input_field.h"
#include "ui/windows/window_base.h"
#include "ui/windows/window_helpers.h"

namespace riposte {

class NicknameWindow : public WindowBase {
 public:
  static constexpr const char* kTypeName = "NicknameWindow";
  static engine::Color InputColour() { return engine::Color(1.0f, 217.0f / 255.0f, 160.0f / 255.0f, 1.0f); }
  static engine::Color FailColour() { return engine::Color(1.0f, 0.0f, 0.0f, 1.0f); }

  engine::Ref<LabelAlias> bodyLabel;
  engine::Ref<LabelAlias> messageLabel;
  engine::Ref<GameInputField> input;
  engine::UnityEvent<std::string> Confirmed;
  engine::UnityEvent<> Cancelled;
  engine::UnityEvent<WindowResult> Closed;
  NicknameArgs args;
  int openedMarker = 0;

  // The panel the window lifts above the keyboard while the name is edited; unset: the body.
  engine::Ref<engine::RectTransform> panel;
  static constexpr float kLiftedY = 340.0f;
  static constexpr const char* kDefaultHintAlias = "nickname_hint";

  void OpenFromArgs(const std::any& args) override;
  void Refresh() override;
  virtual bool Validate();
  // The typed text in upper case (ASCII letters, the same on every device), then its checks.
  void HandleTextChanged(std::string text);
  // 0 lifted, 1 at rest.
  void SetLift(int flag);
  int Lift() const { return lift_; }
  void OnEditStarted() { SetLift(0); }
  static std::string UpperCase(std::string text);
  void CloseWithResult(const WindowResult& result) override;
  void Cancel() { CloseWithResult(0); }
  std::string DumpState() const override;

 protected:
  // What a subclass does as the text changes; nothing here.
  virtual void OnTextChanged(std::string text) { (void)text; }
  // The hint as the text changes: the default in black, then the first rules, then the second
  // (both are tested, so the second's message shows when both fail).
  virtual void CheckAsTyped();
  bool Check(const std::vector<NicknameArgs::Rule>& rules);

 private:
  void OnFirstSelected() { OnEditStarted(); }
  void OnEditEnded(bool byBack);
  bool wired_ = false;
  bool finished_ = false;
  int lift_ = 1;
};

// Window 22: the two players of one login, chosen by typing the confirmation word; the hint
// stays until the text is that word exactly.
class AccountChoiceWindow : public NicknameWindow {
 public:
  static constexpr const char* kTypeName = "AccountChoiceWindow";
  static constexpr const char* kHintAlias = "account_choice_hint";
  void OpenFromArgs(const std::any& args) override;
  bool Validate() override;

 protected:
  void CheckAsTyped() override;
};

}  // namespace riposte
