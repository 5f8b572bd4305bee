/*
 * Lets a test play the layers that tutorial and quest steps talk to, without real screens,
 * sessions or players. Calls coming from a step are written to public lists and counters, and
 * answers come from public fields the test sets beforehand. Callbacks are kept until the test
 * fires them through methods such as Skip, EndVideo or AnswerDownload, so the test decides when
 * each event happens. RecordingStepHooks is the entry point and hands out the smaller fakes, which
 * stay null until the test assigns them.
 */
#pragma once
// A stand-in for what the steps ask of the layers above: it records the cards asked for and
// keeps their close callbacks, which the test runs as a card would (each at most once).
#include <any>
#include <cstddef>
#include <functional>
#include <map>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "protocol/player_messages.h"
#include "protocol/session_messages.h"
#include "protocol/store_messages.h"
#include "quests/scripted_step.h"

namespace riposte::testing {

// A hub with a pull-down toggle, a panel button and the tabs the test gives it; its pull-down
// changes when the test says so.
class FakeHubTour : public HubTourView {
 public:
  void CloseDrawer() override { ++drawerCloses; }
  engine::Ref<engine::Button> DrawerToggle() override { return toggle; }
  engine::Ref<engine::Button> PanelButton() override { return panel; }
  // The first tab with this id wins; an id the test did not list gives null.
  engine::Ref<engine::Button> ScreenButton(int screenId) override {
    for (const auto& [id, button] : tabs) {
      if (id == screenId) return button;
    }
    return nullptr;
  }
  int AddDrawerStateChanged(std::function<void()> handler) override { return Keep(stateHandlers, std::move(handler)); }
  int AddDrawerOpened(std::function<void()> handler) override { return Keep(openedHandlers, std::move(handler)); }
  // One counter numbers both maps, so a handle lives in only one of them and the other erase does
  // nothing.
  void RemoveDrawerHandler(int handle) override {
    stateHandlers.erase(handle);
    openedHandlers.erase(handle);
  }
  void SetBusy(bool busy) override { busyCalls.push_back(busy); }
  engine::Ref<engine::Button> LeagueButton() override { return league; }
  // The pull-down starts to move, then is open.
  void OpenDrawer() {
    // State handlers run before opened handlers. Each map is copied when its turn comes, so an
    // opened handler added by a state handler still runs in this same call.
    for (auto* handlers : {&stateHandlers, &openedHandlers}) {
      // Handlers may add or remove handlers while they run, which would upset iteration over the
      // live map. One removed during the loop still runs from the copy.
      const auto copy = *handlers;
      for (const auto& [handle, handler] : copy) handler();
    }
  }
  // Drops back to zero once both kinds of handler are removed, so a test can check that a step
  // cleaned up after itself.
  std::size_t HandlerCount() const { return stateHandlers.size() + openedHandlers.size(); }

  engine::Ref<engine::Button> toggle;
  engine::Ref<engine::Button> panel;
  engine::Ref<engine::Button> league;
  std::vector<std::pair<int, engine::Ref<engine::Button>>> tabs;
  int drawerCloses = 0;
  std::vector<bool> busyCalls;

 private:
  // Handles start at 1 and are not reused, so a stale handle cannot remove a newer handler.
  int Keep(std::map<int, std::function<void()>>& handlers, std::function<void()> handler) {
    handlers[++next_] = std::move(handler);
    return next_;
  }
  std::map<int, std::function<void()>> stateHandlers;
  std::map<int, std::function<void()>> openedHandlers;
  int next_ = 0;
};

// An online client the test brings online or takes offline.
class FakeOnlineClient : public OnlineClientView {
 public:
  bool IsConnected() override { return connected; }
  int AddReady(std::function<void()> handler) override { return Add(ready, std::move(handler)); }
  int AddWentOffline(std::function<void()> handler) override { return Add(offline, std::move(handler)); }
  void RemoveHandler(int handle) override {
    ready.erase(handle);
    offline.erase(handle);
  }
  // Counts the request and nothing more: the test sets connected and raises ready itself when the
  // client should come online.
  void GoOnline() override { ++asked; }
  // Takes either ready or offline. It leaves connected alone, so set that first if the handlers
  // ask for it. The copy lets a handler remove itself while the loop runs.
  static void Raise(const std::map<int, std::function<void()>>& handlers) {
    const auto copy = handlers;
    for (const auto& [handle, h] : copy) h();
  }
  bool connected = false;
  int asked = 0;
  std::map<int, std::function<void()>> ready;
  std::map<int, std::function<void()>> offline;

