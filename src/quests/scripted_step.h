#pragma once
// The base of every scripted step and the step factory. A step is loaded once from its element,
// given its stage, then started and finished as often as its chain runs it. Key 0 (started)
// carries the Data held before the start, key 1 (completed) the current Data. Main thread.
//
// The factory maps an element name to a kind number through the shared names table
// (quests/step_names.h) and a kind number to a constructor that the step catalogue registers
// (RegisterKind). An unregistered kind, like an unknown name, gives a plain step, which logs
// an error and finishes at once when started.
#include <any>
#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/util/stage_variables.h"
#include "generic/event_map.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"

namespace pugi {
class xml_node;
}

namespace engine {
class Button;
class GameObject;
}

namespace riposte::protocol {
class Loot;
class Player;
class ReceiveGiftResponse;
class Str;
}  // namespace riposte::protocol

namespace riposte {

class QuestStage;
class StepChain;

using StepData = StageVariablesPtr;

class ScriptedStep : public EventMap<StepData> {
 public:
  static constexpr int kStarted = 0;
  static constexpr int kCompleted = 1;
  // The two inputLock words (LockMode 1 and 2).
  static constexpr const char* kLockWord = "lock";
  static constexpr const char* kLockWithIndicatorWord = "lockIndicator";

  using Constructor = std::function<std::unique_ptr<ScriptedStep>()>;
  using CompletionCallback = EventMap<StepData>::Callback;

  ScriptedStep() = default;
  ~ScriptedStep() override;

  int Index = 0;
  std::string StepName;
  std::string StageName;
  std::string StageData;
  int StageScreen = 0;
  StepData Data;
  std::string SoundName;

  virtual void Load(const pugi::xml_node& element);
  virtual void Start(StepData data);
  virtual void Reset() {}
  virtual void Unused() {}
  virtual void FinishStage();
  virtual void LoadChildren(const pugi::xml_node& element, StepChain& chain,
                            CompletionCallback onCompleted);
  virtual void LoadNestedChain(const pugi::xml_node& element, StepChain& chain,
                               CompletionCallback onCompleted);
  virtual void SetStage(QuestStage* stage) { stage_ = stage; }
  // The steps nested inside this one, or null.
  virtual const std::vector<ScriptedStep*>* GetNestedSteps() const { return nullptr; }

  void Finish();
  void UnlockInput(StepData ignored);
  void PlaySound();

  QuestStage* GetStage() const { return stage_; }

  // Nested chains load inside their step's load; a script file is outside input, so the
  // nesting is bounded. While a guard is held one level more is open; past the bound the guard
  // refuses (the caller loads no children) with one error.
  static constexpr int kMaxNesting = 32;
  class NestingGuard {
   public:
    NestingGuard();
    ~NestingGuard();
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
    bool Allowed() const { return allowed_; }

   private:
    bool allowed_ = false;
  };
  int GetLockMode() const { return lockMode_; }
  void SetLockMode(int mode) { lockMode_ = mode; }

  // Kind number of an element name (0 with a warning for null or unknown).
  static int GetTypeIndex(const char* elementName);
  // A new step of the kind; a plain step (with an error) for a kind without a constructor.
  static std::unique_ptr<ScriptedStep> CreateByIndex(int kind);
  static std::unique_ptr<ScriptedStep> Create(const char* elementName);
  static int ParseLockMode(const std::string& text);
  // True while the fight HUD exists and the running fight has a fighter.
  static bool IsFightRunning();

  // The catalogue fills the kind table (1 to 118); a second registration replaces the first.
  static void RegisterKind(int kind, Constructor constructor);
  static void UnregisterKind(int kind);
  static bool IsKindRegistered(int kind);
  // The built-in kinds of this folder (7, 17, 64, 65, 71 and the theme files' kinds); idempotent.
  static void RegisterBuiltInKinds();

 protected:
  // False for the plain base object: its Start logs an error and finishes.
  virtual bool IsKindObject() const { return false; }

