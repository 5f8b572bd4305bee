#pragma once
// The openers of the numbered windows: one per kind of window, each building the argument record
// its window reads and opening it through the window manager. An opener returns the opened window,
// or null when it declined or the id has no window. Alias flags come packed in one int: byte 0
// body, byte 1 first caption, byte 2 second caption, byte 3 title (0x01010101: all four aliases).
#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/content_tables.h"
#include "data/news_entry.h"
#include "platform/engine/event.h"
#include "ui/windows/dialog_window.h"
#include "ui/windows/display_item.h"
#include "ui/windows/window_args.h"
#include "ui/windows/window_button.h"
#include "ui/windows/window_manager.h"

namespace riposte::protocol {
class Loot;
}

namespace riposte {

// Window 31's record: a received loot under a title (may be empty; the callers fill the loot).
struct LootRewardArgs {
  std::string title;
  std::shared_ptr<const protocol::Loot> loot;
};

// Window 2's record.
struct NoticeArgs {
  std::string title;
  std::string body;
  bool flag = true;
  std::function<void(const WindowResult&)> onClose;
  int value = -1;
};

// Window 18's record: the key of the fight set-up offered for, the title, the picture text
// ("folder/name.ext", a '|' mirrors it) and whether the back key is ignored.
struct ShopOfferArgs {
  std::string itemKey;
  std::string text;
  std::string details;
  bool flag = false;
};

// Window 5's record: an item's effects (name and amount each) and how long they last.
struct ItemEffectsRecord {
  struct Entry {
    std::string name;
    std::int32_t amount = 0;
  };
  std::int64_t durationSeconds = 0;
  std::vector<Entry> entries;
};
struct ItemEffectsArgs {
  ItemEffectsRecord effects;
  int kind = 0;
  std::function<void(const WindowResult&)> callback;
};
// Window 5's name for its record: the item shown, the caption mode 0 to 3 and the callback.
using Window5Args = ItemEffectsArgs;

// Window 6's record; kind 2 carries a timed count.
struct TimedCountRecord {
  std::int32_t durationSeconds = 0;
  std::int32_t subKind = 0;
  std::int32_t count = 0;
};
struct KindMessageArgs {
  std::function<void(const WindowResult&)> callback;
  int kind = 0;
  std::any data;
};

// Window 3's record: the callback, the price kind and the variant, the amount and the duration
// (WindowHelpers::ShowWindow3 fills it).
struct PurchaseConfirmArgs {
  std::function<void(const WindowResult&)> callback;
  int priceKind = 0;
  int variant = 0;
  std::int64_t amount = 0;
  std::int64_t durationSeconds = 0;
};

// Window 7's record. Entries read: title (entry text, an alias), text (page caption), intValue
// (font size, 103 when <= 0), colour, number (row kind: 0 row, 1 side column), kind (result
// when the entry's countdown ends), count (seconds left), resolved (timed), extra (live value).
struct PagedDialogArgs {
  std::string pictureSpec;
  std::string title;
  std::vector<DisplayItem> entries;
  std::function<void(const WindowResult&)> callback;
  std::string caption1;
  std::string caption2;
  int firstStyle = 1;
  int secondStyle = 0;
  float panelWidth = 840.0f;
  bool twoButtons = false;
  bool pictureShown = false;
  bool listMode = false;
};

// Window 8's record: a paged dialog that ends in up to three choices (left 0, middle 2, right
// 1), with an optional tier badge and a toggle reported as 3 (on) and 4 (off).
struct ChoiceDialogArgs {
  ChoiceDialogArgs() = default;
  // The list window's form: the right caption's style alone, then the left one's in the low
  // 32 bits of `packed` with the four switches above it, a byte each (tier, list mode, toggle
  // shown, toggle on; any non-zero byte is on).
  ChoiceDialogArgs(std::string pictureSpec, std::string title, std::vector<DisplayItem> entries,
                   std::function<void(const WindowResult&)> callback, std::string rightCaption,
                   std::string leftCaption, std::string middleCaption, float tierThreshold,
                   int rightStyle, uint64_t packed, std::string toggleLabel);