 private:
  // As in the hub fake, ready and offline share one counter, which lets RemoveHandler erase from
  // both without knowing the kind.
  int Add(std::map<int, std::function<void()>>& to, std::function<void()> handler) {
    to.emplace(++next_, std::move(handler));
    return next_;
  }
  int next_ = 0;
};

// A list screen whose notices the test raises.
class FakeListNotices : public ListNoticeView {
 public:
  int AddNotice(std::function<void()> handler) override {
    handlers[++next_] = std::move(handler);
    return next_;
  }
  void RemoveNotice(int handle) override { handlers.erase(handle); }
  // Runs a snapshot, so a handler that unregisters during the notice does not break the loop.
  void Notice() {
    const auto copy = handlers;
    for (const auto& [handle, handler] : copy) handler();
  }
  std::map<int, std::function<void()>> handlers;

 private:
  int next_ = 0;
};

// A fight whose player's attacks the test starts, with their move type.
class FakeFightHint : public FightHintView {
 public:
  void SetHintIndicator(bool on) override { indicator.push_back(on); }
  void ShowHintWidgets(int count, const std::string& spritePath, float scale) override {
    // to_string writes six decimals and the cut keeps four characters, without rounding: count 2,
    // path "a/b" and scale 1.5 give "show 2 a/b 1.50", while scale 10 gives "10.0" at the end.
    widgets.push_back("show " + std::to_string(count) + " " + spritePath + " " + std::to_string(scale).substr(0, 4));
  }
  void HideHintWidgets(int count) override { widgets.push_back("hide " + std::to_string(count)); }
  int AddAttackStarted(std::function<void(int, const std::string&)> handler) override {
    handlers[++next_] = std::move(handler);
    return next_;
  }
  void RemoveAttackStarted(int handle) override { handlers.erase(handle); }
  // Each handler registered at the start of the call gets the same move type and id; those added
  // meanwhile wait for the next attack.
  void StartAttack(int moveType, const std::string& moveId = "punch") {
    const auto copy = handlers;
    for (const auto& [handle, handler] : copy) handler(moveType, moveId);
  }
  std::vector<bool> indicator;
  // Show and hide calls share this list, so their order relative to each other can be checked.
  std::vector<std::string> widgets;
  std::map<int, std::function<void(int, const std::string&)>> handlers;

 private:
  int next_ = 0;
};

// An inventory screen whose current view shows the products the test names.
class FakeInventoryScreen : public InventoryScreenView {
 public:
  bool ShowsProduct(const std::string& productId) override { return shown == productId; }
  void RefreshPanels() override { ++refreshes; }
  // The id is recorded even when hasViews is false, so a test can see the attempt as well as the
  // refusal.
  bool HideOfferMarker(const std::string& productId) override {
    hiddenMarkers.push_back(productId);
    return hasViews;
  }
  // Panel 0 is the item list; every other number answers with the detail count.
  int EntryCount(int panel) override { return panel == 0 ? itemEntries : detailEntries; }
  void OpenEntry(int panel, int index, bool flag) override {
    // Panel 1, index 3 with the flag set is written as "1:3 flag", and without it as "1:3".
    opened.push_back(std::to_string(panel) + ":" + std::to_string(index) + (flag ? " flag" : ""));
  }
  void ClearDetails() override { ++detailClears; }
  std::optional<std::vector<std::pair<std::string, std::int32_t>>> ShownItemValues() override { return shownValues; }
  void RefreshViews() override { ++viewRefreshes; }
  void SelectTab(int tabCode, const std::string& filter) override {
    // Tab 4 with filter "x" becomes "tab 4 x"; an empty filter leaves no trailing space.
    selections.push_back("tab " + std::to_string(tabCode) + (filter.empty() ? "" : " " + filter));
  }
  void SelectEntry(const std::string& key) override { selections.push_back("entry " + key); }
  void SelectSlotEntry(int slot, const std::string& key) override {
    selections.push_back("slot " + std::to_string(slot) + " " + key);
  }
  // Tab, entry and slot selections go into one list, so a test can check the order across the
  // three calls.
  std::vector<std::string> selections;