 private:
  QuestStage* stage_ = nullptr;
  int lockMode_ = 0;
};

using ScriptedStepPtr = std::unique_ptr<ScriptedStep>;

// The raid screen's boss panel as the steps see it: its action button and its two action
// events.
class RaidBossPanelView {
 public:
  virtual ~RaidBossPanelView() = default;
  virtual engine::Ref<engine::Button> ActionButton() = 0;
  // Calls back on either event until removed; answers a handle for the removal.
  virtual int AddActionHandler(std::function<void()> handler) = 0;
  virtual void RemoveActionHandler(int handle) = 0;
};

// The inventory screen's upgrade as the upgrade tutorial sees it.
class UpgradeTutorialView {
 public:
  virtual ~UpgradeTutorialView() = default;
  virtual engine::Ref<engine::Button> UpgradeButton() = 0;
  virtual engine::Ref<engine::GameObject> ItemPanel() = 0;
  // Upgrades the item the screen shows: checks the cost, applies the upgrade, then takes the
  // cost. False, with nothing paid, without an item, when the cost is not covered or when the
  // upgrade fails.
  virtual bool UpgradeShownItem() = 0;
  // After an upgrade: the hub's second panel (unless locked) and the screen's panels refresh.
  virtual void RefreshAfterUpgrade() = 0;
};

// The detail screen (screen 6) as the marking tutorial sees it.
class DetailTutorialView {
 public:
  virtual ~DetailTutorialView() = default;
  // Shows the tab and selects the entry of the key in its list.
  virtual void ShowTabEntry(int tab, const std::string& key) = 0;
  // The list view's action button; null while the list view's object is inactive.
  virtual engine::Ref<engine::Button> ActionButton() = 0;
  // Calls back each time the screen's action has ended, until removed; answers a handle, 0 when
  // the screen has no such event.
  virtual int AddActionDone(std::function<void()> handler) {
    (void)handler;
    return 0;
  }
  virtual void RemoveActionDone(int handle) { (void)handle; }
};

// The inventory screen's item view and its slide panel as the buy tutorial sees them.
class TutorialBuyView {
 public:
  virtual ~TutorialBuyView() = default;
  // The item view's entries in order: each one's item id and whether the view lets it be
  // selected.
  virtual std::vector<std::pair<std::string, bool>> ItemEntries() = 0;
  virtual void SelectItem(int index) = 0;
  // The item view reads the profile again and the screen's panels refresh.
  virtual void ReloadItems() = 0;
  virtual bool IsSlidePanelOpen() = 0;
  // The panel's drag has set its direction flag: the player moves it.
  virtual bool IsSlidePanelDirectionSet() = 0;
  // Opens the panel over its default duration.
  virtual void OpenSlidePanel() = 0;
  // Calls back each time the panel has finished a move, until removed; answers a handle.
  virtual int AddSlidePanelMoved(std::function<void()> handler) = 0;
  virtual void RemoveSlidePanelMoved(int handle) = 0;
};

// The inventory screen's item list and the button of its slide panel, as the toggle tutorial
// sees them.
class InventoryToggleView {
 public:
  virtual ~InventoryToggleView() = default;
  virtual engine::Ref<engine::Button> PanelButton() = 0;
  // Calls back with every value of the item list's switch until removed; answers a handle.
  virtual int AddListSwitched(std::function<void(bool)> handler) = 0;
  virtual void RemoveListSwitched(int handle) = 0;
  // The item list's scroller still moves.
  virtual bool IsScrollerMoving() = 0;
};

// The raid list screen's entry panel as the pointer tutorial sees it.
class RaidListPanelView {
 public:
  virtual ~RaidListPanelView() = default;
  virtual engine::Ref<engine::Button> PanelButton() = 0;
  // Calls back on each press of the panel until removed; answers a handle.
  virtual int AddPressHandler(std::function<void()> handler) = 0;
  virtual void RemovePressHandler(int handle) = 0;
};

// The online client as the online check sees it.
class OnlineClientView {
 public:
  virtual ~OnlineClientView() = default;
  virtual bool IsConnected() = 0;
  // Calls back when the client is online with the player applied, or when it went offline, until
  // removed; each answers a handle.
  virtual int AddReady(std::function<void()> handler) = 0;
  virtual int AddWentOffline(std::function<void()> handler) = 0;
  virtual void RemoveHandler(int handle) = 0;
  // Asks the online notifier to bring the game online.
  virtual void GoOnline() = 0;
};

// The hub as the hub tour sees it: its pull-down (drawer) with its toggle, the panel button and
// the tabs of the main screens.
class HubTourView {
 public:
  virtual ~HubTourView() = default;
  // Collapses the pull-down at once; nothing while the hub is busy.
  virtual void CloseDrawer() = 0;
  virtual engine::Ref<engine::Button> DrawerToggle() = 0;
  // Null when the hub has no panel button.
  virtual engine::Ref<engine::Button> PanelButton() = 0;
  // The tab of screen 2, 3, 4 or 6; null for any other id.
  virtual engine::Ref<engine::Button> ScreenButton(int screenId) = 0;
  // Calls back when the pull-down starts to move, opens or closes, and once it is opened, until
  // removed; each answers a handle.
  virtual int AddDrawerStateChanged(std::function<void()> handler) = 0;
  virtual int AddDrawerOpened(std::function<void()> handler) = 0;
  virtual void RemoveDrawerHandler(int handle) = 0;
  virtual void SetBusy(bool busy) = 0;
  // The button of the hub's league panel; null without the panel.
  virtual engine::Ref<engine::Button> LeagueButton() { return nullptr; }
};

// The list screen (screen 4) as the league pointer sees it: its notice event.
class ListNoticeView {
 public:
  virtual ~ListNoticeView() = default;
  // Calls back at each notice of the screen until removed; answers a handle.
  virtual int AddNotice(std::function<void()> handler) = 0;
  virtual void RemoveNotice(int handle) = 0;
};

// The inventory screen's purchase panel as the free gift's purchase sees it.
class GiftPurchaseView {
 public:
  virtual ~GiftPurchaseView() = default;
  // Selects the slot and, in it, the entry of the key.
  virtual void SelectSlotEntry(int slot, const std::string& key) = 0;
  // The purchase panel's buy button; null without one.
  virtual engine::Ref<engine::Button> BuyButton() = 0;
  // The purchase panel shows its product again.
  virtual void RefreshPurchasePanel() = 0;
};

// The running fight as the attack hints see it: the HUD's hint indicator, its two hint widgets
// (the main attack buttons) and the attack starts of the player's fighter.
class FightHintView {
 public:
  virtual ~FightHintView() = default;
  virtual void SetHintIndicator(bool on) = 0;
  // The first `count` hint widgets (1 or 2) are shown with the picture over them at the scale;
  // hiding takes the pictures away and leaves the widgets as they are.
  virtual void ShowHintWidgets(int count, const std::string& spritePath, float scale) = 0;
  virtual void HideHintWidgets(int count) = 0;
  // Calls back at each attack start of the player's fighter with the fighter's move type and the
  // name of its move at that moment, until removed; answers a handle.
  virtual int AddAttackStarted(std::function<void(int moveType, const std::string& moveId)> handler) = 0;
  virtual void RemoveAttackStarted(int handle) = 0;
};

// The inventory screen (screen 3) as the offer and item steps see it.
class InventoryScreenView {
 public:
  virtual ~InventoryScreenView() = default;
  // The screen's current view shows the product.
  virtual bool ShowsProduct(const std::string& productId) = 0;
  virtual void RefreshPanels() = 0;
  // Hides the offer marker of the product's view; false when the screen has no view of it.
  virtual bool HideOfferMarker(const std::string& productId) = 0;
  // The entries of the first item panel (0) or of the detail panel (1); 0 while the panel has
  // no list view.
  virtual int EntryCount(int panel) = 0;
  virtual void OpenEntry(int panel, int index, bool flag) = 0;
  virtual void ClearDetails() = 0;
  // The value set of the detail panel's record for the item the first panel shows; none while
  // the item, the owned item or the record is missing (an empty list: the record has no set).
  virtual std::optional<std::vector<std::pair<std::string, std::int32_t>>> ShownItemValues() = 0;
  virtual void RefreshViews() = 0;
  // Tabs and slots by their codes, then the entry of the key in them.
  virtual void SelectTab(int tabCode, const std::string& filter) = 0;
  virtual void SelectEntry(const std::string& key) = 0;
  virtual void SelectSlotEntry(int slot, const std::string& key) = 0;
};

// What the inventory screen is opened with by a tab step: the tab code and the entry name.
struct InventoryTabArgs {
  int tabCode = 0;
  std::string item;
};

// An open window as the overlay toggle sees it: its class name and its overlay child.
struct OpenWindowView {
  std::string typeName;
  std::function<void(bool)> setOverlayVisible;
};

// What steps ask of the layers above and beside them; the default does nothing and answers as
// for no fight. Installed by the start-up, faked in tests.
class StepHooks {
 public:
  virtual ~StepHooks() = default;
  virtual void SetInputLock(bool locked, bool indicator, int delayMs);
  virtual void PlaySound(const std::string& name, bool loop, float volume, float pitch);
  virtual bool IsFightRunning() { return false; }
  // Finishes the loaded stage of the name; false when none is found.
  virtual bool FinishStage(const std::string& name);
  // Shows the card over the screen; onClosed runs once when the card is closed or goes away.
  // Without a card view (nothing installed) it logs one line and calls back at once, so a
  // step that waits for the card never waits for good.
  virtual void ShowCard(std::function<void()> onClosed);
  // Checks the shop offer of the id, then refreshes the current screen's panels and the hub.
  // Without a shop (nothing installed) it logs one line.
  virtual void CheckShopOffer(const std::string& offerId);
  // The current screen shows its panels again; nothing without a screen.
  virtual void RefreshScreenPanels() {}
  // The window object of each opponent record of the fight set-up with the key, in list order
  // (an empty value for an opponent without one); empty without such a set-up.
  virtual std::vector<std::any> OpponentWindowObjects(const std::string& setupKey) {
    (void)setupKey;
    return {};
  }
  // The boss panel of the raid screen; null while there is no raid screen.
  virtual std::shared_ptr<RaidBossPanelView> RaidBossPanel() { return nullptr; }
  // The inventory screen's upgrade; null while there is no inventory screen.
  virtual std::shared_ptr<UpgradeTutorialView> UpgradeTutorial() { return nullptr; }
  // The detail screen, the inventory screen's list toggle and the raid list screen's entry
  // panel; null while their screen is not there.
  virtual std::shared_ptr<DetailTutorialView> DetailTutorial() { return nullptr; }
  virtual std::shared_ptr<InventoryToggleView> InventoryToggle() { return nullptr; }
  virtual std::shared_ptr<RaidListPanelView> RaidListPanel() { return nullptr; }
  // The online client; null in a game without one (the online check then answers no).
  virtual std::shared_ptr<OnlineClientView> OnlineClient() { return nullptr; }
  // The hub; null while there is none.
  virtual std::shared_ptr<HubTourView> HubTour() { return nullptr; }
  // The running fight's hint; null while no fight runs.
  virtual std::shared_ptr<FightHintView> FightHint() { return nullptr; }
  // The inventory screen's purchase panel; null while there is none.
  virtual std::shared_ptr<GiftPurchaseView> GiftPurchase() { return nullptr; }
  // The inventory screen's item view and slide panel; null while there is no inventory screen.
  virtual std::shared_ptr<TutorialBuyView> TutorialBuy() { return nullptr; }
  // The tutorial's fight-hint time in seconds and its gift item (the rules' tutorial settings).
  virtual float TutorialHintSeconds();
  virtual std::string TutorialGiftItem();
  // The profile's tutorial skip: whether it is set, and calls back when it is raised until
  // removed (a handle of 0 without a profile; a profile that went away has nothing to remove).
  virtual bool IsTutorialSkipped();
  virtual int AddTutorialSkipped(std::function<void()> handler);
  virtual void RemoveTutorialSkipped(int handle);

