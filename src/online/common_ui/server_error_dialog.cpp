/*
 * Turns a failure code into one dialog and tracks it until the close. Showing pushes the code on
 * the stack, stores its action, picks the aliases and opens the box; the box's callback ends in
 * OnDialogClosed, which pops the newest code and runs its action. The stack and the action map
 * belong to the single instance, and the static methods all work on it.
 */
#include "online/common_ui/server_error_dialog.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "fight/fighter/cheat_switches.h"
#include "foundation/log.h"
#include "ui/text/localization.h"
#include "ui/windows/window_helpers.h"

namespace riposte {
namespace {

// Codes with a text of their own.
bool HasOwnText(int code) {
  if (code == 10000 || code == 10005 || code == 10006) return true;
  if (code >= 10101 && code <= 10113) return true;
  return code >= 10690 && code <= 10698;
}

}  // namespace

ServerErrorDialog& ServerErrorDialog::Instance() {
  static ServerErrorDialog dialog;
  return dialog;
}

void ServerErrorDialog::ResetForTests() { Instance() = ServerErrorDialog(); }

ServerErrorDialog::Texts ServerErrorDialog::TextsFor(int code) {
  // The default pair comes first and later lines override it, so their order counts. Code 202
  // keeps online.error_code.202, while 10698 gets online.error_text.10698 and the connection
  // title.
  Texts texts{kTitleAlias, kComposedPrefix + std::to_string(code)};
  if (code == kNotEnoughGems || code == kNoSender) texts.text = kNotEnoughGemsAlias;
  if (HasOwnText(code)) texts.text = kOwnTextPrefix + std::to_string(code);
  if (code == kConnectionLost) texts.title = kConnectionLostTitleAlias;
  if (code == kGenericError) texts.text = kTitleAlias;
  return texts;
}

bool ServerErrorDialog::IsOpen(int code) {
  const auto& shown = Instance().shown_;
  return std::find(shown.begin(), shown.end(), code) != shown.end();
}

bool ServerErrorDialog::ShowOnce(int code) { return ShowOnceWithCallback(code, nullptr); }

bool ServerErrorDialog::ShowOnceWithCallback(int code, CloseAction action) {
  if (code == 0 || IsOpen(code)) return false;
  return Instance().Show(code, std::move(action));
}

bool ServerErrorDialog::ShowOnce(int code, std::function<void()> onClose) {
  if (!onClose) return ShowOnce(code);
  return ShowOnceWithCallback(code, [onClose = std::move(onClose)](const WindowResult&) { onClose(); });
}

bool ServerErrorDialog::Show(int code, CloseAction action) {
  // Pushed before the box opens, so that a close from inside the open finds its code on the stack.
  shown_.push_back(code);
  // Recorded but never released while the console is on: the code stays quiet.
  if (CheatConsole::IsEnabled()) return false;
  if (action) {
    actions_[code] = std::move(action);
  } else {
    actions_.erase(code);
  }
  Texts texts = TextsFor(code);
  // A code the language has no text for still gets a readable one.
  if (Localization::DictionaryLoaded() && !Localization::Contains(texts.text)) texts.text = kOtherTextAlias;
  // The box may close from inside the open; a box that never opened keeps nothing.
  auto closed = std::make_shared<bool>(false);
  const bool offersRetry = code == kConnectionLost;
  const WindowRef window = WindowHelpers::ShowDialog41(
      texts.title, texts.text, std::string(offersRetry ? kTryAgainAlias : kConfirmAlias),
      offersRetry ? std::string(kConfirmAlias) : std::string(),
      [closed](const WindowResult& result) {
        // A second call for the same box would pop a code that belongs to another one.
        if (*closed) return;
        *closed = true;
        OnDialogClosed(result);
      },
      1, 0, false, false, {}, WindowHelpers::kAllAliases);
  // With no window but the flag set, the box has already closed and released its code, so it
  // counts as opened.
  if (!window && !*closed) {
    const auto it = std::find(shown_.rbegin(), shown_.rend(), code);
    // A reverse iterator's base lies one element further on, hence the step: with 7 and 9 on the
    // stack and code 9, this erases the 9.
    if (it != shown_.rend()) shown_.erase(std::next(it).base());
    actions_.erase(code);
    Log::Error("Server error dialog: the box for code " + std::to_string(code) + " did not open");
    return false;
  }
  ++opened_;
  return true;
}

void ServerErrorDialog::OnDialogClosed(const WindowResult& result) {
  ServerErrorDialog& self = Instance();
  if (self.shown_.empty()) {
    Log::Error("Server error dialog: closed with no code shown");
    return;
  }
  const int code = self.shown_.back();
  self.shown_.pop_back();
  const auto it = self.actions_.find(code);
  if (it == self.actions_.end()) return;
  CloseAction action = std::move(it->second);
  // The entry is gone before the action runs, so the action may show the same code again and store
  // a new one.
  self.actions_.erase(it);
  // A standard exception from the action is logged here and does not reach the window that is
  // closing.
  try {
    action(result);
  } catch (const std::exception& e) {
    Log::Exception(e);
  }
}

}  // namespace riposte