  std::string shown;
  bool hasViews = true;
  int refreshes = 0;
  std::vector<std::string> hiddenMarkers;
  int itemEntries = 0;
  int detailEntries = 0;
  std::vector<std::string> opened;
  int detailClears = 0;
  // Unset means the screen has no values to report, which a step can tell apart from a set but
  // empty list.
  std::optional<std::vector<std::pair<std::string, std::int32_t>>> shownValues;
  int viewRefreshes = 0;
};

// The hooks object a step is given. Refusals are steered by fields such as acceptScreens,
// videoAvailable and listScreen; their defaults let screens and videos through but leave list
// screens absent.
class RecordingStepHooks : public StepHooks {
 public:
  void ShowCard(std::function<void()> onClosed) override { cards.push_back(std::move(onClosed)); }
  void CheckShopOffer(const std::string& offerId) override { offers.push_back(offerId); }
  void RefreshScreenPanels() override { ++panelRefreshes; }
  std::shared_ptr<RaidBossPanelView> RaidBossPanel() override { return raidBossPanel; }
  std::shared_ptr<UpgradeTutorialView> UpgradeTutorial() override { return upgradeTutorial; }
  std::shared_ptr<DetailTutorialView> DetailTutorial() override { return detailTutorial; }
  std::shared_ptr<InventoryToggleView> InventoryToggle() override { return inventoryToggle; }
  std::shared_ptr<RaidListPanelView> RaidListPanel() override { return raidListPanel; }
  std::shared_ptr<OnlineClientView> OnlineClient() override { return onlineClient; }
  std::shared_ptr<HubTourView> HubTour() override { return hubTour; }
  std::shared_ptr<FightHintView> FightHint() override { return fightHint; }
  std::shared_ptr<GiftPurchaseView> GiftPurchase() override { return giftPurchase; }
  std::shared_ptr<TutorialBuyView> TutorialBuy() override { return tutorialBuy; }
  bool IsFightRunning() override { return fightRunning; }
  float TutorialHintSeconds() override { return hintSeconds; }
  std::string TutorialGiftItem() override { return giftItem; }
  bool IsTutorialSkipped() override { return tutorialSkipped; }
  // Handlers are kept even if the tutorial is already skipped; they run only when the test calls
  // Skip.
  int AddTutorialSkipped(std::function<void()> handler) override {
    skipHandlers[++nextSkip] = std::move(handler);
    return nextSkip;
  }
  void RemoveTutorialSkipped(int handle) override { skipHandlers.erase(handle); }
  // The profile's tutorial is skipped.
  void Skip() {
    // Set before the handlers run, so one that asks IsTutorialSkipped already sees true.
    tutorialSkipped = true;
    const auto copy = skipHandlers;
    for (const auto& [handle, handler] : copy) handler();
  }
  // Answers the same objects for every key; askedSetups shows which keys were asked for, in order.
  std::vector<std::any> OpponentWindowObjects(const std::string& setupKey) override {
    askedSetups.push_back(setupKey);
    return opponentWindowObjects;
  }