  // --- profile, flow and screens ---
  // A downloadable content entry of the online content registry.
  struct ContentEntry {
    std::string id;
    std::string url;
    std::string fileName;
    std::string data;
    // Lower-case hex digest of the file; empty: recorded unhashed.
    std::string digest;
    std::int32_t expectedSize = 0;
    bool restartAfter = false;
  };
  // An entry of the content service's current table.
  struct ContentListEntry {
    std::string id;
    std::string category;
    float number = 0.0f;
  };
  // The inventory screen's panels show again / it shows the product again; nothing without it.
  virtual void RefreshInventoryPanels() {}
  virtual void ShowInventoryProduct(const std::string& productId) { (void)productId; }
  // The hub screen refreshes its panels (through the rules' services).
  virtual void RefreshHub();
  // The entry list screen; false while there is none (the steps then leave the screen part out).
  virtual bool HasEntryListScreen() { return false; }
  virtual void RebuildEntryList() {}
  virtual void UpdateEntryView(const std::string& key, bool adding, bool animate) {
    (void)key;
    (void)adding;
    (void)animate;
  }
  virtual void ScrollToEntry(const std::string& key, float seconds) {
    (void)key;
    (void)seconds;
  }
  // The screen manager: the current screen, a switch (false when refused), showing the current
  // screen again and the screen-changed event.
  virtual int CurrentScreen();
  virtual bool ShowScreen(int id, bool fireTriggers);
  virtual bool ReloadScreen();
  // Screen 3 on its list of the kind (the shop is list 6); false when refused.
  virtual bool ShowListScreen(int listKind);
  virtual engine::Event<int>& ScreenChanged();
  // The event journal; without one the entry is logged and dropped.
  virtual void AddJournalEvent(int kind, std::vector<std::pair<std::string, std::string>> fields);
  // Video: false when no clip of the id can be played (then onEnd never runs); onEnd runs at
  // most once. Without a player nothing plays.
  virtual bool IsVideoPlaying() { return false; }
  virtual bool PlayVideo(const std::string& id, std::function<void()> onEnd);
  virtual void StopVideo() {}
  // The content registry; none without an online client.
  virtual std::optional<ContentEntry> FindContentEntry(const std::string& id);
  // Downloads into folder/fileName; done(true) once the file is there. The default is the
  // engine's download task.
  virtual void Download(const std::string& url, const std::string& folder, const std::string& fileName,
                        std::int32_t expectedSize, std::function<void(float)> progress,
                        std::function<void(bool)> done);
  // The content service's current table and the online player's first selection.
  virtual std::vector<ContentListEntry> ContentEntries() { return {}; }
  virtual void SetFirstSelection(const std::string& id) { (void)id; }
  // The profile written at once (false, logged, when the write failed: the save stays requested),
  // and the profile service's load started again.
  virtual bool SaveProfileNow();
  virtual void LoadProfile();
  // The game restarts after a download that asks for it.
  virtual void RestartGame(const std::string& reason);

