/*
 * Gives the scripted steps their hold on the running game: its screens, the fight, videos, the
 * social service, the offer wall and the online client. The simple hooks look up the current
 * instance and call it, and do nothing or return false when it is not there. For longer exchanges
 * a hook returns a view object, with a null pointer when the screen or fight behind it is missing.
 * Handlers are kept behind integer handles that count from 1, and 0 means that nothing was
 * subscribed. Removing a handle ends its subscription, and destroying a view ends those it still
 * holds.
 */
#include "app/quest_step_hooks.h"

#include <functional>
#include <optional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "base/file_paths.h"
#include "device/file_utils.h"
#include "fight/controller/fight_controller.h"
#include "fight/fighter/fighter.h"
#include "content/moves/move_data.h"
#include "fight_view/fight_hud.h"
#include "foundation/job_runner.h"
#include "online/list_screen.h"
#include "online/online_notifier.h"
#include "online/online_session.h"
#include "online/session/server_session.h"
#include "protocol/command_table.h"
#include "protocol/player_messages.h"
#include "protocol/store_messages.h"
#include "platform/engine/assets.h"
#include "platform/engine/resources.h"
#include "platform/engine/text_format.h"
#include "foundation/log.h"
#include "profile/definition_names.h"
#include "profile/game_data.h"
#include "rules/rules_services.h"
#include "content/rules/text_key.h"
#include "fight/setup/fight_setup.h"
#include "screens/card_view.h"
#include "screens/collection/collection_screen.h"
#include "screens/hub/hub_screen.h"
#include "screens/hub/hub_navigation.h"
#include "screens/inventory_screen.h"
#include "screens/prize_table.h"
#include "services/event_journal.h"
#include "services/facebook_service.h"
#include "services/offerwall_service.h"
#include "services/video_controller.h"
#include "ui/windows/window_helpers.h"