  // The last argument is left out of the record, so a test cannot check it here.
  void SetInputLock(bool locked, bool indicator, int) override { locks.emplace_back(locked, indicator); }
  void PlaySound(const std::string& name, bool, float, float) override { sounds.push_back(name); }
  // Profile, flow and screens.
  void RefreshInventoryPanels() override { ++inventoryRefreshes; }
  void ShowInventoryProduct(const std::string& productId) override { shownProducts.push_back(productId); }
  void RefreshHub() override { ++hubRefreshes; }
  bool HasEntryListScreen() override { return entryListScreen; }
  void RebuildEntryList() override { ++entryListRebuilds; }
  void UpdateEntryView(const std::string& key, bool adding, bool animate) override {
    // Key "k", adding with animation, is written as "k add animate"; removing without it as "k
    // remove".
    entryViews.push_back(key + (adding ? " add" : " remove") + (animate ? " animate" : ""));
  }
  void ScrollToEntry(const std::string& key, float seconds) override { scrolls.emplace_back(key, seconds); }
  int CurrentScreen() override { return currentScreen; }
  // Accepts each kind, whatever acceptScreens says; only ShowScreen, ReloadScreen and
  // ShowInventoryTab follow that field.
  bool ShowListScreen(int listKind) override {
    shownLists.push_back(listKind);
    return true;
  }
  // Records the request even when it is refused. An accepted one neither changes currentScreen nor
  // raises screenChanged; the test does both when the step should see the new screen.
  bool ShowScreen(int id, bool fireTriggers) override {
    shownScreens.emplace_back(id, fireTriggers);
    return acceptScreens;
  }
  bool ReloadScreen() override {
    ++reloads;
    return acceptScreens;
  }
  // Handed out by reference, so steps subscribe to the very event that the test raises through the
  // field.
  engine::Event<int>& ScreenChanged() override { return screenChanged; }
  void AddJournalEvent(int kind, std::vector<std::pair<std::string, std::string>> fields) override {
    journal.emplace_back(kind, std::move(fields));
  }
  // A held end callback is what marks a video as playing, so there is no separate flag to keep in
  // step.
  bool IsVideoPlaying() override { return static_cast<bool>(videoEnd); }
  // The id is recorded first, so a refused video also appears in videos. Refusal drops onEnd
  // without running it, and a second accepted video replaces the first one's callback, also
  // without running it.
  bool PlayVideo(const std::string& id, std::function<void()> onEnd) override {
    videos.push_back(id);
    if (!videoAvailable) return false;
    videoEnd = std::move(onEnd);
    return true;
  }
  // Drops the end callback unrun, unlike EndVideo; a step that stops a video hears nothing back
  // from here.
  void StopVideo() override {
    ++videoStops;
    videoEnd = nullptr;
  }
  // Returns a copy of the first entry with this id, so the step cannot change the test's list
  // through it.
  std::optional<ContentEntry> FindContentEntry(const std::string& id) override {
    for (const ContentEntry& entry : contentEntries) {
      if (entry.id == id) return entry;
    }
    return std::nullopt;
  }
  struct DownloadCall {
    std::string url;
    std::string folder;
    std::string fileName;
    std::function<void(bool)> done;
  };
  // Nothing is fetched and no progress is reported; the call waits in downloads until
  // AnswerDownload gives its result.
  void Download(const std::string& url, const std::string& folder, const std::string& fileName, std::int32_t,
                std::function<void(float)>, std::function<void(bool)> done) override {
    downloads.push_back({url, folder, fileName, std::move(done)});
  }
  std::vector<ContentListEntry> ContentEntries() override { return contentList; }
  void SetFirstSelection(const std::string& id) override { firstSelections.push_back(id); }
  void RestartGame(const std::string& reason) override { restarts.push_back(reason); }
  bool SaveProfileNow() override {
    ++savesNow;
    return true;
  }
  void LoadProfile() override { ++profileLoads; }

  // Ends the video that plays, as its player would.
  void EndVideo() {
    // The callback leaves the field before it runs. It then sees no video playing and may start
    // the next one, whose callback would be lost if the field were cleared afterwards.
    auto end = std::move(videoEnd);
    videoEnd = nullptr;
    if (end) end();
  }
  // Answers download i once.
  void AnswerDownload(std::size_t i, bool ok) {
    // An index past the end and a download already answered are both ignored, so a repeated answer
    // reaches the step only once.
    if (i >= downloads.size() || !downloads[i].done) return;
    // Taken out before the call because done may start another download, which can move the
    // vector's elements. The entry stays in place, so later indexes keep their meaning.
    auto done = std::move(downloads[i].done);
    downloads[i].done = nullptr;
    done(ok);
  }

  std::vector<std::pair<bool, bool>> locks;
  std::vector<std::string> sounds;
  int inventoryRefreshes = 0;
  std::vector<std::string> shownProducts;
  int hubRefreshes = 0;
  bool entryListScreen = false;
  int entryListRebuilds = 0;
  std::vector<std::string> entryViews;
  std::vector<std::pair<std::string, float>> scrolls;
  int currentScreen = 2;
  bool acceptScreens = true;
  std::vector<std::pair<int, bool>> shownScreens;
  std::vector<int> shownLists;
  int reloads = 0;
  engine::Event<int> screenChanged;
  std::vector<std::pair<int, std::vector<std::pair<std::string, std::string>>>> journal;
  bool videoAvailable = true;
  std::vector<std::string> videos;
  // Doubles as the playing flag; clear or set it by hand only if IsVideoPlaying should change too.
  std::function<void()> videoEnd;
  int videoStops = 0;
  std::vector<ContentEntry> contentEntries;
  std::vector<DownloadCall> downloads;
  std::vector<ContentListEntry> contentList;
  std::vector<std::string> firstSelections;
  std::vector<std::string> restarts;
  int savesNow = 0;
  int profileLoads = 0;

  // Closes card i: its callback runs once, a second close does nothing.
  void CloseCard(std::size_t i) {
    if (i >= cards.size() || !cards[i]) return;
    // The callback may show another card and so grow the vector, which is why it is moved to a
    // local and its slot emptied first. The emptied slot stays, so card numbers do not shift.
    auto callback = std::move(cards[i]);
    cards[i] = nullptr;
    callback();
  }