  // --- purchases, gifts and offers ---
  // A server answer as the session delivers it: ok with the response, or a failure code (the
  // session's own time-out and cancel codes among them).
  struct GiftAnswer {
    bool ok = false;
    std::int32_t code = 0;
    std::shared_ptr<protocol::ReceiveGiftResponse> response;
  };
  // The server error code that has its own gift message.
  static constexpr std::int32_t kGiftUsedCode = 111111;
  // Sends the gift command with the text; done runs at most once. Without a server session it
  // logs and answers a cancelled request at once.
  virtual void SendGiftRequest(const protocol::Str& request, std::function<void(const GiftAnswer&)> done);
  // The online player state takes the server's player; nothing offline.
  virtual void ApplyOnlinePlayer(const std::shared_ptr<protocol::Player>& player) { (void)player; }
  // The reward window with the loot; without one it is logged.
  virtual void ShowLootReward(const protocol::Loot& loot);
  // The online dialog with one button and no callback.
  virtual void ShowOnlineDialog(const std::string& title, const std::string& body, const std::string& caption);
  // The inventory screen; null while it is not there.
  virtual std::shared_ptr<InventoryScreenView> InventoryScreen() { return nullptr; }

  // --- social service ---
  // The social service's actions; each reports once through the result handlers, which stay
  // until removed. Without a service, as with the kit's headless default, a log-in or a request
  // fails and a log-out is reported done, each at once.
  virtual void SocialLogIn();
  virtual void SocialLogOut();
  virtual void SocialAppRequest(const std::string& message, const std::string& title);
  virtual int AddSocialResult(std::function<void(bool)> handler);
  virtual void RemoveSocialResult(int handle);