namespace riposte::app {

void GameStepHooks::ShowCard(std::function<void()> onClosed) {
  // A card that cannot be made calls back at once; one destroyed unclosed still calls back.
  CardView::Create(CardView::Callback(std::move(onClosed)));
}

// The two parts are independent: the hub is refreshed only if it exists, and the list screen is
// updated whether or not there is a hub.
void GameStepHooks::RefreshScreenPanels() {
  RulesServices& services = RulesServices::Current();
  if (services.HubExists()) services.RefreshHub();
  // The list screen's switch follows the profile's flag.
  if (engine::Ref<ListScreen> screen = ListScreen::Instance()) screen->UpdateModeSwitchVisibility();
}

// The result has one element per opponent in the set-up's order, so an index into it is also an
// opponent's index. With three opponents of which only the second names a known table, it is
// empty, table, empty. An unknown set-up key gives an empty list.
std::vector<std::any> GameStepHooks::OpponentWindowObjects(const std::string& setupKey) {
  std::vector<std::any> objects;
  const FightSetupPtr setup = GameData::FindByKeyText(setupKey);
  if (!setup) return objects;
  for (const LoadoutPtr& opponent : setup->opponents) {
    std::any object;
    if (opponent && opponent->hasSource) {
      // For a missing attribute pugixml gives an empty string and not null, so reading the first
      // character is valid. An opponent without the attribute is therefore skipped quietly, and
      // only a name that finds no table is logged.
      const char* name = opponent->sourceElement.attribute(definition_names::kWindowObject).value();
      if (PrizeTablePtr table = *name ? PrizeTables::Find(name) : nullptr) object = table;
      else if (*name) Log::ErrorFormat("Set-up {0}: no prize table {1}", setupKey, name);
    }
    // Pushed even when empty, as leaving one out would shift the tables of the opponents after it.
    objects.push_back(std::move(object));
  }
  return objects;
}

// The fields arrive by value, so their strings are moved into the journal's list; their order is
// kept and a name that occurs twice stays twice.
void GameStepHooks::AddJournalEvent(int kind, std::vector<std::pair<std::string, std::string>> fields) {
  JournalValues values;
  values.reserve(fields.size());
  for (auto& [name, text] : fields) values.emplace_back(std::move(name), std::move(text));
  EventJournal::Instance().Add(kind, std::move(values));
}

bool GameStepHooks::IsVideoPlaying() {
  engine::Ref<VideoController> controller = VideoController::Instance();
  return controller && controller->IsPlaying();
}

// A file in the cache folder wins over the clip among the resources. The result tells whether a
// video was handed to the controller; on false onEnd has been dropped without a call, so the
// caller has to carry on by itself.
bool GameStepHooks::PlayVideo(const std::string& id, std::function<void()> onEnd) {
  // The step has checked that the id is a plain name.
  std::string cached = FilePaths::GetCacheFile3();
  // The folder may come with or without its closing slash: "cache" becomes "cache/" and "cache/"
  // stays as it is. An empty folder gets no slash, since that would turn the file name into a path
  // from the root.
  if (!cached.empty() && cached.back() != '/') cached += '/';
  cached += engine::Format(kVideoFileFormat, id);
  if (FileUtils::Exists(cached)) {
    VideoController::Create()->Play(cached, nullptr, std::move(onEnd));
    return true;
  }
  engine::Ref<engine::VideoClip> clip = engine::Resources::Load<engine::VideoClip>(std::string(kVideoFolder) + id);
  // Tested before Create, so an id with neither a file nor a clip does not bring up a video
  // controller.
  if (!clip) return false;
  VideoController::Create()->Play({}, clip, std::move(onEnd));
  return true;
}

void GameStepHooks::StopVideo() { VideoController::Destroy(); }

// --- social service ---

namespace {

// Each handle owns its subscription to the service's results.
std::map<int, std::unique_ptr<int>>& SocialOwners() {
  // The integers are held by pointer because their addresses are the keys of the subscriptions.
  static std::map<int, std::unique_ptr<int>> owners;
  return owners;
}

}  // namespace

void GameStepHooks::SocialLogIn() { FacebookService::get_Instance().Init(); }

void GameStepHooks::SocialLogOut() { FacebookService::get_Instance().LogOut(); }

void GameStepHooks::SocialAppRequest(const std::string& message, const std::string& title) {
  FacebookService::get_Instance().AppRequest(message, title);
}

// The handle is what the caller keeps to remove the handler again. An empty handler is not
// subscribed and gives 0, a value that RemoveSocialResult finds no owner for and ignores.
int GameStepHooks::AddSocialResult(std::function<void(bool)> handler) {
  static int next = 0;
  if (!handler) return 0;
  // The integer lives on the heap, so its address stays the same when the pointer is moved into
  // the map below; a local variable could not serve as the key.
  auto owner = std::make_unique<int>(++next);
  FacebookService::get_Instance().Completed().Add(owner.get(), std::move(handler));
  SocialOwners().emplace(next, std::move(owner));
  return next;
}

void GameStepHooks::RemoveSocialResult(int handle) {
  auto found = SocialOwners().find(handle);
  // A handle that was removed before, or was never given out, ends here, so removing twice does no
  // harm.
  if (found == SocialOwners().end()) return;
  // The key has to leave the service before the erase frees it. In the other order the service
  // would keep a handler under an address that a later owner could be given again.
  FacebookService::get_Instance().Completed().RemoveAll(found->second.get());
  SocialOwners().erase(found);
}

// --- offer wall ---

namespace {

// Each handle owns its three subscriptions; removing the handle drops them together.
std::map<int, std::unique_ptr<int>>& OfferwallOwners() {
  static std::map<int, std::unique_ptr<int>> owners;
  return owners;
}

}  // namespace

// Subscribes one handler to three events of the offer wall and tells them apart by the first
// argument, with the event's own type as the second. A dismissed content of type 2 arrives as
// handler(kOfferwallDismissed, 2).
int GameStepHooks::AddOfferwallHandler(std::function<void(int, int)> handler) {
  static int next = 0;
  if (!handler) return 0;
  auto owner = std::make_unique<int>(++next);
  OfferwallService& wall = OfferwallService::Instance();
  const int* key = owner.get();
  // Each of the three lambdas holds its own copy of the handler, so state that the handler keeps
  // by value is not shared between the events.
  wall.PlacementNotShown.Add(key, [handler](int type) { handler(kOfferwallNotShown, type); });
  wall.NoContent.Add(key, [handler](int type) { handler(kOfferwallNoContent, type); });
  wall.ContentDismissed.Add(key, [handler](int type) { handler(kOfferwallDismissed, type); });
  OfferwallOwners().emplace(next, std::move(owner));
  return next;
}

// Drops the three subscriptions through the one key they share, and only then erases the owner
// whose address that key is. An unknown handle changes nothing.
void GameStepHooks::RemoveOfferwallHandler(int handle) {
  auto found = OfferwallOwners().find(handle);
  if (found == OfferwallOwners().end()) return;
  OfferwallService& wall = OfferwallService::Instance();
  const int* key = found->second.get();
  wall.PlacementNotShown.RemoveAll(key);
  wall.NoContent.RemoveAll(key);
  wall.ContentDismissed.RemoveAll(key);
  OfferwallOwners().erase(found);
}

void GameStepHooks::ShowOfferwallPlacement(int placement) { OfferwallService::Instance().Show(placement, false); }

namespace {

// The live hub as the hub tour sees it; the pull-down's events are held per handle and dropped
// with the view.
class GameHubTour : public HubTourView {
 public:
  explicit GameHubTour(engine::Ref<HubScreen> hub) : hub_(std::move(hub)) {}
  // The delegates were added in this view's name and the panels can outlive it, so they are taken
  // off here. The map itself is left alone during the loop, as it goes with the object.
  ~GameHubTour() override {
    for (const auto& [handle, subscription] : subscriptions_) Drop(subscription);
  }

