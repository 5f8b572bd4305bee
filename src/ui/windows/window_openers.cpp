// The openers of the windows owned by the features above the interface: news, nickname, item
// info, shop item, clan, league and season windows.
#include <algorithm>

#include "foundation/log.h"
#include "ui/text/localization.h"
#include "ui/windows/nickname_rules.h"
#include "ui/windows/window_base.h"
#include "ui/windows/window_helpers.h"

namespace riposte {
namespace {

// False for a null window and for one that is no ClanInfoVariant, so callers can pass entries
// unchecked.
bool IsVariant37(const WindowRef& window) {
  const auto* variant = dynamic_cast<const ClanInfoVariant*>(window.get());
  return variant && variant->IsVariant37();
}

// The result is a separate list, oldest window first, so a caller can close windows while walking
// it. The type name must match exactly; a subclass with its own name is not found.
std::vector<WindowRef> OpenOfType(const std::string& type) {
  std::vector<WindowRef> found;
  for (const WindowRef& window : WindowManager::Instance().OpenWindows()) {
    if (window && WindowManager::Host().TypeName(window) == type) found.push_back(window);
  }
  return found;
}

// The starting arguments both nickname openers share; each then adds its callback and its own
// changes. The first rules check the length alone, the final ones also the characters and that the
// name is more than digits.
NicknameArgs MakeNicknameArgs() {
  using W = WindowHelpers;
  NicknameArgs args;
  args.prompt = Localization::Get(W::kNicknamePrompt);
  args.caption = W::kNicknameCaption;
  args.cancelCaption = W::kCancelCaption;
  args.firstRules = {{&W::NicknameLengthRule, W::kNicknameLengthMessage}};
  args.finalRules = {{&W::NicknameLengthRule, W::kNicknameLengthMessage},
                     {&W::NicknameCharacterRule, W::kNicknameCharactersMessage},
                     {&W::NicknameNotOnlyDigitsRule, W::kNicknameCharactersMessage}};
  return args;
}

// The opened window when it is of the id's class, else none.
WindowRef Typed(int id, WindowRef window) {
  // A window of another class stays open here; only the caller's handle to it becomes null.
  if (!window || WindowManager::Host().TypeName(window) != WindowManager::WindowTypeFor(id)) return nullptr;
  return window;
}

}  // namespace

// Counts the windows asked to close, which need not have left the open list when this returns.
// Without a filter every open window of the id's type is taken.
int WindowHelpers::CloseOpen(int id, const std::function<bool(const WindowRef&)>& accept) {
  int closed = 0;
  for (const WindowRef& window : OpenOfType(WindowManager::WindowTypeFor(id))) {
    if (!window || (accept && !accept(window))) continue;
    ++closed;
    // Windows built on the window base get a close request that carries no result; others go
    // through the host with result 0.
    if (auto* base = dynamic_cast<WindowBase*>(window.get())) {
      base->RequestClose(std::nullopt);
    } else {
      WindowManager::Host().CloseWindow(window, 0);
    }
  }
  return closed;
}

// Gathers the news still due into one window and returns null when news is off or nothing is due.
WindowRef WindowHelpers::ShowPendingNews() {
  Hooks& hooks = CurrentHooks();
  if (!hooks.NewsEnabled()) return nullptr;
  const int64_t now = hooks.Clock();
  NewsArgs args;
  for (NewsEntry& entry : hooks.NewsEntries()) {
    // Only entries whose file the feed made ready.
    if (entry.shown || !entry.enabled) continue;
    // A negative expiry never runs out, and the moment of expiry already counts as past: with now
    // at 100, entries with -1 and 101 pass and one with 100 is skipped.
    if (entry.expiry >= 0 && entry.expiry <= now) continue;
    if (!hooks.NewsConditionHolds(entry.condition)) continue;
    // The entry is marked before the move below, which may leave its text empty. The mark also
    // stands when no window comes of it.
    hooks.MarkNewsShown(entry.text1);
    entry.shown = true;
    args.entries.push_back(std::move(entry));
  }
  if (args.entries.empty()) return nullptr;
  return ShowWindow16(std::move(args));
}

bool WindowHelpers::NicknameLengthRule(const std::string& text) { return NicknameRules::Length(text); }

bool WindowHelpers::NicknameCharacterRule(const std::string& text) { return NicknameRules::Characters(text); }

bool WindowHelpers::NicknameNotOnlyDigitsRule(const std::string& text) { return NicknameRules::NotOnlyDigits(text); }

WindowRef WindowHelpers::ShowNickname(std::function<void(const NicknameResult&)> callback) {
  NicknameArgs args = MakeNicknameArgs();
  args.callback = std::move(callback);
  return Typed(17, WindowManager::Open(17, std::move(args)));
}

WindowRef WindowHelpers::ShowNicknameVariant(std::string prompt, std::any userData,
                                             std::function<void(const NicknameResult&)> callback,
                                             std::string confirmWordAlias) {
  NicknameArgs args = MakeNicknameArgs();
  args.confirmWordAlias = std::move(confirmWordAlias);
  // An empty prompt keeps the default text set by MakeNicknameArgs.
  if (!prompt.empty()) args.prompt = std::move(prompt);
  args.userData = std::move(userData);
  args.callback = std::move(callback);
  // A choice, not a name: nothing to check.
  if (args.userData.has_value()) {
    args.firstRules.clear();
    args.finalRules.clear();
  }
  return WindowManager::Open(22, std::move(args));
}

WindowRef WindowHelpers::ShowItemInfo(const std::any& item) {
  Hooks& hooks = CurrentHooks();
  ItemInfoArgs args;
  args.entry = hooks.FindCatalogEntry(item);
  args.title = hooks.ItemSetTitle(args.entry);
  args.price = hooks.ChoosePrice(item, args.entry);
  args.displayName = hooks.DisplayName(item);
  // Slots and categories share an index, so the slots must be at least as many as the categories.
  for (std::size_t i = 0; i < kItemInfoCategories.size(); ++i) {
    ItemInfoArgs::Slot& slot = args.slots[i];
    slot.item = hooks.FirstOwnedInCategory(item, kItemInfoCategories[i]);
    // An owned item without a factor counts as 1.0; a slot without an item keeps its default
    // factor.
    if (slot.item.has_value()) slot.factor = hooks.CategoryFactor(args.entry, slot.item).value_or(1.0f);
  }
  return WindowManager::Open(20, std::move(args));
}

// A given definition wins and the name is then ignored. With neither, the result is a silent null;
// a name that is not found is logged as well.
WindowRef WindowHelpers::ShowShopItem(const std::any& definition, Callback callback, const std::string& name) {
  std::any found = definition;
  if (!found.has_value()) {
    if (name.empty()) return nullptr;
    found = CurrentHooks().FindShopDefinition(name);
    if (!found.has_value()) {
      Log::Error("WindowHelpers: no shop item named " + name);
      return nullptr;
    }
  }
  return WindowManager::Open(40, ShopItemArgs{std::move(found), std::move(callback)});
}

WindowRef WindowHelpers::ShowClanWindow32() {
  // Closing comes before opening, since afterwards the new window would match the type and be
  // closed too.
  CloseOpen(32);
  return WindowManager::Open(32);
}

WindowRef WindowHelpers::ShowClanWindow33(std::any record) {
  return WindowManager::Open(33, ClanRecordArgs{std::move(record)});
}

WindowRef WindowHelpers::ShowClanWindow34(std::any record) {
  Hooks& hooks = CurrentHooks();
  // The screen is requested before the window opens, and only when another one is current.
  if (hooks.CurrentScreen() != 4) hooks.RequestScreen(4);
  return WindowManager::Open(34, ClanRecordArgs{std::move(record)});
}

WindowRef WindowHelpers::ShowClanWindow35() {
  CloseOpen(35);
  WindowRef window = WindowManager::Open(35);
  // The hint is asked for even when the open gave null.
  CurrentHooks().ShowFeatureHint(4);
  return window;
}

WindowRef WindowHelpers::ShowClanWindow36() {
  CloseOpen(36);
  return WindowManager::Open(36);
}

WindowRef WindowHelpers::ShowRaidWindow23(int raidId) { return WindowManager::Open(23, RaidMatcherArgs{raidId}); }

WindowRef WindowHelpers::ShowWindow31(LootRewardArgs args) { return WindowManager::Open(31, std::move(args)); }

WindowRef WindowHelpers::ShowClanWindow37(std::any clan, int tab) {
  const std::vector<WindowRef> open = OpenOfType(WindowManager::WindowTypeFor(37));
  // With exactly one window of the type open and that one answering as variant 37, nothing changes
  // and the caller gets null, so null does not mean that no such window is up. With two such
  // variants open, both are closed and a new one opens.
  if (open.size() == 1 && IsVariant37(open.front())) return nullptr;
  CloseOpen(37, IsVariant37);
  return WindowManager::Open(37, ClanWindowArgs{std::move(clan), tab, true});
}

WindowRef WindowHelpers::ShowClanWindow38(std::any clan, int tab) {
  // The filter is the reverse of the one for 37: windows answering as variant 37 are left open.
  CloseOpen(38, [](const WindowRef& window) { return !IsVariant37(window); });
  return WindowManager::Open(38, ClanWindowArgs{std::move(clan), tab, false});
}

WindowRef WindowHelpers::ShowLeague() {
  CloseOpen(26);
  return WindowManager::Open(26);
}

WindowRef WindowHelpers::ShowSeasonWindow27() {
  CloseOpen(27);
  return Typed(27, WindowManager::Open(27));
}

// The window has to be opened first because it judges the data itself. If it refuses, it is closed
// with result 0 and the caller gets null. A window that is no FinishDataReceiver is returned
// without being given the data.
WindowRef WindowHelpers::ShowSeasonFinish(const std::any& finishData) {
  WindowRef window = WindowManager::Open(28);
  auto* receiver = dynamic_cast<FinishDataReceiver*>(window.get());
  if (receiver && !receiver->AcceptsFinishData(finishData)) {
    // For an empty argument the logged type is that of void.
    Log::Error(std::string("Window 28: no season finish in the argument (") + finishData.type().name() + ")");
    if (auto* base = dynamic_cast<WindowBase*>(window.get())) base->CloseWithResult(0);
    return WindowRef();
  }
  if (receiver) receiver->SetFinishData(finishData);
  return window;
}

}  // namespace riposte