  std::string pictureSpec;
  std::string title;
  std::vector<DisplayItem> entries;
  float tierThreshold = -1.0f;
  std::string rightCaption;
  std::string leftCaption;
  std::string middleCaption;
  int rightStyle = 1;
  int leftStyle = 0;
  int middleStyle = 0;
  bool showTier = false;
  bool listMode = false;
  bool showToggle = false;
  bool toggleOn = false;
  std::string toggleLabel;
  std::function<void(const WindowResult&)> callback;
};
// The list window's (8) name for its record.
using ListWindowArgs = ChoiceDialogArgs;

// Window 16's record: the news entries taken for showing, in the order given.
struct NewsArgs {
  NewsArgs() = default;
  explicit NewsArgs(std::vector<NewsEntry> list) : entries(std::move(list)) {}
  std::vector<NewsEntry> entries;
};

// What the nickname window reports when it finishes.
struct NicknameResult {
  bool cancelled = true;
  std::string text;
  std::any userData;
};

// Windows 17 and 22's record: the prompt (already localised), the caption aliases, the start
// text, and two ordered rule lists (a test that passes the text, and the alias of the message
// shown when it fails): the first rules, then the final ones.
struct NicknameArgs {
  using Rule = std::pair<std::function<bool(const std::string&)>, std::string>;
  std::string prompt;
  std::string caption;
  std::string cancelCaption;
  std::string text;
  std::vector<Rule> finalRules;
  std::vector<Rule> firstRules;
  std::function<void(const NicknameResult&)> callback;
  std::any userData;
  // Window 22: the alias of the word the player types to confirm the choice.
  std::string confirmWordAlias;
};

// Window 20's record: the set's title alias, the catalogue entry, the price the rules choose, the
// display name, and per category the owned item that belongs to the shown item with its factor.
struct ItemInfoArgs {
  struct Slot {
    std::any item;  // empty: nothing owned of that category
    float factor = 1.0f;
  };
  std::string title;
  std::any entry;
  int64_t price = 0;
  std::string displayName;
  std::array<Slot, 5> slots;
};

// Window 40's record: a shop definition (or its name) with the answer's callback, or an entry
// of the content service's item index with the caller's object.
struct ShopItemArgs {
  ShopItemArgs() = default;
  ShopItemArgs(std::any definition, std::function<void(const WindowResult&)> callback)
      : definition(std::move(definition)), callback(std::move(callback)) {}
  ShopItemArgs(ItemIndexEntry item, std::any caller) : item(std::move(item)), caller(std::move(caller)) {}

  std::any definition;
  std::function<void(const WindowResult&)> callback;
  std::optional<ItemIndexEntry> item;
  std::any caller;
};

// The record of the clan windows 33 and 34 (33 a Clan, 34 a ClanRaid), held as it is.
struct ClanRecordArgs {
  std::any record;
};

// Window 23, the raid matcher: the raid it joins.
struct RaidMatcherArgs {
  int raidId = -1;
};

// Windows 37 and 38 share one class: the clan shown (a Clan, held as it is), the tab it opens on
// and whether it is the player's own clan (37).
struct ClanWindowArgs {
  std::any clan;
  int initialTab = 0;
  bool ownClan = false;
};
using ClanInfoArgs = ClanWindowArgs;

// Window 15's record: the scripted rows (kind 0 text, 2 link; others are not shown), an optional
// two-tab header that gates the buttons (tab mode 1: on tab 1 only, 2: on tab 0 only, 0: no
// header) and the usual title, captions and styles.
struct ContainerDialogArgs {
  // The tab mode words of the scripts: the buttons answer on the second tab or on the first.
  static constexpr const char* kTabModeSecond = "second";
  static constexpr const char* kTabModeFirst = "first";
  std::vector<DisplayItem> rows;
  int packedFlags = 0;  // byte 0: the tab label's layout flag
  std::string tabLabel;
  int tabMode = 0;
  int tabIndex = 0;
  std::string title;
  bool titleIsAlias = true;
  int buttonMode = 0;
  std::string caption1;
  bool caption1IsAlias = true;
  std::string caption2;
  bool caption2IsAlias = true;
  int firstStyle = 1;
  int secondStyle = 0;
};

// Window 19's record: the prize table the roll draws from (the screens' record, held as it is),
// the rolls made so far, the opener's flag and the text naming the window (its part before the
// separator names the profile's draw counter).
struct PrizeRollArgs {
  std::any prizeTable;
  int rollCount = 0;
  int value = 0;
  std::string text;
};

// A window left by its second button or ended on its taken path (its finished event): what an
// opener that waits for the one or the other hangs its handlers on.
class FinishingWindow {
 public:
  virtual ~FinishingWindow() = default;
  virtual engine::Ref<WindowButton> SecondActionButton() const = 0;
  virtual engine::Event<>& FinishedEvent() = 0;
};

// What the clan window tells the openers about itself: whether it shows the own clan (37).
class ClanInfoVariant {
 public:
  virtual ~ClanInfoVariant() = default;
  virtual bool IsVariant37() const = 0;
};

// The season finish window takes its data after it opened; data it does not know closes it
// again before anything shows.
class FinishDataReceiver {
 public:
  virtual ~FinishDataReceiver() = default;
  virtual bool AcceptsFinishData(const std::any& data) const {
    (void)data;
    return true;
  }
  virtual void SetFinishData(const std::any& data) = 0;
};

class WindowHelpers {
 public:
  using Callback = std::function<void(const WindowResult&)>;
  // One byte each, from the lowest: body, first caption, second caption, title; 1 an alias,
  // 0 a text. The body's byte 2 shows it as it stands (no markup read).
  static constexpr int kAllAliases = 0x01010101;
  static constexpr int kLiteralBody = 0x02;
  static constexpr const char* kMessageTitle = "message_title";
  static constexpr const char* kNoticeTitle = "notice_title";
  static constexpr const char* kNoticeBody = "notice_body";
  static constexpr const char* kFightNoticeTitle = "fight_notice_title";
  static constexpr const char* kFightNoticeBody = "fight_notice_body";
  static constexpr const char* kMenuNoticeTitle = "menu_notice_title";
  static constexpr const char* kStatusAlias = "status_saving";
  static constexpr const char* kLocalizedMessageAlias = "message_text";
  static constexpr const char* kRewardTitle = "reward_title";
  static constexpr const char* kRewardText = "reward_text";
  static constexpr const char* kPresetPicture = "guide";
  static constexpr const char* kRewardItem17 = "reward_not_enough";
  static constexpr const char* kRewardItem18 = "reward_granted";
  static constexpr const char* kNicknamePrompt = "nickname_prompt";
  static constexpr const char* kNicknameCaption = "nickname_ok";
  static constexpr const char* kNicknameLengthMessage = "nickname_rule_length";
  static constexpr const char* kNicknameCharactersMessage = "nickname_rule_characters";
  // The nickname rules: A 3 to 16 characters, B letters, digits and '_' only, C not only digits.
  static bool NicknameLengthRule(const std::string& text);
  static bool NicknameCharacterRule(const std::string& text);
  static bool NicknameNotOnlyDigitsRule(const std::string& text);
  static constexpr const char* kCancelCaption = "cancel";
  // The categories whose owned items the item info shows.
  static constexpr std::array<const char*, 5> kItemInfoCategories = {"weapon", "armour", "helmet", "ring",
                                                                     "amulet"};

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