  void CloseDrawer() override {
    // A hub that is not interactive at this moment keeps its drawer as it is; the request is not
    // remembered for later.
    if (hub_ && hub_->IsInteractive()) hub_->CloseDrawer(0.0f);
  }
  engine::Ref<engine::Button> DrawerToggle() override { return hub_ ? hub_->PullDownHandle() : nullptr; }
  engine::Ref<engine::Button> PanelButton() override { return hub_ ? hub_->toggleButton : nullptr; }
  engine::Ref<engine::Button> LeagueButton() override {
    // The league panel is a part of its own that can be missing while the hub is there, hence the
    // second test before its button is read.
    return hub_ && hub_->LeaguePanel() ? hub_->LeaguePanel()->leagueButton : nullptr;
  }
  engine::Ref<engine::Button> ScreenButton(int screenId) override { return hub_ ? hub_->GetTabButton(screenId) : nullptr; }
  // The handler learns that the state changed but not which state it is, since the event's
  // argument is dropped. Without a hub or a pull-down the answer is 0 and the handler is let go.
  int AddDrawerStateChanged(std::function<void()> handler) override {
    engine::Ref<PullDownPanel> panel = hub_ ? hub_->PullDown() : nullptr;
    if (!panel) return 0;
    Subscription subscription;
    // The panel is stored with the subscription, so the removal goes to the panel that was
    // subscribed to, whatever the hub returns as its pull-down by then.
    subscription.panel = panel;
    subscription.isState = true;
    subscription.stateHandler = panel->StateChanged.Add(this, [handler = std::move(handler)](int) { handler(); });
    return Keep(std::move(subscription));
  }
  int AddDrawerOpened(std::function<void()> handler) override {
    engine::Ref<PullDownPanel> panel = hub_ ? hub_->PullDown() : nullptr;
    if (!panel) return 0;
    Subscription subscription;
    subscription.panel = panel;
    // The delegate that Add returns has to be kept, because Remove takes exactly that one.
    subscription.openedHandler = panel->Opened.Add(this, std::move(handler));
    return Keep(std::move(subscription));
  }
  void RemoveDrawerHandler(int handle) override {
    auto found = subscriptions_.find(handle);
    if (found == subscriptions_.end()) return;
    Drop(found->second);
    subscriptions_.erase(found);
  }
  void SetBusy(bool busy) override {
    if (hub_) hub_->SetBusy(busy);
  }

 private:
  // Holds one delegate of the two: isState says which was filled, and Drop relies on it to pick
  // the event.
  struct Subscription {
    engine::Ref<PullDownPanel> panel;
    bool isState = false;
    engine::Delegate<void(int)> stateHandler;
    engine::Delegate<void()> openedHandler;
  };
  // Counts up before storing, so the first handle is 1 and 0 stays free for a failed subscription.
  // State and opened handlers share the count, which lets one remove method serve both.
  int Keep(Subscription subscription) {
    subscriptions_.emplace(++next_, std::move(subscription));
    return next_;
  }
  // Only unsubscribes and leaves the map to its callers, so the destructor can use it while it
  // walks over the entries.
  static void Drop(const Subscription& subscription) {
    if (!subscription.panel) return;
    if (subscription.isState) {
      subscription.panel->StateChanged.Remove(subscription.stateHandler);
    } else {
      subscription.panel->Opened.Remove(subscription.openedHandler);
    }
  }

  engine::Ref<HubScreen> hub_;
  std::map<int, Subscription> subscriptions_;
  int next_ = 0;
};

// The collection screen as the marking steps see it: a tab and an entry of it shown, and the
// collect button of the info panel while its part shows.
class GameCollectionTutorial : public DetailTutorialView {
 public:
  explicit GameCollectionTutorial(engine::Ref<CollectionScreen> screen) : screen_(std::move(screen)) {}
  void ShowTabEntry(int tab, const std::string& key) override {
    if (screen_) screen_->SelectTabAndFocus(tab, key);
  }
  engine::Ref<engine::Button> ActionButton() override {
    engine::Ref<engine::GameObject> button = screen_ && screen_->infoPanel ? screen_->infoPanel->CollectButton() : nullptr;
    // An inactive button is reported as missing, so a step that asks too early gets null and has
    // to ask again later.
    if (!button || !button->activeInHierarchy()) return nullptr;
    return button->GetComponent<engine::Button>();
  }
  // A collect that ended; each handle owns its subscription.
  int AddActionDone(std::function<void()> handler) override {
    if (!screen_ || !handler) return 0;
    // A key for each handle, and not this view's address, lets RemoveAll take off a single handler
    // while the view's others stay.
    auto owner = std::make_unique<int>(++next_);
    screen_->ActionDone.Add(owner.get(), std::move(handler));
    owners_.emplace(next_, std::move(owner));
    return next_;
  }
  void RemoveActionDone(int handle) override {
    auto found = owners_.find(handle);
    if (found == owners_.end()) return;
    // The entry is erased even when the screen is gone; in that case there is no event left to
    // take the handler from.
    if (screen_) screen_->ActionDone.RemoveAll(found->second.get());
    owners_.erase(found);
  }
  // The body runs before the members are destroyed, so the keys in owners_ still exist while the
  // screen is told to drop them.
  ~GameCollectionTutorial() override {
    for (const auto& [handle, owner] : owners_) {
      if (screen_) screen_->ActionDone.RemoveAll(owner.get());
    }
  }

