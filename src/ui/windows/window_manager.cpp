#include "ui/windows/window_manager.h"

#include <algorithm>

#include "foundation/log.h"
#include "ui/widgets/toast_panel.h"
#include "ui/windows/run_journal.h"

namespace riposte {
namespace {

std::shared_ptr<WindowHost>& HostSlot() {
  static std::shared_ptr<WindowHost> host = std::make_shared<WindowHost>();
  return host;
}

std::unique_ptr<WindowManager>& InstanceSlot() {
  static std::unique_ptr<WindowManager> instance;
  return instance;
}

}  // namespace

WindowManager& WindowManager::Instance() {
  auto& slot = InstanceSlot();
  if (!slot) slot = std::make_unique<WindowManager>();
  return *slot;
}

void WindowManager::SetHost(std::shared_ptr<WindowHost> host) {
  HostSlot() = host ? std::move(host) : std::make_shared<WindowHost>();
}

WindowHost& WindowManager::Host() { return *HostSlot(); }

void WindowManager::ResetForTests() {
  InstanceSlot().reset();
  SetHost(nullptr);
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
    case 22: return "NicknameChangeWindow";
    case 23: return "RaidEntryWindow";
    case 26: return "LeagueWindow";
    case 27: return "SeasonWindow";
    case 28: return "SeasonFinishWindow";
    case 29: return "RaidWindow";
    case 30: return "TriggerWindow";
    case 31: return "RecordWindow";
    case 32: return "ClanWindow";
    case 33: return "ClanMembersWindow";
    case 34: return "ClanSearchWindow";
    case 35: return "ClanCreateWindow";
    case 36: return "ClanRequestsWindow";
    case 37:
    case 38: return "ClanInfoWindow";
    case 39: return "ExtraWindow";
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
  requested_id_ = id;
  const std::size_t before = open_.size();
  ShowWindow(args);
  if (open_.size() == before || !top_) return nullptr;
  WindowRef opened = top_;
  RunJournal::RecordObjectType(Host().TypeName(opened));
  return opened;
}

void WindowManager::ShowWindow(const std::any& args) {
  WindowRef window = GetWindow(requested_id_);
  if (!window) return;
  top_ = window;
  open_.push_back(window);
  entries_.push_back({window, true});
  RefreshBlocker();
  ToastPanel::DismissCurrent();
  Host().SetWindowLayerActive(true);
  Host().OpenWindow(window, args);
  top_changed_.Invoke(window);
  Host().ApplyVisibility(open_);
}

void WindowManager::SetWantsBlocker(bool wants, const WindowRef& window) {
  for (auto& entry : entries_) {
    if (entry.window == window) {
      entry.wantsBlocker = wants;
      RefreshBlocker();
      return;
    }
  }
  Log::Error("WindowManager: the window has no blocker entry");
}

void WindowManager::RefreshBlocker() {
  bool shown = !entries_.empty();
  for (const auto& entry : entries_) shown = shown && entry.wantsBlocker;
  blocker_shown_ = shown;
  Host().SetBlocker(shown);
}

void WindowManager::OnWindowClosed(const WindowRef& window) {
  // A destroyed window equals null, as do the entries of other destroyed windows: those go too.
  std::erase_if(open_, [&](const WindowRef& w) { return w == window; });
  std::erase_if(entries_, [&](const BlockerEntry& e) { return e.window == window; });
  if (open_.empty()) {
    top_ = nullptr;
    Host().SetWindowLayerActive(false);
  } else {
    top_ = open_.back();
  }
  RefreshBlocker();
  top_changed_.Invoke(top_);
  window_closed_.Invoke(window);
  Host().ApplyVisibility(open_);
}

void WindowManager::CloseFromTop(bool stopAtPinned) {
  // Each window open now is asked once, from the top: windows opened meanwhile, or a window
  // whose close does not take it off the list, cannot make this loop forever.
  const std::vector<WindowRef> snapshot = open_;
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    const WindowRef& window = *it;
    if (!window || std::find(open_.begin(), open_.end(), window) == open_.end()) continue;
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

void WindowManager::UpdateVisibility() { Host().ApplyVisibility(open_); }

std::string WindowManager::Describe() const {
  std::string out = "open=[";
  for (std::size_t i = 0; i < open_.size(); ++i) {
    if (i) out += ", ";
    out += open_[i] ? Host().TypeName(open_[i]) : std::string("(gone)");
  }
  out += "] top=";
  out += top_ ? Host().TypeName(top_) : std::string("none");
  out += blocker_shown_ ? " blocker=on" : " blocker=off";
  return out;
}

}  // namespace riposte