  std::vector<std::function<void()>> cards;
  std::vector<std::string> offers;
  int panelRefreshes = 0;
  std::shared_ptr<RaidBossPanelView> raidBossPanel;
  std::shared_ptr<UpgradeTutorialView> upgradeTutorial;
  std::shared_ptr<DetailTutorialView> detailTutorial;
  std::shared_ptr<InventoryToggleView> inventoryToggle;
  std::shared_ptr<RaidListPanelView> raidListPanel;
  std::shared_ptr<OnlineClientView> onlineClient;
  // Held by its fake type, so a test can call OpenDrawer or read busyCalls on the same object the
  // step gets through HubTour.
  std::shared_ptr<FakeHubTour> hubTour;
  std::shared_ptr<FakeFightHint> fightHint;
  std::shared_ptr<GiftPurchaseView> giftPurchase;
  std::shared_ptr<TutorialBuyView> tutorialBuy;
  std::string giftItem = "potion";
  bool fightRunning = false;
  float hintSeconds = 10.0f;
  bool tutorialSkipped = false;
  // Left in place after Skip; a second Skip runs those not removed again.
  std::map<int, std::function<void()>> skipHandlers;
  int nextSkip = 0;
  std::vector<std::any> opponentWindowObjects;
  std::vector<std::string> askedSetups;

