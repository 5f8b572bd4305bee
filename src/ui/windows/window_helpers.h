#pragma once
// The openers of the numbered windows: one per kind of window, each building the argument record
// its window reads and opening it through the window manager. An opener returns the opened window,
// or null when it declined or the id has no window. Alias flags come packed in one int: byte 0
// body, byte 1 first caption, byte 2 second caption, byte 3 title (0x01010101: all four aliases).
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/windows/dialog_window.h"
#include "ui/windows/display_item.h"
#include "ui/windows/window_manager.h"

namespace riposte {

// Window 2's record.
struct NoticeArgs {
  std::string title;
  std::string body;
  bool flag = true;
  std::function<void(const WindowResult&)> onClose;
  int value = -1;
};

// Window 7's record.
struct RewardListArgs {
  std::string title;
  std::string text;
  std::vector<DisplayItem> items;
  std::function<void(const WindowResult&)> callback;
  std::string secondCaption;
  std::string caption;
  int value = 0;
  float width = 840.0f;
  int buttonKind = 1;
  int packedA = 0;
  int packedB = 0;
};

class WindowHelpers {
 public:
  using Callback = std::function<void(const WindowResult&)>;
  static constexpr int kAllAliases = 0x01010101;
  static constexpr const char* kMessageTitle = "message_title";
  static constexpr const char* kNoticeTitle = "notice_title";
  static constexpr const char* kNoticeBody = "notice_body";
  static constexpr const char* kStatusAlias = "status_saving";
  static constexpr const char* kLocalizedMessageAlias = "message_text";
  static constexpr const char* kRewardTitle = "reward_title";
  static constexpr const char* kRewardText = "reward_text";
  static constexpr const char* kRewardItem17 = "reward_not_enough";
  static constexpr const char* kRewardItem18 = "reward_granted";

  // What the openers ask of the layers above (the game's trigger, the toast, the browser and the
  // configured address); inert by default: no trigger, no toast, no address.
  class Hooks {
   public:
    virtual ~Hooks() = default;
    virtual bool FireTrigger(int kind) {
      (void)kind;
      return false;
    }
    virtual bool IsToastShowing(int kind) {
      (void)kind;
      return false;
    }
    virtual void DismissToast() {}
    virtual std::string ConfiguredUrl() { return {}; }
    virtual std::vector<std::string> AllowedHosts() { return {}; }
    virtual void OpenUrl(const std::string& url);
  };
  static void InstallHooks(std::shared_ptr<Hooks> hooks);

  // Button mode by the captions: 3 both, 1 first only, 2 second only, 0 none (null or empty).
  static int ButtonModeOf(const std::optional<std::string>& first, const std::optional<std::string>& second,
                          bool nullIsPresent);
  static WindowRef ShowDialog(int id, const std::string& title, const std::string& body,
                              const std::optional<std::string>& firstCaption,
                              const std::optional<std::string>& secondCaption, Callback callback,
                              int firstStyle = 1, int secondStyle = 0, bool checkboxShown = false,
                              bool checkboxChecked = false, const std::string& checkboxLabel = {},
                              int aliasFlags = kAllAliases);
  static WindowRef ShowMessageBox(const std::string& title, const std::string& body,
                                  const std::optional<std::string>& firstCaption,
                                  const std::optional<std::string>& secondCaption, Callback callback,
                                  int firstStyle = 1, int secondStyle = 0, bool checkboxShown = false,
                                  bool checkboxChecked = false, const std::string& checkboxLabel = {},
                                  int aliasFlags = kAllAliases);
  // Window 14, then the scroll gate written into the opened window.
  static WindowRef ShowDialogWithValue(const std::string& title, const std::string& body,
                                       const std::optional<std::string>& firstCaption,
                                       const std::optional<std::string>& secondCaption, Callback callback,
                                       int firstStyle, int secondStyle, bool checkboxShown, bool checkboxChecked,
                                       const std::string& checkboxLabel, int aliasFlags, bool scrollGate);
  // A null caption counts as present; the title stays an alias.
  static WindowRef ShowDialog41(const std::string& title, const std::string& body,
                                const std::optional<std::string>& firstCaption,
                                const std::optional<std::string>& secondCaption, Callback callback,
                                int firstStyle = 1, int secondStyle = 0, bool checkboxShown = false,
                                bool checkboxChecked = false, const std::string& checkboxLabel = {},
                                int aliasFlags = kAllAliases);
  static WindowRef ShowLocalizedMessage(const std::string& argument);
  // Never two at once: an open box with the status body is left as it is.
  static WindowRef ShowStatusMessage(bool dismissToast);
  static WindowRef ShowNotice();
  // Resolves the items; declines (callback with the first item's kind) when the first item is
  // resolved with nothing left.
  static WindowRef ShowRewardListRaw(const std::string& title, const std::string& text, std::vector<DisplayItem> items,
                                     Callback callback, const std::string& caption, int value,
                                     const std::string& secondCaption, int buttonKind, int packedA, int packedB);
  static WindowRef ShowRewardList(int type, Callback callback, int value);
  // Window 30, then trigger 42 when it opened.
  static WindowRef ShowSessionWindow();
  // Opens the configured address only when it is https on a configured host; false (logged)
  // otherwise.
  static bool OpenConfiguredUrl();
  // The windows without a record of their own.
  static WindowRef ShowSettings() { return WindowManager::Open(9); }
  static WindowRef ShowWindow10() { return WindowManager::Open(10); }
  static WindowRef ShowWindow11() { return WindowManager::Open(11); }
  static WindowRef ShowWindow21() { return WindowManager::Open(21); }
  static WindowRef ShowWindow39() { return WindowManager::Open(39); }
};

}  // namespace riposte