    // Screens and hints.
    virtual int CurrentScreen() { return -1; }
    // Opens the raid battle screen on the held battle; false without one (the default).
    virtual bool OpenRaidBattleScreen() { return false; }
    virtual void RequestScreen(int screen) { (void)screen; }
    virtual void ShowFeatureHint(int bit) { (void)bit; }
    // News: the rules' switch, the news list's entries, the game clock, an entry's condition
    // in the profile, and marking an entry (by its name) shown.
    virtual bool NewsEnabled() { return false; }
    virtual std::vector<NewsEntry> NewsEntries() { return {}; }
    virtual int64_t Clock() { return 0; }
    virtual bool NewsConditionHolds(const std::string& condition) { return condition.empty(); }
    virtual void MarkNewsShown(const std::string& key) { (void)key; }
    // Item info: the catalogue entry of an item (empty: not in the catalogue), the price the
    // rules choose, its display name, the first owned item of a category that belongs to it, and
    // the factor the entry gives for that item.
    virtual std::any FindCatalogEntry(const std::any& item) {
      (void)item;
      return {};
    }
    // The title alias of the set a catalogue entry belongs to; empty: the window's own.
    virtual std::string ItemSetTitle(const std::any& entry) {
      (void)entry;
      return {};
    }
    virtual int64_t ChoosePrice(const std::any& item, const std::any& entry) {
      (void)item;
      (void)entry;
      return 0;
    }
    virtual std::string DisplayName(const std::any& item) {
      (void)item;
      return {};
    }
    virtual std::any FirstOwnedInCategory(const std::any& item, const std::string& category) {
      (void)item;
      (void)category;
      return {};
    }
    virtual std::optional<float> CategoryFactor(const std::any& entry, const std::any& owned) {
      (void)entry;
      (void)owned;
      return std::nullopt;
    }
    // The shop definition of a product name (empty: none).
    virtual std::any FindShopDefinition(const std::string& name) {
      (void)name;
      return {};
    }
  };
  // The installed ones (`UiHosts::windowHelpers`).
  static Hooks& CurrentHooks();
  // The raid battle screen's opener (through the hooks).
  static bool OpenWithCallback() { return CurrentHooks().OpenRaidBattleScreen(); }
  static bool ShowRaidBattleScreen() { return OpenWithCallback(); }
  // The top window's result event (key 0) gains or loses the callback; false without a window.
  static bool AddTopWindowResultHandler(const EventMap<WindowResult>::Callback& callback);
  static bool RemoveTopWindowResultHandler(const EventMap<WindowResult>::Callback& callback);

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
  // Window 13 with texts already in the player's language and the one OK button: only the
  // button's caption is an alias.
  static constexpr int kCaptionAliasOnly = 0x00000100;
  static constexpr const char* kOkCaption = "button_ok";
  static WindowRef ShowTextMessageBox(const std::string& title, const std::string& body);
  // Window 14, then the scroll gate written into the opened window.
  static WindowRef ShowDialogWithValue(const std::string& title, const std::string& body,
                                       const std::optional<std::string>& firstCaption,
                                       const std::optional<std::string>& secondCaption, Callback callback,
                                       int firstStyle, int secondStyle, bool checkboxShown, bool checkboxChecked,
                                       const std::string& checkboxLabel, int aliasFlags, bool scrollGate);
  // A null caption counts as present (a one-button box passes an empty second caption); the
  // title stays an alias.
  static WindowRef ShowDialog41(const std::string& title, const std::string& body,
                                const std::optional<std::string>& firstCaption,
                                const std::optional<std::string>& secondCaption, Callback callback,
                                int firstStyle = 1, int secondStyle = 0, bool checkboxShown = false,
                                bool checkboxChecked = false, const std::string& checkboxLabel = {},
                                int aliasFlags = kAllAliases);
  // The callback hears the box's result once, when it closes.
  static WindowRef ShowLocalizedMessage(const std::string& argument, Callback callback = nullptr);
  // Never two at once: an open box with the status body is left as it is.
  static WindowRef ShowStatusMessage(bool dismissToast);
  static WindowRef ShowNotice();
  // The fight's notice: its own texts, the caller's callback and element tag.
  static WindowRef ShowFightNotice(std::function<void(const WindowResult&)> onConfirm, int elementTag);
  // The screen menu's notice.
  static WindowRef ShowMenuNotice();
  static WindowRef ShowWindow3(int variant, int priceKind, std::int64_t amount,
                               std::function<void(const WindowResult&)> callback, std::int64_t durationSeconds);
  static WindowRef ShowWindow5(ItemEffectsRecord effects, int kind, std::function<void(const WindowResult&)> callback);
  static WindowRef ShowWindow6(int kind, std::function<void(const WindowResult&)> callback, std::any data);
  // Window 7. Every entry's countdown is refreshed first; when the first entry is timed with
  // nothing left the window does not open and the callback hears that entry's result (kind).
  static WindowRef ShowPagedDialog(const std::string& pictureSpec, const std::string& title,
                                   std::vector<DisplayItem> entries, Callback callback, const std::string& caption2,
                                   bool twoButtons, const std::string& caption1, int firstStyle, int secondStyle,
                                   bool pictureShown, bool listMode);
  // Window 7 with the guide's picture and one of the two fixed pages (17 not enough, 18
  // granted), other types without pages; type 0 opens nothing.
  static WindowRef ShowPresetDialog(int type, Callback callback, int twoButtons);
  // Window 8, in the order its callers pass (not its record's); declines like window 7, and in
  // list mode also when any entry has run out.
  static WindowRef ShowListWindow8(const std::string& pictureSpec, const std::string& title,
                                   std::vector<DisplayItem> entries, Callback callback,
                                   const std::string& rightCaption, const std::string& leftCaption,
                                   const std::string& middleCaption, int rightStyle, float tierThreshold,
                                   int leftStyle, int middleStyle, bool showTier, bool listMode, bool showToggle,
                                   bool toggleOn, const std::string& toggleLabel);
  // Window 15 with its rows. Alias flags: byte 0 the tab label's layout, 1 caption 1, 2 caption 2,
  // 3 the title. With tabs the mode word picks the tab the buttons answer on (an unknown word is
  // logged and opens without tabs); the first tab selected is 1 - tabFlag.
  static WindowRef ShowContainerDialog(std::vector<DisplayItem> rows, const std::string& title,
                                       const std::string& caption1, const std::string& caption2, Callback callback,
                                       int firstStyle, int secondStyle, bool tabsShown, bool tabFlag,
                                       const std::string& tabLabel, const std::string& tabModeWord, int aliasFlags);
  // Window 30, then trigger 42 when it opened.
  static WindowRef ShowSessionWindow();
  // The daily quests' window: the same opening.
  static WindowRef ShowDailyQuests() { return ShowSessionWindow(); }
  // Opens the configured address only when it is https on a configured host; false (logged)
  // otherwise.
  static bool OpenConfiguredUrl();
  // The address the configuration gives (may be empty).
  static std::string ConfiguredUrl();
  // The same check for an address the caller's settings give.
  static bool OpenConfiguredUrl(const std::string& url);
  // The host of an https address (between "https://" and the next '/', ':', '?' or '#', in
  // lower case); empty for any other address or one with a user part.
  static std::string HostOf(const std::string& url);
  // News (window 16): the records due now, each marked shown; nothing while the switch is off
  // or nothing is due.
  static WindowRef ShowPendingNews();
  static WindowRef ShowWindow16(NewsArgs args) { return WindowManager::Open(16, std::move(args)); }
  // Window 17 when it is the nickname window; 22 the variant.
  static WindowRef ShowNickname(std::function<void(const NicknameResult&)> callback = nullptr);
  // The two-account choice: its text and the record the callback gets back as user data.
  static WindowRef ShowNicknameVariant(std::string prompt = {}, std::any userData = {},
                                       std::function<void(const NicknameResult&)> callback = nullptr,
                                       std::string confirmWordAlias = {});
  static WindowRef ShowItemInfo(const std::any& item);
  // Without a definition and a name nothing opens; a name alone is looked up.
  static WindowRef ShowShopItem(const std::any& definition, Callback callback, const std::string& name = {});
  // Opens the window with a CallbackHolder around the object's handler: the window runs it once
  // when it closes or is destroyed, never after the object has gone.
  template <class P, class T>
  static WindowRef OpenWithHandler(int id, const P& object, void (T::*handler)()) {
    return WindowManager::Open(id, CallbackHolder::Bind(object, handler));
  }
  static WindowRef ShowClanWindow32();
  static WindowRef ShowClanWindow33(std::any record);
  static WindowRef ShowClanWindow34(std::any record);
  // Both close an open window of their own first.
  static WindowRef ShowClanWindow35();
  static WindowRef ShowClanWindow36();
  static WindowRef ShowRaidWindow23(int raidId);
  // Window 29, the raid round window, with its record (by the window's id in the registry).
  static WindowRef ShowRaidWindow(std::any args) { return WindowManager::Open(29, args); }
  // Window 31: the loot received, under the record's title.
  static WindowRef ShowWindow31(LootRewardArgs args);
  static WindowRef ShowClanWindow37(std::any clan, int tab);
  static WindowRef ShowClanWindow38(std::any clan, int tab);
  static WindowRef ShowLeague();
  static WindowRef ShowSeasonWindow27();
  static WindowRef ShowSeasonFinish(const std::any& finishData);
  // Core's debug dialog (CoreHosts::debugDialog): window 14 with the literal title and text and
  // the confirm caption (no scroll gate: a developer reads as far as needed).
  static void OpenDebugDialog(const std::string& title, const std::string& text);
  // Closes the open windows of the id's class that the test accepts (all without one); how
  // many were asked to close.
  static int CloseOpen(int id, const std::function<bool(const WindowRef&)>& accept = nullptr);

  // The windows without a record of their own.
  static WindowRef ShowSettings() { return WindowManager::Open(9); }
  static WindowRef ShowWindow10() { return WindowManager::Open(10); }
  static WindowRef ShowWindow11() { return WindowManager::Open(11); }
  // The settings window's two sub-windows with the handler that takes the settings window back
  // when the sub-window goes.
  template <class P, class T>
  static WindowRef ShowWindow10(const P& object, void (T::*handler)()) {
    return OpenWithHandler(10, object, handler);
  }
  template <class P, class T>
  static WindowRef ShowWindow11(const P& object, void (T::*handler)()) {
    return OpenWithHandler(11, object, handler);
  }
  static WindowRef ShowWindow21() { return WindowManager::Open(21); }
  static WindowRef ShowWindow39() { return WindowManager::Open(39); }

  // The shop offer: window 18 with its record.
  static WindowRef ShowWindow18(ShopOfferArgs args) { return WindowManager::Open(18, std::move(args)); }
  // prize roll: window 19 with its record.
  static WindowRef ShowWindow19(std::any prizeTable, int rollCount, int value, const std::string& text) {
    return WindowManager::Open(19, PrizeRollArgs{std::move(prizeTable), rollCount, value, text});
  }
};

}  // namespace riposte