 private:
  engine::Ref<CollectionScreen> screen_;
  std::map<int, std::unique_ptr<int>> owners_;
  int next_ = 0;
};

}  // namespace

// A new view is made at each call and counts its handles from 1 again, so a handle has a meaning
// only for the view that gave it out.
std::shared_ptr<DetailTutorialView> GameStepHooks::DetailTutorial() {
  engine::Ref<CollectionScreen> screen = CollectionScreen::Instance();
  if (!screen) return nullptr;
  return std::make_shared<GameCollectionTutorial>(std::move(screen));
}

std::shared_ptr<HubTourView> GameStepHooks::HubTour() {
  engine::Ref<HubScreen> hub = HubScreen::Instance();
  if (!hub) return nullptr;
  return std::make_shared<GameHubTour>(std::move(hub));
}
namespace {

// The running fight's hint. The attack starts come in the middle of a fight tick; the step hears
// of them on the next frame, with the move type the fighter had at the start, so whatever the
// step does next never runs inside the fight's own update.
class GameFightHint : public FightHintView {
 public:
  ~GameFightHint() override {
    for (const auto& [handle, subscription] : subscriptions_) Drop(subscription);
  }
  void SetHintIndicator(bool on) override {
    if (FightHud* hud = FightHud::Instance()) hud->SetHintShown(on);
  }
  // Widgets without a picture are not scaled but are still made active. Fewer than count are
  // touched when the HUD has fewer buttons, and none without a HUD.
  void ShowHintWidgets(int count, const std::string& spritePath, float scale) override {
    for (const engine::Ref<ValueBar>& widget : Widgets(count)) {
      engine::Ref<engine::Graphic> picture = widget->SetHintImage(spritePath);
      if (picture) picture->transform()->set_localScale(engine::Vector3(scale, scale, 0.0f));
      widget->gameObject()->SetActive(true);
    }
  }
  // Hides just the pictures; the widgets that ShowHintWidgets made active stay active.
  void HideHintWidgets(int count) override {
    for (const engine::Ref<ValueBar>& widget : Widgets(count)) {
      if (engine::Ref<engine::Graphic> picture = widget->hintImage()) picture->gameObject()->SetActive(false);
    }
  }
  // Listens to the first fighter in the controller's list only. The answer is 0 when no fight is
  // current, the handler is empty or there is no first fighter.
  int AddAttackStarted(std::function<void(int moveType, const std::string& moveId)> handler) override {
    FightController* controller = FightController::Current();
    if (controller == nullptr || !handler) return 0;
    const std::vector<Fighter*> fighters = controller->GetFighters();
    if (fighters.empty() || fighters.front() == nullptr) return 0;
    Subscription subscription;
    // Held weakly, so a step that waits for an attack does not keep the fighter alive after its
    // fight.
    subscription.fighter = fighters.front()->weak_from_this();
    auto delivered = std::make_shared<std::function<void(int, const std::string&)>>(std::move(handler));
    subscription.delivered = delivered;
    std::weak_ptr<Fighter> weak = subscription.fighter;
    // The subscription is to be the lasting owner of the handler, and the lambdas see it through
    // this weak pointer. Erasing the subscription thus also silences a call that is already
    // queued. A strong capture here would let that call through.
    std::weak_ptr<std::function<void(int, const std::string&)>> target = delivered;
    subscription.handler = fighters.front()->AttackStarted.Add(this, [weak, target](const AttackData&) {
      const std::shared_ptr<Fighter> fighter = weak.lock();
      // Type and id are read now because the fighter can be in another move by the time the call
      // is delivered. The id is copied as text, so the delivery does not need the move data; a
      // fighter that is gone gives 0 and an empty id.
      const int moveType = fighter ? fighter->MoveType : 0;
      const MoveData* move = fighter ? fighter->GetCurrentMove() : nullptr;
      std::string moveId = move != nullptr ? move->name() : std::string();
      JobRunner::Instance()->CallLater(
          [target, moveType, moveId = std::move(moveId)] {
            // The lock keeps the handler alive for the length of the call, so a handler that
            // removes its own subscription can still run to its end.
            if (auto call = target.lock()) (*call)(moveType, moveId);
          },
          0.0f);
    });
    subscriptions_.emplace(++next_, std::move(subscription));
    return next_;
  }
  // Works in two stages: Drop stops new attack starts from arriving, and the erase releases the
  // handler so that those already queued find nothing to call.
  void RemoveAttackStarted(int handle) override {
    auto found = subscriptions_.find(handle);
    if (found == subscriptions_.end()) return;
    Drop(found->second);
    subscriptions_.erase(found);
  }

 private:
  struct Subscription {
    std::weak_ptr<Fighter> fighter;
    engine::Delegate<void(const AttackData&)> handler;
    // Dropped with the subscription, so a start still on its way is never delivered.
    std::shared_ptr<std::function<void(int, const std::string&)>> delivered;
  };
  // The HUD's main buttons, the first one or both.
  static std::vector<engine::Ref<ValueBar>> Widgets(int count) {
    std::vector<engine::Ref<ValueBar>> widgets;
    FightHud* hud = FightHud::Instance();
    if (hud == nullptr || !hud->panel) return widgets;
    for (const engine::Ref<ValueBar>& widget : hud->panel->GetMainButtons()) {
      // The limit counts the widgets taken and not the places looked at, so null entries do not
      // use it up: with count 1 the list null, A, B gives A. A count of 0 or less gives none.
      if (static_cast<int>(widgets.size()) >= count) break;
      if (widget) widgets.push_back(widget);
    }
    return widgets;
  }
  static void Drop(const Subscription& subscription) {
    // When the fighter no longer exists its event went with it, and nothing is left to remove.
    if (auto fighter = subscription.fighter.lock()) fighter->AttackStarted.Remove(subscription.handler);
  }

