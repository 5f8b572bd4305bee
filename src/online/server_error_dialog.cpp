/*
 * Shows a message box for a server error code and refuses a second one while a box for that code
 * is open. ShowOnce records the code in a process-wide set and opens the box; the box's result
 * callback takes the code out and then runs the caller's onClose. Boxes for different codes may be
 * open together.
 */
#include "online/server_error_dialog.h"

#include <memory>
#include <string>
#include <utility>

#include "online/online_texts.h"
#include "ui/text/localization.h"
#include "ui/windows/window_helpers.h"

namespace riposte {
namespace {

struct Texts {
  const char* title;
  const char* body;
};

Texts TextsOf(int code) {
  switch (code) {
    case ServerErrorDialog::kProtocolVersion:
      return {online_texts::kVersionTitle, online_texts::kVersionText};
    case ServerErrorDialog::kBadNickname:
      return {online_texts::kBadNicknameTitle, online_texts::kBadNicknameText};
    case ServerErrorDialog::kConnectionLost:
      return {online_texts::kConnectionLostTitle, online_texts::kConnectionLostText};
    default:
      return {online_texts::kServerErrorTitle, online_texts::kServerErrorText};
  }
}

}  // namespace

std::set<int>& ServerErrorDialog::Open() {
  static std::set<int> open;
  return open;
}

bool ServerErrorDialog::IsOpen(int code) { return Open().count(code) > 0; }

void ServerErrorDialog::ResetForTests() { Open().clear(); }

bool ServerErrorDialog::ShowOnce(int code, std::function<void()> onClose) {
  if (IsOpen(code)) return false;
  const Texts texts = TextsOf(code);
  // Has to come before the open: a callback run inside ShowMessageBox erases the code, and a later
  // insert would leave it marked open with no box.
  Open().insert(code);
  // The box may close from inside the open (a refused window): the set is right either way.
  auto closed = std::make_shared<bool>(false);
  auto onResult = [code, closed, onClose = std::move(onClose)](const WindowResult&) {
    if (*closed) return;
    *closed = true;
    // Freed before onClose runs, so the caller may show the same code again from there.
    Open().erase(code);
    if (onClose) onClose();
  };
  WindowRef window = WindowHelpers::ShowMessageBox(
      Localization::Get(texts.title), Localization::Get(texts.body, {std::to_string(code)}),
      Localization::Get(online_texts::kClose), std::nullopt, std::move(onResult), 1, 0, false, false, {}, 0);
  // No window and no result: the code is freed here and onClose is not run. A box that already
  // closed inside the call still counts as shown.
  if (!window && !*closed) {
    Open().erase(code);
    return false;
  }
  return true;
}

}  // namespace riposte