  // --- purchases, gifts and offers ---
  // The session answers at once with giftAnswer when it is set (an answer or a refusal), else
  // it stays silent and keeps the callback for AnswerGift.
  void SendGiftRequest(const protocol::Str& request, std::function<void(const GiftAnswer&)> done) override {
    // A request without a value is recorded as an empty string, so the list still grows by one per
    // call.
    giftRequests.push_back(request.get_value().value_or(""));
    if (giftAnswer) {
      done(*giftAnswer);
      return;
    }
    // Only unanswered requests land here, so its indexes can lag behind giftRequests: if the first
    // request is answered at once and the second is not, the second is giftRequests[1] but
    // giftCallbacks[0].
    giftCallbacks.push_back(std::move(done));
  }
  // Delivers an answer to request i (as often as the test asks: the session may double it).
  void AnswerGift(std::size_t i, const GiftAnswer& answer) {
    // The index counts kept callbacks, and at throws when there is none. Copying rather than
    // moving leaves the callback ready for a second answer and keeps it alive if it sends a new
    // request that grows the vector.
    auto done = giftCallbacks.at(i);
    done(answer);
  }
  // Builds an accepted answer whose loot has the given gems and container, plus a player with no
  // fields set, so code that reads either finds an object.
  static GiftAnswer GiftOf(std::int32_t gems, const std::string& container) {
    GiftAnswer answer;
    answer.ok = true;
    answer.response = std::make_shared<protocol::ReceiveGiftResponse>();
    auto loot = std::make_shared<protocol::Loot>();
    loot->set_gems(gems);
    loot->set_loot_container_name(container);
    answer.response->set_loot(loot);
    answer.response->set_player(std::make_shared<protocol::Player>());
    return answer;
  }
  // Sets only the code; ok keeps its default and no response is attached here.
  static GiftAnswer RefusalOf(std::int32_t code) {
    GiftAnswer answer;
    answer.code = code;
    return answer;
  }
  // Counts only calls that carry a player; a null one leaves the count unchanged.
  void ApplyOnlinePlayer(const std::shared_ptr<protocol::Player>& player) override { playersApplied += player ? 1 : 0; }
  void ShowLootReward(const protocol::Loot& loot) override {
    // Container "box" with 5 gems is written as "box:5"; a missing container name leaves the part
    // before the colon empty.
    rewards.push_back(loot.get_loot_container_name().value_or("") + ":" + std::to_string(loot.get_gems()));
  }
  void ShowOnlineDialog(const std::string& title, const std::string& body, const std::string& caption) override {
    onlineDialogs.push_back(title + "|" + body + "|" + caption);
  }
  std::shared_ptr<InventoryScreenView> InventoryScreen() override { return inventoryScreen; }
  // Entries and the reward dialog: the dialog stays open until AnswerDialog.
  void ShowListEntry(const std::string& name, float value) override { listEntries.emplace_back(name, value); }
  void RefreshListEntry(const std::string& key) override { refreshedEntries.push_back(key); }
  void RefreshListScreen() override { ++listScreenRefreshes; }
  // Reports the dialog as shown each time. The text and the callback are pushed together, so index
  // i means the same dialog in both lists.
  bool ShowRewardDialog(const std::string& title, const std::string& body, const std::string& caption,
                        std::function<void()> answered) override {
    rewardDialogs.push_back(title + "|" + body + "|" + caption);
    dialogAnswers.push_back(std::move(answered));
    return true;
  }
  void AnswerDialog(std::size_t i) {
    if (i >= dialogAnswers.size() || !dialogAnswers[i]) return;
    // Same pattern as CloseCard: emptied before the call, so the answer runs once and may open
    // another dialog.
    auto answered = std::move(dialogAnswers[i]);
    dialogAnswers[i] = nullptr;
    answered();
  }
  // Screens, tabs and window overlays.
  bool ShowInventoryTab(const InventoryTabArgs& args) override {
    inventoryTabs.push_back(std::to_string(args.tabCode) + " " + args.item);
    return acceptScreens;
  }
  bool HandleListSectionCode(int code) override {
    // Without a list screen the code is refused and not recorded, unlike screens, whose refused
    // requests are.
    if (!listScreen) return false;
    sectionCodes.push_back(code);
    return true;
  }
  std::vector<OpenWindowView> OpenWindows() override {
    std::vector<OpenWindowView> windows;
    for (const std::string& name : openWindows) {
      // Each toggle captures its own copy of the name, so later edits to openWindows do not affect
      // it, and this fake, which must outlive the returned views. Hiding window "w" appends "w
      // off" to overlays.
      windows.push_back({name, [this, name](bool visible) { overlays.push_back(name + (visible ? " on" : " off")); }});
    }
    return windows;
  }
  // The offer wall keeps its handlers for Offerwall(); the raid lobby and card count their calls.
  int AddOfferwallHandler(std::function<void(int, int)> handler) override {
    offerwallHandlers[++nextOfferwall] = std::move(handler);
    return nextOfferwall;
  }
  void RemoveOfferwallHandler(int handle) override { offerwallHandlers.erase(handle); }
  void ShowOfferwallPlacement(int placement) override { placements.push_back(placement); }
  // Passes one event to every handler registered at the start; working on a copy lets a handler
  // unregister itself.
  void Offerwall(int event, int placement) {
    const auto copy = offerwallHandlers;
    for (const auto& [handle, handler] : copy) handler(event, placement);
  }
  std::shared_ptr<ListNoticeView> ListNotices() override { return listNotices; }
  bool IsRaidAvailable() override { return raidAvailable; }
  bool ShowListFallback() override {
    if (!listScreen) return false;
    ++listFallbacks;
    return true;
  }
  // Counts the attempt even when raidLobby is false and the lobby does not open.
  bool OpenRaidLobby() override {
    ++lobbyOpens;
    return raidLobby;
  }
  std::optional<bool> ScrollRaidCard() override {
    ++cardScrolls;
    return raidCard;
  }
  std::map<int, std::function<void(int, int)>> offerwallHandlers;
  int nextOfferwall = 0;
  std::vector<int> placements;
  int lobbyOpens = 0;
  int listFallbacks = 0;
  std::shared_ptr<FakeListNotices> listNotices;
  bool raidAvailable = false;
  bool raidLobby = false;
  int cardScrolls = 0;
  // Three answers are possible: unset, false and true. Unset is the default, and cardScrolls
  // counts the call in each case.
  std::optional<bool> raidCard;
  std::vector<std::string> inventoryTabs;
  bool listScreen = false;
  std::vector<int> sectionCodes;
  std::vector<std::string> openWindows;
  std::vector<std::string> overlays;
  std::vector<std::pair<std::string, float>> listEntries;
  std::vector<std::string> refreshedEntries;
  int listScreenRefreshes = 0;
  std::vector<std::string> rewardDialogs;
  std::vector<std::function<void()>> dialogAnswers;

  // While set, every request gets this same answer inside SendGiftRequest; reset it to make later
  // requests wait for AnswerGift.
  std::optional<GiftAnswer> giftAnswer;
  std::vector<std::string> giftRequests;
  std::vector<std::function<void(const GiftAnswer&)>> giftCallbacks;
  int playersApplied = 0;
  std::vector<std::string> rewards;
  std::vector<std::string> onlineDialogs;
  std::shared_ptr<FakeInventoryScreen> inventoryScreen;
};

}  // namespace riposte::testing