  std::map<int, Subscription> subscriptions_;
  int next_ = 0;
};

}  // namespace

namespace {

// The free gift's purchase on the inventory screen's panel.
class GameGiftPurchase : public GiftPurchaseView {
 public:
  explicit GameGiftPurchase(engine::Ref<InventoryScreen> screen) : screen_(std::move(screen)) {}
  void SelectSlotEntry(int slot, const std::string& key) override {
    if (screen_) screen_->SelectSlotEntry(slot, key);
  }
  // Goes through EnsurePurchasePanel, whereas RefreshPurchasePanel below works only on a panel
  // that is already there.
  engine::Ref<engine::Button> BuyButton() override {
    const engine::Ref<PurchasePanel> panel = screen_ ? screen_->EnsurePurchasePanel() : nullptr;
    return panel ? panel->buyButton : nullptr;
  }
  void RefreshPurchasePanel() override {
    if (screen_ && screen_->purchasePanel) screen_->purchasePanel->Refresh();
  }

 private:
  engine::Ref<InventoryScreen> screen_;
};

// The inventory screen as the tab, entry and offer steps see it: its list (panel 0) and its
// detail popup (panel 1) over the tab's entries, the rows' offer markers, the shown item.
class GameInventoryScreen : public InventoryScreenView {
 public:
  explicit GameInventoryScreen(engine::Ref<InventoryScreen> screen) : screen_(std::move(screen)) {}
  bool ShowsProduct(const std::string& productId) override {
    // The selection can be without a definition, which counts as not showing the product.
    return screen_ && screen_->get_Selected().definition && screen_->get_Selected().definition->Id == productId;
  }
  void RefreshPanels() override {
    if (screen_) screen_->RefreshPanels();
  }
  // True means that the product's row and its marker were found, not that the marker was visible
  // before: a second call for the same product returns true again. False means no list, no row or
  // a row without a marker.
  bool HideOfferMarker(const std::string& productId) override {
    const engine::Ref<ItemRow> row = screen_ && screen_->itemList ? screen_->itemList->RowOf(productId) : nullptr;
    if (!row || !row->offerMarker) return false;
    row->offerMarker->SetActive(false);
    return true;
  }
  // Both panels run over the same entries, so the list's size answers for either of them; without
  // a list it is 0.
  int EntryCount(int panel) override {
    (void)panel;
    return screen_ && screen_->itemList ? static_cast<int>(screen_->itemList->Entries().size()) : 0;
  }
  void OpenEntry(int panel, int index, bool flag) override {
    if (!screen_) return;
    // Comes before the panel is chosen, since the lines below read the panel pointers and skip a
    // panel that is null.
    screen_->EnsurePanels();
    // Only 1 selects the detail popup; any other number goes to the list.
    if (panel == 1) {
      if (screen_->detailPanel) screen_->detailPanel->OpenEntry(index, flag);
    } else if (screen_->itemList) {
      screen_->itemList->OpenEntry(index, flag);
    }
  }
  void ClearDetails() override {
    if (screen_) screen_->ClearSelectedItem();
  }
  // This view offers no values for the shown item. The empty optional says so, which a caller can
  // tell from an item that has an empty list of values.
  std::optional<std::vector<std::pair<std::string, std::int32_t>>> ShownItemValues() override { return std::nullopt; }
  void RefreshViews() override { RefreshPanels(); }
  void SelectTab(int tabCode, const std::string& filter) override {
    if (screen_) screen_->SelectTab(tabCode, filter);
  }
  void SelectEntry(const std::string& key) override {
    if (screen_) screen_->SelectEntry(key);
  }
  void SelectSlotEntry(int slot, const std::string& key) override {
    if (screen_) screen_->SelectSlotEntry(slot, key);
  }

 private:
  engine::Ref<InventoryScreen> screen_;
};

// The handlers a view added to one of the screen's events, each behind the handle its step
// keeps; the screen may be gone by the time one is removed.
template <class... Args>
class EventHandles {
 public:
  template <class O>
  int Add(engine::Event<Args...>& event, const O* owner, std::function<void(Args...)> handler) {
    // Keeps what the event returned for the handler, as that is what Remove needs later; the owner
    // passed on is the view itself.
    handlers_.emplace(++next_, event.Add(owner, [handler = std::move(handler)](Args... args) { handler(args...); }));
    return next_;
  }
  void Remove(engine::Event<Args...>* event, int handle) {
    const auto it = handlers_.find(handle);
    if (it == handlers_.end()) return;
    // Unsubscribed before the erase, which destroys the stored handler that the iterator refers
    // to.
    if (event) event->Remove(it->second);
    handlers_.erase(it);
  }
  void RemoveAll(engine::Event<Args...>* event) {
    if (event) {
      for (const auto& [handle, handler] : handlers_) event->Remove(handler);
    }
    // Cleared with or without an event, so the handles given out before are unknown from here on.
    handlers_.clear();
  }

