/*
 * Keeps the stack of open windows, bottom first, next to a list of which of them want the blocker,
 * and leaves creating, opening, closing and covering to the installed host. Open runs through
 * OpenWindow and ShowWindow, which register the window, have the host open it and announce the new
 * top. Removal goes through OnWindowClosed, or through DropDestroyed for windows that died
 * unreported, and AfterLeaving then brings layer, blocker, listeners and covering up to date. A
 * destroyed window's reference compares equal to null, so the lists can hold dead entries between
 * calls.
 */
#include "ui/windows/window_manager.h"

#include <algorithm>

#include "foundation/log.h"
#include "ui/ui_hosts.h"
#include "ui/widgets/toast_panel.h"
#include "ui/internal/windows/run_journal.h"

namespace riposte {
namespace {

// The slot is made once and stays, while the manager inside it may be absent; that lets Existing()
// answer null and ResetForTests() empty it.
std::unique_ptr<WindowManager>& WindowManagerInstanceSlot() {
  // Never torn down at exit: windows destroyed after it still ask for it.
  static auto* instance = new std::unique_ptr<WindowManager>();
  return *instance;
}

}  // namespace

WindowManager& WindowManager::Instance() {
  auto& slot = WindowManagerInstanceSlot();
  if (!slot) slot = std::make_unique<WindowManager>();
  return *slot;
}

// Unlike Instance(), never creates a manager: null before the first use and after a reset.
WindowManager* WindowManager::Existing() {
  return WindowManagerInstanceSlot().get();
}

// A host must be installed first: the pointer is dereferenced untested, and ResetForTests() leaves
// it null.
WindowHost& WindowManager::Host() {
  return *UiHosts::Current().windows;
}

void WindowManager::ResetForTests() {
  WindowManagerInstanceSlot().reset();
  UiHosts::Modify([](UiHosts& hosts) { hosts.windows = nullptr; });
}

WindowRef WindowManager::Open(int id, const std::any& args) { return Instance().OpenWindow(id, args); }

std::string WindowManager::WindowTypeFor(int id) {
  switch (id) {
    case 2: return "NoticeWindow";
    case 3: return "PurchaseConfirmWindow";
    case 5: return "ItemEffectsWindow";
    case 6: return "KindMessageWindow";
    case 7: return "PagedDialogWindow";
    case 8: return "ChoiceDialogWindow";
    case 9: return "SettingsWindow";
    case 10: return "SettingsPageWindow";
    case 11: return "ProgressBackupWindow";
    case 13: return "DialogWindow";
    case 14: return "ValueDialogWindow";
    case 15: return "ContainerDialogWindow";
    case 16: return "NewsWindow";
    case 17: return "NicknameWindow";
    case 18: return "ShopOfferWindow";
    case 19: return "PrizeRollWindow";
    case 20: return "ItemInfoWindow";
    case 21: return "OffersWindow";
    case 22: return "AccountChoiceWindow";
    case 23: return "RaidMatcherWindow";
    case 26: return "LeagueWindow";
    case 27: return "SeasonLeaderboardWindow";
    case 28: return "SeasonFinishWindow";
    case 29: return "RaidWindow";
    case 30: return "DailyQuestWindow";
    case 31: return "LootRewardWindow";
    case 32: return "CreateClanWindow";
    case 33: return "ClanProfileWindow";
    case 34: return "ClanRaidRoomWindow";
    case 35: return "NewClanRaidWindow";
    case 36: return "ClanSearchWindow";
    // Both ids give the same type, so the type name cannot tell them apart; the record has to
    // (ClanWindowArgs::ownClan).
    case 37:
    case 38: return "ClanWindow";
    case 39: return "NoClanWindow";
    case 40: return "ShopItemDialog";
    case 41: return "OnlineDialogWindow";
    default: return {};
  }
}

WindowRef WindowManager::GetWindow(int id) {
  const std::string type = WindowTypeFor(id);
  if (type.empty()) {
    Log::Error("WindowManager: no window for id " + std::to_string(id));
    return nullptr;
  }
  return Host().CreateWindow(type);
}

WindowRef WindowManager::OpenWindow(int id, const std::any& args) {
  // ShowWindow takes no id and reads this member, so it has to be set first.
  requested_id_ = id;
  // The window shown, unless it closed again while it opened.
  WindowRef opened = ShowWindow(args);
  if (!opened || std::find(open_.begin(), open_.end(), opened) == open_.end()) return nullptr;
  RunJournal::RecordObjectType(Host().TypeName(opened));
  return opened;
}

WindowRef WindowManager::ShowWindow(const std::any& args) {
  WindowRef window = GetWindow(requested_id_);
  if (!window) return nullptr;
  // Dead entries go unannounced: the new window's top event follows.
  DropDestroyed();
  // Registered before the host opens it, so that a window which closes itself or calls
  // SetWantsBlocker while opening is already found in both lists.
  open_.push_back(window);
  entries_.push_back({window, true});
  RefreshBlocker();
  ToastPanel::DismissCurrent();
  Host().SetWindowLayerActive(true);
  Host().OpenWindow(window, args);
  top_changed_.Invoke(window);
  Host().ApplyVisibility(open_);
  return window;
}

void WindowManager::SetWantsBlocker(bool wants, const WindowRef& window) {
  // Dead entries must go before the search: they equal null, so a null argument would match one of
  // them.
  Settle();
  for (auto& entry : entries_) {
    if (entry.window == window) {
      entry.wantsBlocker = wants;
      RefreshBlocker();
      return;
    }
  }
  Log::Error("WindowManager: the window has no blocker entry");
}

// The blocker shows only while at least one window lives and every live one wants it: wishes of
// true, true, false hide it, and so does an empty list.
void WindowManager::RefreshBlocker() {
  bool shown = false;
  bool all = true;
  for (const auto& entry : entries_) {
    if (!entry.window) continue;
    shown = true;
    all = all && entry.wantsBlocker;
  }
  shown = shown && all;
  blocker_shown_ = shown;
  Host().SetBlocker(shown);
}

WindowRef WindowManager::TopWindow() const {
  for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
    if (*it) return *it;
  }
  return nullptr;
}

