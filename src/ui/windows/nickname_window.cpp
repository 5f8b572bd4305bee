/*
 * Runs a text prompt from opening to its single answer. Opening copies the caller's record into
 * args, and the later steps read their rules, texts and callback from there. Typing goes through
 * HandleTextChanged, which rewrites the field in upper case and updates the hint, while a
 * confirming close runs Validate again and may be refused. The finished_ flag lets the answer go
 * out once. The account choice variant reuses this flow but compares the text with one localized
 * word instead of running the rules.
 */
#include "ui/windows/nickname_window.h"

#include "foundation/log.h"
#include "platform/ui/image.h"
#include "ui/text/localization.h"
#include "ui/text/server_text.h"
#include "ui/ui_palette.h"

namespace riposte {

void NicknameWindow::OpenFromArgs(const std::any& any) {
  const auto* record = std::any_cast<NicknameArgs>(&any);
  // With no usable record there is nobody to report to: finished_ is set first, so a later
  // CloseWithResult returns at once, and the base class's close is called directly to get past
  // that same guard.
  if (!record) {
    Log::ErrorFormat("{0} opened without its record; closed", kTypeName);
    finished_ = true;
    Open("", kConfirmCaption, kCancelCaption, 0);
    WindowBase::CloseWithResult(0);
    return;
  }
  args = *record;
  openedMarker = 1;
  // The first rule's message doubles as the opening hint; with no rules in either list it is empty
  // and the label is hidden.
  const std::string firstMessage = !args.firstRules.empty() ? args.firstRules.front().second
                                   : !args.finalRules.empty() ? args.finalRules.front().second
                                                              : std::string();
  if (messageLabel) {
    messageLabel->SetAlias(firstMessage);
    messageLabel->set_color(UiPalette::LabelColor());
    messageLabel->gameObject()->SetActive(!firstMessage.empty());
  }
  if (bodyLabel) bodyLabel->SetText(args.prompt);
  Open("", args.caption, args.cancelCaption, 3);
}

void NicknameWindow::Refresh() {
  WindowBase::Refresh();
  // Refresh can run many times, but the listeners must be added once; until the field exists,
  // wired_ stays false and a later call tries again.
  if (wired_ || !input) return;
  wired_ = true;
  input->onValueChanged().AddListener(this, &NicknameWindow::HandleTextChanged);
  input->onFirstSelected.AddListener(this, &NicknameWindow::OnFirstSelected);
  input->onEditEnded.AddListener(this, &NicknameWindow::OnEditEnded);
  if (auto background = input->targetGraphic()) {
    background->set_color(engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
  }
  if (auto text = input->textComponent()) text->set_color(InputColour());
  input->set_caretColor(InputColour());
  input->set_customCaretColor(true);
}

std::string NicknameWindow::UpperCase(std::string text) {
  // In UTF-8 the bytes of other scripts are all 0x80 or above, so changing only a to z cannot
  // break a character: "abя" becomes "ABя".
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

void NicknameWindow::HandleTextChanged(std::string text) {
  const std::string upper = UpperCase(text);
  // Written back without notifying, so that the correction does not call this handler again.
  if (upper != text && input) input->SetTextWithoutNotify(upper);
  CheckAsTyped();
  OnTextChanged(upper);
}

void NicknameWindow::CheckAsTyped() {
  if (messageLabel) {
    messageLabel->SetAlias(kDefaultHintAlias);
    messageLabel->set_color(UiPalette::LabelColor());
  }
  Check(args.firstRules);
  Check(args.finalRules);
}

void NicknameWindow::SetLift(int flag) {
  lift_ = flag;
  engine::Ref<engine::RectTransform> target = panel;
  // Without a panel the body's own rectangle moves; x is kept and only y changes.
  if (!target && body) target = body->GetComponent<engine::RectTransform>();
  if (!target) return;
  auto at = target->anchoredPosition();
  at.y = flag == 0 ? kLiftedY : 0.0f;
  target->set_anchoredPosition(at);
}

void NicknameWindow::OnEditEnded(bool byBack) {
  SetLift(1);
  // Finishing the edit is not an answer; backing out of it is.
  if (byBack) Cancel();
}

bool NicknameWindow::Check(const std::vector<NicknameArgs::Rule>& rules) {
  const std::string text = input ? input->text() : std::string();
  for (const auto& [test, message] : rules) {
    // A rule with no test counts as failed. The first failing rule ends the loop, so its message
    // is the one shown; an empty list passes.
    if (test && test(text)) continue;
    if (messageLabel) {
      messageLabel->SetAlias(message);
      messageLabel->set_color(FailColour());
      messageLabel->gameObject()->SetActive(true);
    }
    return false;
  }
  return true;
}

bool NicknameWindow::Validate() { return Check(args.firstRules) && Check(args.finalRules); }

void NicknameWindow::CloseWithResult(const WindowResult& result) {
  if (finished_) return;
  const int r = result.value_or(0);
  // Only result 1 is checked, so a cancel gets through whatever the field holds.
  if (r == 1 && !Validate()) {
    Log::Error("The nickname breaks a rule; the window stays open");
    return;
  }
  // Set before anything is reported, so a listener that closes the window again is stopped by the
  // guard at the top.
  finished_ = true;
  if (input) {
    input->onValueChanged().RemoveAllListeners();
    input->onFirstSelected.RemoveListener(this, &NicknameWindow::OnFirstSelected);
    input->onEditEnded.RemoveListener(this, &NicknameWindow::OnEditEnded);
  }
  openedMarker = 1;
  // Read before the callback runs, so the callback and Confirmed get the same text; a cancel
  // reports an empty one.
  const std::string text = input && r != 0 ? input->text() : std::string();
  if (auto callback = std::move(args.callback)) {
    args.callback = nullptr;
    callback(NicknameResult{r == 0, text, args.userData});
  }
  if (r == 1) {
    Confirmed.Invoke(text);
  } else {
    Cancelled.Invoke();
  }
  WindowBase::CloseWithResult(result);
  Closed.Invoke(result);
}

void AccountChoiceWindow::OpenFromArgs(const std::any& args) {
  NicknameWindow::OpenFromArgs(args);
  // The body holds the two players' names from the server.
  if (bodyLabel) ServerText::Show(*bodyLabel, this->args.prompt);
  if (messageLabel) {
    // The hint is prepared here in the fail colour but stays hidden until Validate finds a
    // mismatch.
    messageLabel->SetAlias(kHintAlias);
    messageLabel->set_color(FailColour());
    messageLabel->gameObject()->SetActive(false);
  }
}

void AccountChoiceWindow::CheckAsTyped() {
  if (messageLabel) messageLabel->gameObject()->SetActive(false);
}

// An empty alias never matches, so nothing can be confirmed without a word. For a localized word
// "Keep", only "KEEP" in the field passes.
bool AccountChoiceWindow::Validate() {
  const std::string typed = input ? input->text() : std::string();
  // The field shows every letter in upper case, so the word is compared as the field would show it.
  const bool matches =
      !args.confirmWordAlias.empty() && typed == UpperCase(Localization::Get(args.confirmWordAlias));
  if (messageLabel) messageLabel->gameObject()->SetActive(!matches);
  return matches;
}

std::string NicknameWindow::DumpState() const {
  std::string out = WindowBase::DumpState();
  if (input) out += " field=\"" + input->text() + "\"";
  if (messageLabel && messageLabel->gameObject()->activeSelf()) out += " message=\"" + messageLabel->GetText() + "\"";
  return out;
}

}  // namespace riposte