 private:
  std::map<int, typename engine::Event<Args...>::Handler> handlers_;
  int next_ = 0;
};

// The inventory screen's list and slide panel as the buy tutorial sees them.
class GameTutorialBuy : public TutorialBuyView {
 public:
  explicit GameTutorialBuy(engine::Ref<InventoryScreen> screen) : screen_(std::move(screen)) {
    // The steps go straight to the list and the slide panel, so these are asked for before the
    // first call. The methods test them again all the same, since the screen can change while a
    // step holds the view.
    if (screen_) screen_->EnsurePanels();
  }
  // Asks for the event afresh: if the slide panel has gone, MoveFinished gives null and the
  // handles are merely forgotten.
  ~GameTutorialBuy() override { moved_.RemoveAll(MoveFinished()); }
  // Pairs a product's id with whether the list would let it be selected, in the order of the list.
  // Empty places are left out, and without a screen or list the result is empty.
  std::vector<std::pair<std::string, bool>> ItemEntries() override {
    std::vector<std::pair<std::string, bool>> entries;
    if (!screen_ || !screen_->itemList) return entries;
    for (const ShopItemPtr& product : screen_->itemList->Entries()) {
      if (product) entries.emplace_back(product->Id, ItemListView::IsSelectable(*product));
    }
    return entries;
  }
  void SelectItem(int index) override {
    if (screen_ && screen_->itemList) screen_->itemList->OpenEntry(index, false);
  }
  void ReloadItems() override {
    if (!screen_) return;
    // Shows the tab that is current already, so the player stays on it while its items are set up
    // again; the panels are refreshed after that.
    screen_->ShowTabIndex(screen_->CurrentTab());
    screen_->RefreshPanels();
  }
  bool IsSlidePanelOpen() override { return screen_ && screen_->slidePanel && screen_->slidePanel->IsOpen(); }
  bool IsSlidePanelDirectionSet() override {
    return screen_ && screen_->slidePanel && screen_->slidePanel->DirectionSet();
  }
  void OpenSlidePanel() override {
    if (screen_ && screen_->slidePanel) screen_->slidePanel->SetOpen(true, -1.0f);
  }
  // Without a slide panel the handler is dropped and the answer is 0, so a step that waits for the
  // movement has to check the handle.
  int AddSlidePanelMoved(std::function<void()> handler) override {
    engine::Event<>* event = MoveFinished();
    return event ? moved_.Add(*event, this, std::move(handler)) : 0;
  }
  void RemoveSlidePanelMoved(int handle) override { moved_.Remove(MoveFinished(), handle); }

 private:
  // Returns the address of a member of the panel. It is looked up for each use, as a stored
  // pointer would dangle once the panel is destroyed.
  engine::Event<>* MoveFinished() const {
    return screen_ && screen_->slidePanel ? &screen_->slidePanel->MoveFinished : nullptr;
  }

  engine::Ref<InventoryScreen> screen_;
  EventHandles<> moved_;
};

// The detail panel's upgrade button and the list panel, as the upgrade tutorial sees them.
class GameUpgradeTutorial : public UpgradeTutorialView {
 public:
  explicit GameUpgradeTutorial(engine::Ref<InventoryScreen> screen) : screen_(std::move(screen)) {
    if (screen_) screen_->EnsurePanels();
  }
  engine::Ref<engine::Button> UpgradeButton() override {
    return screen_ && screen_->detailPanel ? screen_->detailPanel->upgradeButton : nullptr;
  }
  engine::Ref<engine::GameObject> ItemPanel() override {
    return screen_ && screen_->itemList ? screen_->itemList->gameObject() : nullptr;
  }
  // Upgrade answers with a number, and only 1 is passed on as success; a missing screen counts as
  // a failed upgrade.
  bool UpgradeShownItem() override { return screen_ && screen_->Upgrade() == 1; }
  // The hub's navigation is refreshed even if the inventory screen has gone in the meantime.
  void RefreshAfterUpgrade() override {
    HubNavigation::RefreshIfPresent();
    if (screen_) screen_->RefreshPanels();
  }

 private:
  engine::Ref<InventoryScreen> screen_;
};

// The slide panel's button and the list's switch, as the toggle tutorial sees them.
class GameInventoryToggle : public InventoryToggleView {
 public:
  explicit GameInventoryToggle(engine::Ref<InventoryScreen> screen) : screen_(std::move(screen)) {
    if (screen_) screen_->EnsurePanels();
  }
  // The handlers were added in this view's name, so they leave the list's event before the view
  // does.
  ~GameInventoryToggle() override { switched_.RemoveAll(ListChanged()); }
  engine::Ref<engine::Button> PanelButton() override {
    return screen_ && screen_->slidePanel ? screen_->slidePanel->button : nullptr;
  }
  // The event's boolean is handed to the handler unchanged. The answer is 0 when there is no list
  // to listen to.
  int AddListSwitched(std::function<void(bool)> handler) override {
    engine::Event<bool>* event = ListChanged();
    return event ? switched_.Add(*event, this, std::move(handler)) : 0;
  }
  void RemoveListSwitched(int handle) override { switched_.Remove(ListChanged(), handle); }
  bool IsScrollerMoving() override { return screen_ && screen_->itemList && screen_->itemList->IsScrolling(); }