std::vector<WindowRef> WindowManager::OpenWindows() const {
  std::vector<WindowRef> live;
  for (const WindowRef& window : open_) {
    if (window) live.push_back(window);
  }
  return live;
}

std::vector<WindowManager::BlockerEntry> WindowManager::BlockerEntries() const {
  std::vector<BlockerEntry> live;
  for (const BlockerEntry& entry : entries_) {
    if (entry.window) live.push_back(entry);
  }
  return live;
}

bool WindowManager::DropDestroyed() {
  // A destroyed window's reference equals null.
  const std::size_t windows = std::erase_if(open_, [](const WindowRef& w) { return !w; });
  const std::size_t entries = std::erase_if(entries_, [](const BlockerEntry& e) { return !e.window; });
  return windows + entries > 0;
}

// Which windows died can no longer be told, so their leaving is announced once, with null.
void WindowManager::Settle() {
  if (DropDestroyed()) AfterLeaving(nullptr);
}

void WindowManager::OnWindowClosed(const WindowRef& window) {
  bool left = DropDestroyed();
  if (window) {
    // The erase stands left of the || so that it runs even when dead entries were already dropped.
    // A repeated report for the same window removes nothing and announces nothing.
    left = std::erase_if(open_, [&](const WindowRef& w) { return w == window; }) > 0 || left;
    left = std::erase_if(entries_, [&](const BlockerEntry& e) { return e.window == window; }) > 0 || left;
  }
  if (left) AfterLeaving(window);
}

void WindowManager::AfterLeaving(const WindowRef& window) {
  const WindowRef top = TopWindow();
  // Comes before the events: a listener that opens a window switches the layer on again, and a
  // later switch-off would undo that.
  if (!top) Host().SetWindowLayerActive(false);
  RefreshBlocker();
  top_changed_.Invoke(top);
  window_closed_.Invoke(window);
  // Runs last, on the list as the listeners left it.
  Host().ApplyVisibility(open_);
}

void WindowManager::CloseFromTop(bool stopAtPinned) {
  Settle();
  // Each window open now is asked once, from the top: windows opened meanwhile, or a window
  // whose close does not take it off the list, cannot make this loop forever.
  const std::vector<WindowRef> snapshot = open_;
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    const WindowRef& window = *it;
    if (!window || std::find(open_.begin(), open_.end(), window) == open_.end()) continue;
    // Ends the whole sweep, so windows below a pinned one stay too: with A, pinned B and C from
    // the bottom up, CloseUntilPinned closes only C, while CloseAll asks C, B and A.
    if (stopAtPinned && Host().StaysOpen(window)) return;
    Host().CloseWindow(window, 0);
    if (window && std::find(open_.begin(), open_.end(), window) != open_.end()) {
      Log::Error("WindowManager: window " + Host().TypeName(window) + " stays open after its close");
      return;
    }
  }
}

void WindowManager::CloseUntilPinned() { CloseFromTop(true); }

void WindowManager::CloseAll() { CloseFromTop(false); }

// Also notices windows destroyed without a close report, and announces them before covering is
// worked out.
void WindowManager::UpdateVisibility() {
  if (DropDestroyed()) {
    AfterLeaving(nullptr);  // the cover pass is part of it
  } else {
    Host().ApplyVisibility(open_);
  }
}

// Lists live windows bottom first, for example "open=[SettingsWindow, DialogWindow]
// top=DialogWindow blocker=on". The blocker part is the state last sent to the host, not worked
// out anew.
std::string WindowManager::Describe() const {
  std::string out = "open=[";
  const std::vector<WindowRef> open = OpenWindows();
  for (std::size_t i = 0; i < open.size(); ++i) {
    if (i) out += ", ";
    out += Host().TypeName(open[i]);
  }
  out += "] top=";
  const WindowRef top = TopWindow();
  out += top ? Host().TypeName(top) : std::string("none");
  out += blocker_shown_ ? " blocker=on" : " blocker=off";
  return out;
}

}  // namespace riposte
