#pragma once
// One error dialog per failure code: the server's request codes and the game's own (10690 to
// 10699). A code whose dialog is open is not shown again, so a burst of one failure gives one
// dialog. The open codes form a stack: a close releases the most recently opened one and runs
// the action stored for it. Titles, texts and the caption are aliases the dialog looks up. While
// the developer console is on, codes are recorded but no dialog opens. Main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ui/windows/window_base.h"

namespace riposte {

class ServerErrorDialog {
 public:
  static constexpr int kGenericError = 1;
  static constexpr int kProtocolVersion = 202;
  static constexpr int kNotEnoughGems = 10004;
  static constexpr int kBadNickname = 10005;
  static constexpr int kConnectionLost = 10698;
  static constexpr int kNoSender = 10699;

  static constexpr const char* kTitleAlias = "online.server_error_title";
  static constexpr const char* kConnectionLostTitleAlias = "online.connection_lost_title";
  static constexpr const char* kConfirmAlias = "online.close";
  // The connection box's first button, before its close: one more attempt.
  static constexpr const char* kTryAgainAlias = "online.try_again";
  static constexpr const char* kNotEnoughGemsAlias = "notEnoughGems";
  // Codes without a text of their own: this prefix and the code in decimal.
  static constexpr const char* kComposedPrefix = "online.error_code.";
  static constexpr const char* kOwnTextPrefix = "online.error_text.";
  // The text of a code the language has no text for.
  static constexpr const char* kOtherTextAlias = "online.error_code.other";

  using CloseAction = std::function<void(const WindowResult&)>;

  struct Texts {
    std::string title;
    std::string text;
  };
  // The title and text aliases of a code.
  static Texts TextsFor(int code);

  // The one dialog object.
  static ServerErrorDialog& Instance();

  // Shows the code's dialog unless the code is 0 or shown already; true when it was shown.
  static bool ShowOnce(int code);
  // As ShowOnce; the action is stored (replacing one of the same code) only when the dialog is
  // shown, and runs with the result when that code is released.
  static bool ShowOnceWithCallback(int code, CloseAction action);
  // The older form: the action takes no result.
  static bool ShowOnce(int code, std::function<void()> onClose);
  static bool IsOpen(int code);
  // A close of the dialog window; without a shown code it is logged and changes nothing.
  static void OnDialogClosed(const WindowResult& result);

  const std::vector<int>& ShownCodes() const { return shown_; }
  bool HasAction(int code) const { return actions_.count(code) > 0; }
  // Dialog windows opened so far.
  int OpenedCount() const { return opened_; }
  static void ResetForTests();

 private:
  bool Show(int code, CloseAction action);

  std::vector<int> shown_;
  std::map<int, CloseAction> actions_;
  int opened_ = 0;
};

}  // namespace riposte