 private:
  engine::Event<bool>* ListChanged() const {
    return screen_ && screen_->itemList ? &screen_->itemList->Changed : nullptr;
  }

  engine::Ref<InventoryScreen> screen_;
  EventHandles<bool> switched_;
};

// The list screen's offline list showing, as the pointer steps wait for it.
class GameListNotices : public ListNoticeView {
 public:
  explicit GameListNotices(engine::Ref<ListScreen> screen) : screen_(std::move(screen)) {}
  ~GameListNotices() override { notices_.RemoveAll(Shown()); }
  int AddNotice(std::function<void()> handler) override {
    engine::Event<>* event = Shown();
    return event ? notices_.Add(*event, this, std::move(handler)) : 0;
  }
  void RemoveNotice(int handle) override { notices_.Remove(Shown(), handle); }

 private:
  // The event is a member of the screen itself, so a live screen is the only condition here,
  // unlike the views that go through a panel.
  engine::Event<>* Shown() const { return screen_ ? &screen_->OfflineShown : nullptr; }

  engine::Ref<ListScreen> screen_;
  EventHandles<> notices_;
};

}  // namespace

std::shared_ptr<TutorialBuyView> GameStepHooks::TutorialBuy() {
  // The namespace is spelled out because GameStepHooks has a method called InventoryScreen, which
  // hides the class of that name inside its methods.
  engine::Ref<riposte::InventoryScreen> screen = riposte::InventoryScreen::Instance();
  if (!screen) return nullptr;
  return std::make_shared<GameTutorialBuy>(std::move(screen));
}

std::shared_ptr<UpgradeTutorialView> GameStepHooks::UpgradeTutorial() {
  engine::Ref<riposte::InventoryScreen> screen = riposte::InventoryScreen::Instance();
  if (!screen) return nullptr;
  return std::make_shared<GameUpgradeTutorial>(std::move(screen));
}

std::shared_ptr<InventoryToggleView> GameStepHooks::InventoryToggle() {
  engine::Ref<riposte::InventoryScreen> screen = riposte::InventoryScreen::Instance();
  if (!screen) return nullptr;
  return std::make_shared<GameInventoryToggle>(std::move(screen));
}

std::shared_ptr<InventoryScreenView> GameStepHooks::InventoryScreen() {
  engine::Ref<riposte::InventoryScreen> screen = riposte::InventoryScreen::Instance();
  if (!screen) return nullptr;
  return std::make_shared<GameInventoryScreen>(std::move(screen));
}

// Sends the request over the current session and turns its result into a GiftAnswer. Without a
// session that has a client, the base class's version takes over both the request and the handler.
void GameStepHooks::SendGiftRequest(const protocol::Str& request, std::function<void(const GiftAnswer&)> done) {
  const std::shared_ptr<ServerSession> session = ServerSession::CurrentSession();
  if (!session || !session->HasClient()) {
    StepHooks::SendGiftRequest(request, std::move(done));
    return;
  }
  // Shared by the answer's callback and the check after the send, so whichever comes first takes
  // the handler and the other finds it empty. If the send fails and has already called back, the
  // handler is not run a second time.
  auto pending = std::make_shared<std::function<void(const GiftAnswer&)>>(std::move(done));
  const std::int32_t id = session->SendRequest(protocol::Command::ReceiveGift, request, [pending](const RequestResult& result) {
    if (!*pending) return;
    // Taken out before it is called, so a repeated answer stops at the test above. A moved-from
    // std::function has no specified content, hence the explicit reset.
    auto answerTo = std::move(*pending);
    *pending = nullptr;
    GiftAnswer answer;
    answer.code = result.GetCode();
    answer.response = result.GetPayload<protocol::ReceiveGiftResponse>();
    // Success needs the payload as well as a good result, so a handler that sees ok can read
    // response. The code is filled in either way.
    answer.ok = result.IsOk() && answer.response != nullptr;
    answerTo(answer);
  });
  // Not sent: no answer will come, so the request ends here.
  if (id == -1 && *pending) StepHooks::SendGiftRequest(request, std::move(*pending));
}

namespace {

// The online client's events as handles: each handler is kept until removed.
class GameOnlineClientView : public OnlineClientView {
 public:
  // The events belong to the online client and not to a screen, so they go on after this view, and
  // a handler left in them would be called for a destroyed object.
  ~GameOnlineClientView() override {
    for (auto& [handle, entry] : handlers_) entry.first->Remove(entry.second);
  }
  bool IsConnected() override {
    const auto client = riposte::OnlineClient::Existing();
    // A client that is still connecting does not count as connected, even if its flag is set.
    return client && client->IsConnectedFlag() && !client->IsConnectingNow();
  }
  int AddReady(std::function<void()> handler) override { return Add(riposte::OnlineClient::Ready(), std::move(handler)); }
  int AddWentOffline(std::function<void()> handler) override {
    return Add(riposte::OnlineClient::WentOffline(), std::move(handler));
  }
  void RemoveHandler(int handle) override {
    auto it = handlers_.find(handle);
    if (it == handlers_.end()) return;
    it->second.first->Remove(it->second.second);
    handlers_.erase(it);
  }
  // The online-check step goes online as an online button does.
  void GoOnline() override { OnlineNotifier::Instance().ToggleOnline(); }

