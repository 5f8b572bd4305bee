/*
 * Opens windows for the rest of the program: a Show function packs its parameters into the
 * argument record of one window id and hands it to WindowManager::Open. The dialog and container
 * functions attach the callback to the result event of the window they get back, while the notice,
 * paged and list functions carry it in the record. The paged and list dialogs first refresh their
 * entries' countdowns and may answer the callback at once instead of opening. Toasts, triggers and
 * the configured address go through the shared Hooks object, and an address is opened only when
 * HostOf finds a host in the hooks' list.
 */
#include "ui/windows/window_helpers.h"

#include "core/system/debug_dialog.h"
#include "foundation/log.h"
#include "platform/engine/application.h"
#include "platform/engine/ascii.h"
#include "ui/text/localization.h"
#include "ui/ui_hosts.h"

namespace riposte {
namespace {

// Reads one byte of the packed flags, byte 0 being the lowest; any nonzero value counts as set.
// With 0x00000100 byte 1 is set and byte 0 is not. The mask after the shift drops the higher bytes
// and the sign bits of a negative value.
bool Flag(int packed, int byte) { return ((packed >> (8 * byte)) & 0xFF) != 0; }

void AddCallback(const WindowRef& window, const WindowHelpers::Callback& callback) {
  // A null window or an empty callback adds no handler. Otherwise the handler holds its own copy
  // of the callback, so the caller's may be gone by the time the window closes.
  if (!window || !callback) return;
  if (auto* base = dynamic_cast<WindowBase*>(window.get())) {
    base->AddHandler(WindowBase::kResultEvent, EventMap<WindowResult>::Callback(base, [callback](WindowResult r) {
                       callback(r);
                     }));
  }
}

}  // namespace

void WindowHelpers::Hooks::OpenUrl(const std::string& url) { engine::Application::OpenURL(url); }

// The current UiHosts must have its window helper hooks set before a call gets here, as the
// pointer is dereferenced without a check.
WindowHelpers::Hooks& WindowHelpers::CurrentHooks() { return *UiHosts::Current().windowHelpers; }

// The result is 1 for the first button plus 2 for the second. An empty caption counts as absent
// either way; nullIsPresent decides only about a missing one. "button_ok" with no second caption
// gives 1 when it is false and 3 when it is true.
int WindowHelpers::ButtonModeOf(const std::optional<std::string>& first, const std::optional<std::string>& second,
                                bool nullIsPresent) {
  const auto present = [nullIsPresent](const std::optional<std::string>& c) {
    return c ? !c->empty() : nullIsPresent;
  };
  const bool a = present(first);
  const bool b = present(second);
  return a && b ? 3 : a ? 1 : b ? 2 : 0;
}

WindowRef WindowHelpers::ShowDialog(int id, const std::string& title, const std::string& body,
                                    const std::optional<std::string>& firstCaption,
                                    const std::optional<std::string>& secondCaption, Callback callback, int firstStyle,
                                    int secondStyle, bool checkboxShown, bool checkboxChecked,
                                    const std::string& checkboxLabel, int aliasFlags) {
  // A missing caption enters the record as an empty string, so the button mode is worked out from
  // the optionals before that difference is lost.
  DialogArgs args(title, body, ButtonModeOf(firstCaption, secondCaption, false), firstCaption.value_or(""),
                  secondCaption.value_or(""), firstStyle, secondStyle, checkboxShown, checkboxChecked, checkboxLabel,
                  callback);
  // The two body flags never hold together: a low byte equal to kLiteralBody makes the body
  // literal, and only another nonzero value makes it an alias. Bytes 1, 2 and 3 belong to the
  // first caption, the second caption and the title, so 0x01010100 marks those three as aliases
  // and not the body.
  args.bodyIsLiteral = (aliasFlags & 0xFF) == kLiteralBody;
  args.bodyIsAlias = Flag(aliasFlags, 0) && !args.bodyIsLiteral;
  args.firstCaptionIsAlias = Flag(aliasFlags, 1);
  args.secondCaptionIsAlias = Flag(aliasFlags, 2);
  args.titleIsAlias = Flag(aliasFlags, 3);
  WindowRef window = WindowManager::Open(id, args);
  // The handler needs the window, so it is added after Open; the callback was given to the record
  // without a move because it is used again here. If Open returned null, nothing is attached and
  // the caller gets the null.
  AddCallback(window, callback);
  return window;
}

WindowRef WindowHelpers::ShowContainerDialog(std::vector<DisplayItem> rows, const std::string& title,
                                             const std::string& caption1, const std::string& caption2,
                                             Callback callback, int firstStyle, int secondStyle, bool tabsShown,
                                             bool tabFlag, const std::string& tabLabel,
                                             const std::string& tabModeWord, int aliasFlags) {
  ContainerDialogArgs args;
  args.rows = std::move(rows);
  args.title = title;
  args.caption1 = caption1;
  args.caption2 = caption2;
  // Both captions are plain strings here, so neither can be missing, and the last argument makes
  // no difference.
  args.buttonMode = ButtonModeOf(caption1, caption2, false);
  args.packedFlags = aliasFlags;
  args.titleIsAlias = Flag(aliasFlags, 3);
  args.caption1IsAlias = Flag(aliasFlags, 1);
  args.caption2IsAlias = Flag(aliasFlags, 2);
  args.firstStyle = firstStyle;
  args.secondStyle = secondStyle;
  args.tabLabel = tabLabel;
  // The flag is turned round into an index: true gives 0 and false gives 1.
  args.tabIndex = 1 - (tabFlag ? 1 : 0);
  // The tab mode keeps the record's default unless tabs are asked for and the word is one of the
  // two known ones. Mind the crossing: the first word gives 2 and the second gives 1. An unknown
  // word is logged and the dialog still opens.
  if (tabsShown) {
    if (tabModeWord == ContainerDialogArgs::kTabModeFirst) {
      args.tabMode = 2;
    } else if (tabModeWord == ContainerDialogArgs::kTabModeSecond) {
      args.tabMode = 1;
    } else {
      Log::ErrorFormat("container dialog: unknown tab mode '{0}'; opened without tabs", tabModeWord);
    }
  }
  WindowRef window = WindowManager::Open(15, std::move(args));
  AddCallback(window, callback);
  return window;
}

WindowRef WindowHelpers::ShowMessageBox(const std::string& title, const std::string& body,
                                        const std::optional<std::string>& firstCaption,
                                        const std::optional<std::string>& secondCaption, Callback callback,
                                        int firstStyle, int secondStyle, bool checkboxShown, bool checkboxChecked,
                                        const std::string& checkboxLabel, int aliasFlags) {
  return ShowDialog(13, title, body, firstCaption, secondCaption, std::move(callback), firstStyle, secondStyle,
                    checkboxShown, checkboxChecked, checkboxLabel, aliasFlags);
}

// The missing second caption adds no second button, and the null callback means that no handler is
// attached, so the caller learns of the close only by watching the returned window.
WindowRef WindowHelpers::ShowTextMessageBox(const std::string& title, const std::string& body) {
  return ShowMessageBox(title, body, std::string(kOkCaption), std::nullopt, nullptr, 1, 0, false, false, {},
                        kCaptionAliasOnly);
}

WindowRef WindowHelpers::ShowDialogWithValue(const std::string& title, const std::string& body,
                                             const std::optional<std::string>& firstCaption,
                                             const std::optional<std::string>& secondCaption, Callback callback,
                                             int firstStyle, int secondStyle, bool checkboxShown,
                                             bool checkboxChecked, const std::string& checkboxLabel, int aliasFlags,
                                             bool scrollGate) {
  WindowRef window = ShowDialog(14, title, body, firstCaption, secondCaption, std::move(callback), firstStyle,
                                secondStyle, checkboxShown, checkboxChecked, checkboxLabel, aliasFlags);
  // The gate is not in the dialog's record but set on the window after Open, so OpenFromArgs has
  // already run without it. The cast also covers a null window and one of another type.
  if (auto* value = dynamic_cast<ValueDialogWindow*>(window.get())) value->scrollGate = scrollGate;
  return window;
}

namespace {

// Null when there is no manager, no current window, or a current window that is not a WindowBase;
// the two handler functions below then return false.
WindowBase* TopWindowBase() {
  WindowManager* windows = WindowManager::Existing();
  const WindowRef top = windows ? windows->CurrentWindow() : WindowRef();
  return top ? dynamic_cast<WindowBase*>(top.get()) : nullptr;
}

}  // namespace

// The handler is tied to the window on top at the moment of the call and does not move to one
// opened later.
bool WindowHelpers::AddTopWindowResultHandler(const EventMap<WindowResult>::Callback& callback) {
  WindowBase* window = TopWindowBase();
  if (!window) return false;
  window->AddHandler(WindowBase::kResultEvent, callback);
  return true;
}

// This looks at the window on top now, which need not be the one the handler was added to. True
// means that a window was found, not that the handler was on it.
bool WindowHelpers::RemoveTopWindowResultHandler(const EventMap<WindowResult>::Callback& callback) {
  WindowBase* window = TopWindowBase();
  if (!window) return false;
  window->RemoveHandler(WindowBase::kResultEvent, callback);
  return true;
}

WindowRef WindowHelpers::ShowDialog41(const std::string& title, const std::string& body,
                                      const std::optional<std::string>& firstCaption,
                                      const std::optional<std::string>& secondCaption, Callback callback,
                                      int firstStyle, int secondStyle, bool checkboxShown, bool checkboxChecked,
                                      const std::string& checkboxLabel, int aliasFlags) {
  // Unlike in ShowDialog, a missing caption counts as present here: with both missing the mode is
  // 3 and both texts are empty. An empty string still drops its button.
  Dialog41Args args(title, body, ButtonModeOf(firstCaption, secondCaption, true), firstCaption.value_or(""),
                    secondCaption.value_or(""), firstStyle, secondStyle, checkboxShown, checkboxChecked,
                    checkboxLabel, callback);
  // Any nonzero low byte makes the body an alias here, with no special case for kLiteralBody, and
  // byte 3, the title's in ShowDialog, is not read.
  args.bodyIsAlias = Flag(aliasFlags, 0);
  args.firstCaptionIsAlias = Flag(aliasFlags, 1);
  args.secondCaptionIsAlias = Flag(aliasFlags, 2);
  WindowRef window = WindowManager::Open(41, args);
  AddCallback(window, callback);
  return window;
}

WindowRef WindowHelpers::ShowLocalizedMessage(const std::string& argument, Callback callback) {
  if (CurrentHooks().IsToastShowing(1)) CurrentHooks().DismissToast();
  // The body is translated here because it needs the argument filled in, so the flags leave byte 0
  // clear to keep it from being taken for an alias; the captions and the title stay aliases
  // through bytes 1 to 3.
  return ShowMessageBox(kMessageTitle, Localization::Get(kLocalizedMessageAlias, {argument}),
                        std::string(WindowBase::kConfirmCaption), std::nullopt, std::move(callback), 1, 0, false, false, {},
                        0x01010100);
}

WindowRef WindowHelpers::ShowStatusMessage(bool dismissToast) {
  // The toast goes first, so it is dismissed even when the scan below finds the message already
  // open and returns null.
  if (dismissToast && CurrentHooks().IsToastShowing(1)) CurrentHooks().DismissToast();
  const std::string translated = Localization::Get(kStatusAlias);
  for (const WindowRef& open : WindowManager::Instance().OpenWindows()) {
    auto* dialog = dynamic_cast<DialogWindow*>(open.get());
    if (dialog == nullptr || dialog->get_IsClosed() || dialog->title != kMessageTitle) continue;
    // An open dialog may hold the body as the alias or as its translation, so both are compared;
    // checking one form alone could let a second copy open. Closed dialogs and those with another
    // title were skipped above.
    if (dialog->bodyText == kStatusAlias || dialog->bodyText == translated) return nullptr;
  }
  return ShowMessageBox(kMessageTitle, kStatusAlias, std::string(WindowBase::kConfirmCaption), std::nullopt, nullptr);
}

WindowRef WindowHelpers::ShowNotice() {
  NoticeArgs args;
  args.title = kNoticeTitle;
  args.body = kNoticeBody;
  return WindowManager::Open(2, args);
}

WindowRef WindowHelpers::ShowFightNotice(std::function<void(const WindowResult&)> onConfirm, int elementTag) {
  NoticeArgs args;
  args.title = kFightNoticeTitle;
  args.body = kFightNoticeBody;
  args.flag = false;
  // The callback travels in the record as its close handler; nothing is added to the result event
  // here.
  args.onClose = std::move(onConfirm);
  args.value = elementTag;
  return WindowManager::Open(2, args);
}

// It shares its body text with ShowNotice; only the title differs.
WindowRef WindowHelpers::ShowMenuNotice() {
  NoticeArgs args;
  args.title = kMenuNoticeTitle;
  args.body = kNoticeBody;
  return WindowManager::Open(2, args);
}

// The callback goes into the record only, without the AddCallback step of the dialog functions.
// The same holds for the functions for windows 5 and 6.
WindowRef WindowHelpers::ShowWindow3(int variant, int priceKind, std::int64_t amount,
                                     std::function<void(const WindowResult&)> callback,
                                     std::int64_t durationSeconds) {
  PurchaseConfirmArgs args;
  args.callback = std::move(callback);
  args.priceKind = priceKind;
  args.variant = variant;
  args.amount = amount;
  args.durationSeconds = durationSeconds;
  return WindowManager::Open(3, std::move(args));
}

WindowRef WindowHelpers::ShowWindow5(ItemEffectsRecord effects, int kind,
                                     std::function<void(const WindowResult&)> callback) {
  ItemEffectsArgs args;
  args.effects = std::move(effects);
  args.kind = kind;
  args.callback = std::move(callback);
  return WindowManager::Open(5, std::move(args));
}

WindowRef WindowHelpers::ShowWindow6(int kind, std::function<void(const WindowResult&)> callback, std::any data) {
  KindMessageArgs args;
  args.callback = std::move(callback);
  args.kind = kind;
  // The data is passed on unread, so the caller and the window must agree on the type it holds.
  args.data = std::move(data);
  return WindowManager::Open(6, std::move(args));
}

namespace {

// Refreshes every entry's countdown; true when each still has time (or is not timed).
bool RefreshTimers(std::vector<DisplayItem>& entries) {
  bool allAlive = true;
  // Resolve stands on the left so that it runs for every entry. With the operands swapped, the
  // first entry out of time would short-circuit the rest and leave their countdowns stale.
  for (DisplayItem& entry : entries) allAlive = entry.Resolve() && allAlive;
  return allAlive;
}

// Only the first entry counts: a count of 0 is run out when the entry is resolved, and not when it
// is unresolved. An empty list has not run out.
bool FirstHasRunOut(const std::vector<DisplayItem>& entries) {
  return !entries.empty() && entries.front().resolved && entries.front().count <= 0;
}

// The list must not be empty, since front() is read; both callers make sure of it. The number in
// the result is the first entry's kind, not one of the button numbers.
void Decline(const WindowHelpers::Callback& callback, const std::vector<DisplayItem>& entries) {
  if (callback) callback(WindowResult(entries.front().kind));
}

}  // namespace

WindowRef WindowHelpers::ShowPagedDialog(const std::string& pictureSpec, const std::string& title,
                                         std::vector<DisplayItem> entries, Callback callback,
                                         const std::string& caption2, bool twoButtons, const std::string& caption1,
                                         int firstStyle, int secondStyle, bool pictureShown, bool listMode) {
  RefreshTimers(entries);
  // The answer of RefreshTimers is ignored on purpose of this rule: only the first entry can stop
  // the dialog, and a later one that has run out is still passed on. When it is stopped, the
  // callback has already run by the time null is returned.
  if (FirstHasRunOut(entries)) {
    Decline(callback, entries);
    return nullptr;
  }
  PagedDialogArgs args;
  args.pictureSpec = pictureSpec;
  args.title = title;
  // The entries and the callback are moved only now, because Decline above still needs both.
  args.entries = std::move(entries);
  args.callback = std::move(callback);
  args.caption1 = caption1;
  args.caption2 = caption2;
  args.firstStyle = firstStyle;
  args.secondStyle = secondStyle;
  args.panelWidth = 840.0f;
  args.twoButtons = twoButtons;
  args.pictureShown = pictureShown;
  args.listMode = listMode;
  return WindowManager::Open(7, std::move(args));
}

WindowRef WindowHelpers::ShowPresetDialog(int type, Callback callback, int twoButtons) {
  // Type 0 returns null without running the callback, unlike an entry that has run out.
  if (type == 0) return nullptr;
  std::vector<DisplayItem> entries;
  // Types 17 and 18 get one reward entry. Any other type goes on with an empty list, which
  // FirstHasRunOut never turns away, so its dialog is opened.
  if (type == 17 || type == 18) entries.emplace_back(type == 17 ? kRewardItem17 : kRewardItem18, WindowBase::kConfirmCaption);
  return ShowPagedDialog(kPresetPicture, kRewardTitle, std::move(entries), std::move(callback),
                         WindowBase::kCancelCaption, twoButtons != 0, "", type == 17 ? 2 : 1, 0, true, false);
}

// The packed number holds leftStyle in its low 32 bits, then one byte each for showTier, listMode,
// showToggle and toggleOn, where nonzero means true. 0x0001000100000002 gives left style 2 with
// the tier and the toggle shown, list mode off and the toggle off. The middle style has no place
// in it and keeps its default.
ChoiceDialogArgs::ChoiceDialogArgs(std::string pictureSpec, std::string title, std::vector<DisplayItem> entries,
                                   std::function<void(const WindowResult&)> callback, std::string rightCaption,
                                   std::string leftCaption, std::string middleCaption, float tierThreshold,
                                   int rightStyle, uint64_t packed, std::string toggleLabel)
    : pictureSpec(std::move(pictureSpec)),
      title(std::move(title)),
      entries(std::move(entries)),
      tierThreshold(tierThreshold),
      rightCaption(std::move(rightCaption)),
      leftCaption(std::move(leftCaption)),
      middleCaption(std::move(middleCaption)),
      rightStyle(rightStyle),
      leftStyle(static_cast<int>(static_cast<uint32_t>(packed & 0xFFFFFFFFu))),
      showTier(((packed >> 32) & 0xFFu) != 0),
      listMode(((packed >> 40) & 0xFFu) != 0),
      showToggle(((packed >> 48) & 0xFFu) != 0),
      toggleOn(((packed >> 56) & 0xFFu) != 0),
      toggleLabel(std::move(toggleLabel)),
      callback(std::move(callback)) {}

WindowRef WindowHelpers::ShowListWindow8(const std::string& pictureSpec, const std::string& title,
                                         std::vector<DisplayItem> entries, Callback callback,
                                         const std::string& rightCaption, const std::string& leftCaption,
                                         const std::string& middleCaption, int rightStyle, float tierThreshold,
                                         int leftStyle, int middleStyle, bool showTier, bool listMode,
                                         bool showToggle, bool toggleOn, const std::string& toggleLabel) {
  const bool allAlive = RefreshTimers(entries);
  // In list mode a single entry out of time is enough to refuse the window; otherwise the timers
  // of the later entries do not matter.
  const bool expired = listMode && !allAlive;
  if (!entries.empty()) {
    const DisplayItem& first = entries.front();
    // A resolved first entry also needs a count above 0, while an unresolved one is judged by the
    // timers alone. If the first has 5 left and the second has run out, list mode declines with
    // the first one's kind, and without list mode the window opens. An empty list skips this check
    // and opens.
    const bool opens = first.resolved ? !expired && first.count > 0 : !expired;
    if (!opens) {
      Decline(callback, entries);
      return nullptr;
    }
  }
  ChoiceDialogArgs args;
  args.pictureSpec = pictureSpec;
  args.title = title;
  args.entries = std::move(entries);
  args.tierThreshold = tierThreshold;
  args.rightCaption = rightCaption;
  args.leftCaption = leftCaption;
  args.middleCaption = middleCaption;
  args.rightStyle = rightStyle;
  args.leftStyle = leftStyle;
  args.middleStyle = middleStyle;
  args.showTier = showTier;
  args.listMode = listMode;
  args.showToggle = showToggle;
  args.toggleOn = toggleOn;
  args.toggleLabel = toggleLabel;
  args.callback = std::move(callback);
  return WindowManager::Open(8, std::move(args));
}

WindowRef WindowHelpers::ShowSessionWindow() {
  WindowRef window = WindowManager::Open(30);
  // The trigger fires only when the window was really opened.
  if (window) CurrentHooks().FireTrigger(42);
  return window;
}

bool WindowHelpers::OpenConfiguredUrl() { return OpenConfiguredUrl(CurrentHooks().ConfiguredUrl()); }

std::string WindowHelpers::ConfiguredUrl() { return CurrentHooks().ConfiguredUrl(); }

// The scheme must match exactly, in lower case, or the result is empty. The host ends at the first
// slash, colon, question mark or hash, or at the end of the text: Host:443/a after the scheme
// gives host, without the port.
std::string WindowHelpers::HostOf(const std::string& url) {
  constexpr std::string_view kScheme = "https://";
  if (!url.starts_with(kScheme)) return {};
  const std::size_t start = kScheme.size();
  const std::size_t end = url.find_first_of("/:?#", start);
  std::string host = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
  if (host.find('@') != std::string::npos) return {};
  return engine::ToLowerAscii(host);
}

bool WindowHelpers::OpenConfiguredUrl(const std::string& url) {
  Hooks& hooks = CurrentHooks();
  const std::string host = HostOf(url);
  bool allowed = false;
  if (!host.empty()) {
    // The match is exact and HostOf returns lower case, so a listed host with capitals never
    // matches, and a subdomain does not match its parent. An empty list lets no address through.
    for (const std::string& h : hooks.AllowedHosts()) allowed = allowed || h == host;
  }
  if (!allowed) {
    Log::ErrorFormat("The configured address '{0}' is not an https address of a configured host; not opened", url);
    return false;
  }
  hooks.OpenUrl(url);
  return true;
}

// With no second caption and no callback this is a plain box with one button whose result is not
// reported; the last argument leaves the scroll gate off.
void WindowHelpers::OpenDebugDialog(const std::string& title, const std::string& text) {
  // Only the caption is an alias (byte 1 of the packed flags).
  ShowDialogWithValue(title, text, std::string(WindowBase::kConfirmCaption), std::nullopt, nullptr, 1, 0, false,
                      false, {}, 0x00000100, false);
}

}  // namespace riposte