  // --- entries and the reward dialog ---
  // The list screen shows the entry of the name with the value; nothing without the screen.
  virtual void ShowListEntry(const std::string& name, float value) {
    (void)name;
    (void)value;
  }
  // The list screen refreshes the view of the entry's key, or its whole list; nothing without
  // the screen.
  virtual void RefreshListEntry(const std::string& key) { (void)key; }
  virtual void RefreshListScreen() {}
  // The one-button dialog (window 41) with ready title and body and an alias caption; answered
  // runs once with the window's result. False, with nothing opened, when no window can open.
  virtual bool ShowRewardDialog(const std::string& title, const std::string& body, const std::string& caption,
                                std::function<void()> answered);

  // --- screens, tabs and window overlays ---
  // Screen 3 opened with the record (the screen manager's availability check on); false when
  // refused.
  virtual bool ShowInventoryTab(const InventoryTabArgs& args);
  // The list screen (screen 4) handles a section code; false while it is not there.
  virtual bool HandleListSectionCode(int code) {
    (void)code;
    return false;
  }
  // The open windows in the window manager's order.
  virtual std::vector<OpenWindowView> OpenWindows();

  // --- offer wall and raid screens ---
  // The offer wall's events, until removed: kOfferwallNotShown, kOfferwallNoContent (raised just
  // before not-shown for the same failure) and kOfferwallDismissed, each with its placement.
  static constexpr int kOfferwallNotShown = 0;
  static constexpr int kOfferwallNoContent = 1;
  static constexpr int kOfferwallDismissed = 2;
  virtual int AddOfferwallHandler(std::function<void(int event, int placement)> handler);
  virtual void RemoveOfferwallHandler(int handle);
  // Shows the placement without the busy indicator; without an offer wall it is reported not
  // shown at once.
  virtual void ShowOfferwallPlacement(int placement);
  // The list screen (screen 4) shows its fallback state and the online notifier goes offline;
  // false, with nothing done, while the screen is not there.
  virtual bool ShowListFallback() { return false; }
  // The list screen's notices; null while the screen is not there. Whether the raid client is
  // available.
  virtual std::shared_ptr<ListNoticeView> ListNotices() { return nullptr; }
  virtual bool IsRaidAvailable() { return false; }
  // The raid lobby's lobby operation; false without the lobby.
  virtual bool OpenRaidLobby() { return false; }
  // The open raid window's first card list rebuilt and moved to its entry 1: none without the
  // window, false for a window without that card.
  virtual std::optional<bool> ScrollRaidCard() { return std::nullopt; }

  // The hosts' (`QuestHosts::steps`); a null part is a fresh default.
  static StepHooks& Current();
};

}  // namespace riposte
