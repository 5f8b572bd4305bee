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

  void OpenFromArgs(const std::any& args) override;
  void Refresh() override;
  bool Validate();
  void CloseWithResult(const WindowResult& result) override;
  void Cancel() { CloseWithResult(0); }
  std::string DumpState() const override;

 protected:
  // What a subclass does as the text changes; nothing here.
  virtual void OnTextChanged(std::string text) { (void)text; }

 private:
  bool Check(const std::vector<NicknameArgs::Rule>& rules);
  void OnFirstSelected() {}
  void OnEditEnded(bool byBack);
  bool wired_ = false;
  bool finished_ = false;
};

}  // namespace riposte