 private:
  // Stores the event's address next to the delegate, so RemoveHandler needs nothing but the
  // handle. Both events share the count: a ready handler added first gets 1 and an offline handler
  // after it gets 2. The address is kept as a plain pointer, so the event has to outlive the view.
  int Add(engine::Event<>& event, std::function<void()> handler) {
    engine::Delegate<void()> delegate(this, std::move(handler));
    event.Add(delegate);
    handlers_.emplace(next_, std::make_pair(&event, delegate));
    return next_++;
  }
  std::map<int, std::pair<engine::Event<>*, engine::Delegate<void()>>> handlers_;
  int next_ = 1;
};

}  // namespace

// Makes a view whether or not a client exists, since the events can be subscribed to beforehand
// and IsConnected copes with a missing client.
std::shared_ptr<OnlineClientView> GameStepHooks::OnlineClient() { return std::make_shared<GameOnlineClientView>(); }

void GameStepHooks::ApplyOnlinePlayer(const std::shared_ptr<protocol::Player>& player) {
  // A null player leaves the state as it was; it does not clear it.
  if (player) PlayerState::Apply(*player);
}

std::shared_ptr<GiftPurchaseView> GameStepHooks::GiftPurchase() {
  engine::Ref<riposte::InventoryScreen> screen = riposte::InventoryScreen::Instance();
  if (!screen) return nullptr;
  return std::make_shared<GameGiftPurchase>(std::move(screen));
}

// Needs the HUD, the controller and at least one fighter, so a controller that has no fighters yet
// does not count as a running fight.
bool GameStepHooks::IsFightRunning() {
  FightController* controller = FightController::Current();
  return FightHud::Instance() != nullptr && controller != nullptr && !controller->GetFighters().empty();
}

std::shared_ptr<FightHintView> GameStepHooks::FightHint() {
  // Checked only when the view is made. The fight can end while a step holds it, which is why the
  // view's methods look up the HUD and the controller again.
  if (!IsFightRunning()) return nullptr;
  return std::make_shared<GameFightHint>();
}

// True tells the caller that the list screen was there and was switched to its offline state; on
// false neither the screen nor the notifier was touched.
bool GameStepHooks::ShowListFallback() {
  engine::Ref<ListScreen> screen = ListScreen::Instance();
  if (!screen) return false;
  screen->BeginOffline();
  OnlineNotifier::Refresh();
  return true;
}

// The result says that a list screen received the code, not what the screen did with it.
bool GameStepHooks::HandleListSectionCode(int code) {
  engine::Ref<ListScreen> screen = ListScreen::Instance();
  if (!screen) return false;
  screen->OnScriptedPlace(code);
  return true;
}

std::shared_ptr<ListNoticeView> GameStepHooks::ListNotices() {
  engine::Ref<ListScreen> screen = ListScreen::Instance();
  if (!screen) return nullptr;
  return std::make_shared<GameListNotices>(std::move(screen));
}

void GameStepHooks::RefreshListScreen() {
  if (engine::Ref<ListScreen> screen = ListScreen::Instance()) screen->RefreshList();
}

bool GameStepHooks::HasEntryListScreen() { return static_cast<bool>(ListScreen::Instance()); }

void GameStepHooks::ShowListEntry(const std::string& name, float value) {
  if (engine::Ref<ListScreen> screen = ListScreen::Instance()) screen->SelectGroupByName(name, value);
}

void GameStepHooks::RefreshListEntry(const std::string& key) {
  engine::Ref<ListScreen> screen = ListScreen::Instance();
  if (screen) screen->MarkEntry(GameData::FindEntryForKey(TextKey(key)));
}

void GameStepHooks::RebuildEntryList() {
  if (engine::Ref<ListScreen> screen = ListScreen::Instance()) screen->ResetToOffline();
}

void GameStepHooks::UpdateEntryView(const std::string& key, bool adding, bool animate) {
  engine::Ref<ListScreen> screen = ListScreen::Instance();
  // The flags become numbers: adding without animation calls ShowCardValues with 1, 0, 0 after the
  // key, and an animated change that does not add calls it with 0, 0, 1.
  if (screen) screen->ShowCardValues(TextKey(key), adding ? 1 : 0, 0, animate ? 1 : 0);
}

void GameStepHooks::ScrollToEntry(const std::string& key, float seconds) {
  if (engine::Ref<ListScreen> screen = ListScreen::Instance()) screen->SelectByKeyText(key, seconds);
}

bool GameStepHooks::IsRaidAvailable() { return RaidClient::IsAvailable(); }

void GameStepHooks::ShowLootReward(const protocol::Loot& loot) {
  // The window gets its own shared copy of the loot, so it can stay open after the caller's
  // reference has ended.
  WindowHelpers::ShowWindow31(LootRewardArgs{std::string(), std::make_shared<protocol::Loot>(loot)});
}

void GameStepHooks::SetFirstSelection(const std::string& id) { PlayerState::SetFirstSelection(id, true); }

std::shared_ptr<StepHooks> MakeStepHooks() {
  return std::make_shared<GameStepHooks>();
}

}  // namespace riposte::app
