// The list screen's two lists: the offline maps and the online groups, the change between them
// and the online list's page flips.
#include <algorithm>

#include "core/sound/sound_cues.h"
#include "fight_view/offer_panel.h"
#include "foundation/event_hub.h"
#include "foundation/job_runner.h"
#include "foundation/log.h"
#include "generic/name_code_table.h"
#include "online/internal/lists/switch_button_pair.h"
#include "online/list_screen.h"
#include "online/lists/list_header.h"
#include "online/lists/list_screen_controller.h"
#include "online/lists/node_map_panel.h"
#include "online/lists/script_object_host.h"
#include "online/online_notifier.h"
#include "online/online_session.h"
#include "online/player_state.h"
#include "platform/engine/routine.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "online/online_services.h"
#include "quests/feature_hints.h"
#include "rules/game_rules.h"
#include "rules/notice_queue.h"
#include "ui/widgets/selectors.h"

namespace riposte {

namespace {

constexpr const char* kNoPageError = "The online list has no group at index ";
constexpr const char* kNoFlipError = "The online list cannot flip to a missing page";

// The screen as the online notifier drives it; the screen may go before the notifier does.
class ListScreenLink : public RaidListView {
 public:
  explicit ListScreenLink(ListScreen* screen) : screen_(screen) {}
  int State() const override { return screen_ ? screen_->Mode() : 0; }
  void ShowOnline() override {
    if (screen_) screen_->OnRaidsAvailable();
  }
  void Refresh() override {
    if (screen_) screen_->Refresh();
  }

 private:
  engine::Ref<ListScreen> screen_;
};

// Asks the notifier when there is one and the services otherwise, so that the check alone does not
// make a notifier.
bool ServerVersionSupported() {
  if (OnlineNotifier* notifier = OnlineNotifier::Existing()) return notifier->CheckServerVersion();
  return OnlineServices::Current().IsServerVersionSupported();
}

void ToggleOnline() { OnlineNotifier::Instance().ToggleOnline(); }

}  // namespace

// Each of the three events starts with a listener that does nothing, so raising one finds a
// listener even when nobody has subscribed.
ListScreen::ListScreen() {
  for (auto* event : {&OfflineShown, &OnlineShown, &RaidsAvailable}) event->Add(engine::Delegate<void()>([] {}));
}

std::string ListScreen::Place() {
  const StageVariablesPtr context = GameData::GetScriptContext();
  return context ? context->sourceText : std::string();
}

// Stores the place as a name, not a code; RequestOnline and RequestOffline look the code up again
// from that name. Without a script context nothing is stored.
void ListScreen::SetPlace(int code) {
  if (const StageVariablesPtr context = GameData::GetScriptContext()) context->sourceText = NameCodeTable::GetName(code);
}

// Follows mode_, which changes at different ends of the two slides: BeginOnline sets it before the
// slide, CompleteOffline after it. So during either slide the online page counts as current. The
// result is empty in mode 1 when no online page could be made.
engine::Ref<ListScreenController> ListScreen::CurrentPage() const {
  if (mode_ == 1) return engine::Ref<ListScreenController>(onlinePage_.get());
  return engine::Ref<ListScreenController>(controller.get());
}

// The header's switch wins over the screen's own. OpenLists binds to the result and CloseLists
// unbinds from it, so the header's switch should not be exchanged in between.
engine::Ref<SwitchButtonPair> ListScreen::ModeSwitch() const {
  return header && header->modeSwitch ? header->modeSwitch : switchPair;
}

// Counts a slide of the offline page as well as both pages of a flip, so one test covers mode
// changes and page flips.
bool ListScreen::IsBusy() const {
  for (const ListScreenController* page : {static_cast<const ListScreenController*>(incomingPage_.get()),
                                           static_cast<const ListScreenController*>(onlinePage_.get()),
                                           static_cast<const ListScreenController*>(controller.get())}) {
    if (page && page->IsTweening()) return true;
  }
  return false;
}

// Opening: the groups, the online page at the raid client's place, and the list to start on.
void ListScreen::OpenLists() {
  // The groups come first, because the online page is made from the group at onlineIndex_. A
  // remembered position outside the groups yields no page, and the screen then starts on the
  // offline list.
  LoadGroups();
  onlineIndex_ = RaidClient::Instance().ListPosition();
  RecreateOnlinePage();
  // OpenLists runs at each show, but these listeners may be added only once; CloseLists clears the
  // flag, after which they can be bound again.
  if (!modesBound_) {
    if (auto modeSwitch = ModeSwitch()) {
      modeSwitch->GoOnlineChosen.Add(this, &ListScreen::RequestOnline);
      modeSwitch->BackToOfflineChosen.Add(this, &ListScreen::RequestOffline);
      modeSwitch->PreviousPageChosen.Add(this, &ListScreen::PreviousPage);
    }
    if (controller) {
      // The offline page is the one that slides in a mode change, so its own events end the
      // change: fully open means the offline list stands, fully closed means the online list is
      // uncovered.
      controller->Opened.Add(this, &ListScreen::CompleteOffline);
      controller->Closed.Add(this, &ListScreen::CompleteOnline);
    }
    if (auto hub = EventHub::Instance()) hub->AddListener(EventHub::kTickKey, EventBehaviour::Listener::Of(this, &ListScreen::OnSecondTick));
    OnlineNotifier::Instance().WentOnline().Add(this, &ListScreen::OnPlayerLoaded);
    if (const auto& profile = GameData::Profile()) {
      profile->ListFlagChanged.Add(this, &ListScreen::OnListFlagChanged);
      // Keeps the very profile that was subscribed to, so CloseLists unsubscribes from that one
      // even if the game data holds another by then. The weak reference does not keep the profile
      // alive.
      flagProfile_ = profile;
    }
    raidList_ = std::make_shared<ListScreenLink>(this);
    OnlineNotifier::Instance().SetRaidList(raidList_);
    modesBound_ = true;
  }
  BindOutsideEvents(true);
  UpdateModeSwitchVisibility();
  if (overlayHost) overlayHost->SyncAll(), overlayHost->SyncSingle();
  if (const auto& profile = GameData::Profile()) OnTintChanged(profile->GetTagColor());
  // Both ways of starting below restore a pick from these memos, so they must be read first.
  ReadSelections();

  RaidClient& raids = RaidClient::Instance();
  // Starting online takes a raid client that is online, a supported server version and an existing
  // page. The pages are snapped instead of slid, so this branch does itself the work that
  // CompleteOnline does after a slide.
  if (raids.IsOnline() && ServerVersionSupported() && onlinePage_) {
    // Set before the calls below, since the overlay, the current row and the header are all chosen
    // by mode_.
    mode_ = 1;
    if (controller) controller->SnapClosed();
    onlinePage_->SnapOpen();
    onlinePage_->SetListEnabled(true);
    if (auto modeSwitch = ModeSwitch()) modeSwitch->SetState(1);
    RestoreOnlineSelection();
    SetPlace(kOnlinePlace);
    ShowOnlineHeader();
    SetOverlayVisible(true);
    ShowCurrentRow();
    // Comes after ShowOnlineHeader, which leaves the next button disabled; this call decides
    // whether there is a further page to go to.
    UpdateHeader();
    return;
  }
  // A server the game cannot talk to has no raids for it.
  if (raids.IsOnline()) raids.SetOnline(false);
  mode_ = 0;
  if (auto modeSwitch = ModeSwitch()) modeSwitch->SetState(0);
  if (onlinePage_) {
    onlinePage_->SetListEnabled(false);
    onlinePage_->SetRowVisible(false);
  }
  // The pick is restored only when the offline page holds its node; otherwise the list stays at
  // the first map, where OnShown put it.
  if (controller && controller->ContainsNode(offlineMemo_.GetEntry())) RestoreSelection(offlineMemo_);
  SetPlace(kOfflinePlace);
  HideHeaderExtras();
  SetOverlayVisible(true);
  ShowOfflineHeader();
}

void ListScreen::RestoreOnlineSelection() {
  // Only a pick the online page holds: a stale key never takes the player to the other list.
  const MapNodePtr entry = onlineMemo_.GetEntry();
  if (onlinePage_ && onlinePage_->ContainsNode(entry)) onlinePage_->ScrollToNode(entry, 0.0f);
}

// The mirror of OpenLists. It does nothing when nothing was bound, and it reaches for the notifier
// only if one exists, so closing the screen does not make a new one.
void ListScreen::CloseLists() {
  if (!modesBound_) return;
  if (auto modeSwitch = ModeSwitch()) {
    modeSwitch->GoOnlineChosen.Remove(this, &ListScreen::RequestOnline);
    modeSwitch->BackToOfflineChosen.Remove(this, &ListScreen::RequestOffline);
    modeSwitch->PreviousPageChosen.Remove(this, &ListScreen::PreviousPage);
  }
  if (controller) {
    controller->Opened.Remove(this, &ListScreen::CompleteOffline);
    controller->Closed.Remove(this, &ListScreen::CompleteOnline);
  }
  if (auto hub = EventHub::Instance()) hub->RemoveListener(EventHub::kTickKey, EventBehaviour::Listener::Of(this, &ListScreen::OnSecondTick));
  if (OnlineNotifier* notifier = OnlineNotifier::Existing()) notifier->WentOnline().Remove(this, &ListScreen::OnPlayerLoaded);
  BindOutsideEvents(false);
  if (const auto profile = flagProfile_.lock()) profile->ListFlagChanged.Remove(this, &ListScreen::OnListFlagChanged);
  flagProfile_.reset();
  raidList_.reset();
  modesBound_ = false;
}

// The third groups stand in only when there are no second groups. The list may still end up empty,
// and then every index is refused by CreateItemView.
void ListScreen::LoadGroups() {
  groups_ = GameData::GetSecondGroups();
  if (groups_.empty()) groups_ = GameData::GetThirdGroups();
}

engine::Ref<OnlineListScreenController> ListScreen::CreateItemView(int index) {
  // Page moves pass an index they have not checked, so the range is tested here; an empty result
  // tells FlipTo to leave the present page alone.
  if (index < 0 || index >= static_cast<int>(groups_.size())) {
    Log::Error(kNoPageError + std::to_string(index));
    return {};
  }
  if (!pageTemplate || !controller) return {};
  auto parent = controller->transform()->parent();
  auto object = engine::Object::Instantiate(pageTemplate, parent, false);
  auto page = object ? object->GetComponent<OnlineListScreenController>() : engine::Ref<OnlineListScreenController>();
  if (!page) {
    // An instance without the controller component is of no use as a page and would otherwise stay
    // in the scene.
    if (object) engine::Object::Destroy(object);
    return {};
  }
  object->SetActive(true);
  // The group is set before the page is named and before its views are walked, because the views
  // belong to the group's maps.
  page->SetGroup(groups_[static_cast<std::size_t>(index)]);
  object->set_name(page->PageName());
  page->NodeSelected.Add(this, &ListScreen::OnNodeSelected);
  page->CurrentChanged.Add(this, &ListScreen::OnCurrentChanged);
  // Both events lead to the same handler: a forward flip ends when the old page has closed, a
  // backward flip when the new page has opened.
  page->Opened.Add(this, &ListScreen::OnFlipFinished);
  page->Closed.Add(this, &ListScreen::OnFlipFinished);
  for (int i = 0; i < page->Count(); ++i) {
    if (auto view = page->ViewAt(i)) view->SetSelectedTappable(static_cast<bool>(offerPanel));
  }
  // Behind the offline page; of two online pages the lower index is drawn in front.
  object->transform()->SetAsFirstSibling();
  // The new page was just sent to the back. Going from index 1 to 0, the old page is now sent
  // behind it, so page 0 lies in front; going from 1 to 2, the new page stays behind. This
  // compares with the old index, so onlineIndex_ may change only after this call.
  if (onlinePage_ && index < onlineIndex_) onlinePage_->transform()->SetAsFirstSibling();
  return page;
}

// Takes the member by reference and empties it, so the screen keeps no reference to the destroyed
// page. Hiding it first keeps it off the screen even if the destruction waits for the end of the
// frame.
void ListScreen::DestroyPage(engine::Ref<OnlineListScreenController>& page) {
  if (page) {
    page->gameObject()->SetActive(false);
    engine::Object::Destroy(page->gameObject());
  }
  page = {};
}

void ListScreen::RecreateOnlinePage() {
  DestroyPage(onlinePage_);
  onlinePage_ = CreateItemView(onlineIndex_);
  if (!onlinePage_) return;
  // The online page stands open even in mode 0, covered by the offline page; that is why a mode
  // change has only the offline page to move.
  onlinePage_->SnapOpen();
  // Its row stands where the offline page's does: shown with its list only.
  onlinePage_->SetRowVisible(mode_ == 1);
}

// Keeps the existing page object and gives it the group again, so its listeners and its place in
// the drawing order stay. An index outside the groups leaves the page as it is.
void ListScreen::RefreshOnlinePage() {
  if (!onlinePage_) {
    RecreateOnlinePage();
    return;
  }
  if (onlineIndex_ < 0 || onlineIndex_ >= static_cast<int>(groups_.size())) return;
  onlinePage_->SetGroup(groups_[static_cast<std::size_t>(onlineIndex_)]);
  // The views may have been remade with the group, so the setting CreateItemView gave them is
  // applied again.
  for (int i = 0; i < onlinePage_->Count(); ++i) {
    if (auto view = onlinePage_->ViewAt(i)) view->SetSelectedTappable(static_cast<bool>(offerPanel));
  }
}

// Starts the way online: the switch is locked, the overlay hidden and the panel closed before the
// offline page moves. The rest waits for CompleteOnline, normally called by the page's Closed
// event.
void ListScreen::BeginOnline() {
  SetModeSwitchEnabled(false);
  if (auto modeSwitch = ModeSwitch()) modeSwitch->SetState(1);
  SetOverlayVisible(false);
  if (onlinePage_) onlinePage_->SetListEnabled(false);
  CloseOffer();
  mode_ = 1;
  // An offline page already away has no slide to wait for.
  if (controller && !controller->Close() && controller->IsClosed()) CompleteOnline();
}

// Ends the way online once the offline page is away. The place is set before the picks are read,
// and the rows change over here because the two pages' rows share one spot.
void ListScreen::CompleteOnline() {
  mode_ = 1;
  SetPlace(kOnlinePlace);
  ReadSelections();
  RestoreOnlineSelection();
  if (auto modeSwitch = ModeSwitch()) modeSwitch->SetState(1);
  if (controller) {
    controller->SetRowVisible(false);
    controller->SetListEnabled(false);
  }
  if (onlinePage_) {
    onlinePage_->SetRowVisible(true);
    onlinePage_->SetListEnabled(true);
  }
  if (RaidClient::IsAvailable()) ShowCurrentRow();
  ShowOnlineHeader();
  SetModeSwitchEnabled(true);
  SetOverlayVisible(true);
  // Must follow ShowOnlineHeader and SetModeSwitchEnabled: it has the last word on the next button
  // and on whether the switch steps a page or leaves the list.
  UpdateHeader();
  // Runs after mode_ and the pages are settled, because SelectEntry compares the node's list with
  // mode_ and would start another change if they differed.
  ApplyPendingSelection();
  OnlineShown.Invoke();
}

// Starts the way back. Unlike BeginOnline it leaves mode_ alone; CompleteOffline sets it to 0 when
// the offline page stands open. The switch stays locked until then unless the caller unlocks it.
void ListScreen::BeginOffline() {
  SetModeSwitchEnabled(false);
  if (auto modeSwitch = ModeSwitch()) modeSwitch->SetState(0);
  SetOverlayVisible(false);
  CloseOffer();
  if (controller) controller->Open();
  SetNextButtonShown(false);
  // The online list goes back to its first page out of sight. Leaving from page 2 makes page 0
  // here, while the raid client still says 2, which OpenLists reads at the next opening.
  if (onlineIndex_ != 0) {
    // The raid client keeps its place for the next opening.
    onlineIndex_ = 0;
    RecreateOnlinePage();
  }
  HideHeaderExtras();
}

// Ends the way back. mode_ may change only after the notifier's refresh: ListScreen::Refresh
// returns at once in mode 0, so the groups and the online page would not be loaded again.
void ListScreen::CompleteOffline() {
  // The notifier clears the raids and calls Refresh while the mode is still the online one.
  OnlineNotifier::Refresh();
  mode_ = 0;
  SetPlace(kOfflinePlace);
  if (auto modeSwitch = ModeSwitch()) modeSwitch->SetState(0);
  if (controller) {
    controller->SetRowVisible(true);
    controller->SetListEnabled(true);
  }
  if (onlinePage_) {
    onlinePage_->SetRowVisible(false);
    onlinePage_->SetListEnabled(false);
  }
  ShowCurrentRow();
  SetModeSwitchEnabled(true);
  SetOverlayVisible(true);
  ShowOfflineHeader();
  ApplyPendingSelection();
  OfflineShown.Invoke();
}

// Scripts are asked first, with the code of the present place and of the wanted one; only when
// none takes the change does the slide begin.
void ListScreen::RequestOffline() {
  const int code = NameCodeTable::Lookup(std::string_view(Place()));
  if (!GameRules::FireScreenChangeTrigger(code, kOfflinePlace)) {
    BeginOffline();
    return;
  }
  // A script took the change over: the online list stays.
  SetModeSwitchEnabled(true);
  // The click has already put the switch in state 0, so it is set back to match the list that
  // stays.
  if (auto modeSwitch = ModeSwitch()) modeSwitch->SetState(1);
}

// Goes online only after the server version, the time and the scripts have each let it pass. Every
// other way out ends in BeginOffline, which sets the switch back from the state its click gave it.
void ListScreen::RequestOnline() {
  OnlineNotifier& notifier = OnlineNotifier::Instance();
  if (!notifier.IsOnline()) notifier.SetOnline(OnlineNotifier::kNormalMode);
  // BeginOffline locks the switch, so the unlocking has to come after it. The client is stopped
  // because going online may already have been started above.
  const auto refuse = [this] {
    BeginOffline();
    SetModeSwitchEnabled(true);
    if (const auto client = OnlineClient::Existing()) client->Stop();
  };
  if (!notifier.CheckServerVersion()) {
    refuse();
    return;
  }
  // Of the two refusals here, only this one shows a message.
  if (!GameRules::IsTimeReached()) {
    refuse();
    GameRules::ShowBlockMessage();
    return;
  }
  if (GameData::FireTrigger(kEnterOnlineTrigger)) {
    // The script that starts runs now and decides; the offline list comes back.
    GameData::RunPendingScripts();
  } else {
    const int code = NameCodeTable::Lookup(std::string_view(Place()));
    // Reached only when the first trigger started nothing. If a script takes this change over,
    // control falls through to the offline ending below.
    if (!GameRules::FireScreenChangeTrigger(code, kOnlinePlace)) {
      // Sets mode_ to 1 before the notifier is toggled, so an answer through OnRaidsAvailable
      // finds the change under way and does not begin it again.
      BeginOnline();
      ToggleOnline();
      return;
    }
  }
  BeginOffline();
  SetModeSwitchEnabled(true);
}

// Compares the wanted place with the raids' availability, not with mode_, and does nothing when
// they already agree. It skips the screen change triggers, so a script's own request is not put to
// the scripts again.
void ListScreen::OnScriptedPlace(int code) {
  if (code == kOnlinePlace && !RaidClient::IsAvailable()) {
    BeginOnline();
    ToggleOnline();
  } else if (code == kOfflinePlace && RaidClient::IsAvailable()) {
    BeginOffline();
  }
}

// Fills the online page before it is uncovered. When RequestOnline has already begun the slide,
// mode_ is 1 and only the contents are renewed; otherwise the slide starts here.
void ListScreen::OnRaidsAvailable() {
  LoadGroups();
  ReadSelections();
  RefreshOnlinePage();
  if (mode_ != 1) BeginOnline();
  // Needs the refreshed page, since the pick counts only if one of the page's present maps holds
  // its node.
  RestoreOnlineSelection();
  ShowCurrentRow();
  ShowOnlineHeader();
  if (overlayHost) overlayHost->SyncAll(), overlayHost->SyncSingle();
  RaidsAvailable.Invoke();
  NoticeQueue::Instance().Retry(kRaidNoticeGroup);
  FeatureHints::ShowOnce(kRaidHint);
  GameData::FireTrigger(kRaidsTrigger);
}

// Rebuilds the online list and leaves it. In mode 0 there is nothing to leave, so the call is
// ignored.
void ListScreen::Refresh() {
  if (mode_ != 1) return;
  LoadGroups();
  RefreshOnlinePage();
  BeginOffline();
  // The rebuilt online page keeps the player's pick for the next time it is shown.
  RestoreOnlineSelection();
  ShowCurrentRow();
  HideHeaderExtras();
}

// Looks on the offline page first, then on the online page that exists now; a node of another
// online group is on neither and is ignored.
void ListScreen::SelectEntry(const MapNodePtr& node, float seconds) {
  if (!node) return;
  engine::Ref<ListScreenController> page;
  int pageMode = 0;
  if (controller && controller->ContainsNode(node)) {
    page = engine::Ref<ListScreenController>(controller.get());
  } else if (onlinePage_ && onlinePage_->ContainsNode(node)) {
    page = engine::Ref<ListScreenController>(onlinePage_.get());
    pageMode = 1;
  }
  if (!page) return;
  if (pageMode != mode_) {
    if (mode_ == 0 && ServerVersionSupported()) {
      ToggleOnline();
      BeginOnline();
    } else {
      BeginOffline();
    }
  }
  // A page sliding in takes the selection once it stands.
  if (page->IsTweening()) {
    pendingNode_ = node;
    pendingSeconds_ = seconds;
    return;
  }
  page->ScrollToNode(node, seconds);
  ShowCurrentRow();
}

void ListScreen::ApplyPendingSelection() {
  // The node is taken out before SelectEntry runs, because that call may store a new pending node,
  // which clearing afterwards would lose.
  const MapNodePtr node = std::move(pendingNode_);
  pendingNode_.reset();
  if (node) SelectEntry(node, pendingSeconds_);
}

// Page flips (the online list only).
void ListScreen::FlipTo(int index) {
  // Clears the page left over from a flip that had not finished.
  DestroyPage(incomingPage_);
  // The new page is made before anything else changes, so a refused index leaves the shown page
  // and onlineIndex_ as they were.
  auto incoming = CreateItemView(index);
  if (!incoming) {
    Log::Error(kNoFlipError);
    return;
  }
  if (onlinePage_ && onlineIndex_ < index) {
    // Forward: the new page lies under the old one, which slides away.
    incoming->SnapOpen();
    onlinePage_->Close();
  } else {
    // Going back, or with no page shown before, the new page starts closed and slides in over
    // whatever is there.
    incoming->SnapClosed();
    incoming->Open();
  }
  onlineIndex_ = index;
  // From here incomingPage_ holds the page being left and onlinePage_ the new one. The old page
  // has to live until the slide ends; OnFlipFinished then destroys it.
  incomingPage_ = onlinePage_;
  onlinePage_ = incoming;
  if (incomingPage_) incomingPage_->SetRowVisible(false);
  onlinePage_->SetRowVisible(true);
  onlinePage_->SetListEnabled(true);
  // Kept by the raid client, so the next OpenLists starts on this page.
  RaidClient::Instance().SetListPosition(index);
  ReadSelections();
  RestoreOnlineSelection();
  ShowCurrentRow();
  if (hideOnFlip == 1 && header && header->onlineAction) header->onlineAction->gameObject()->SetActive(false);
}

// Keeps a second flip from being asked for during the first; UpdateHeader unlocks both buttons
// when the flip has finished.
void ListScreen::LockHeaderForFlip() {
  if (!onlinePage_) return;
  if (header && header->nextButton) header->nextButton->set_interactable(false);
  if (auto modeSwitch = ModeSwitch()) modeSwitch->SetInteractable(false);
}

void ListScreen::PreviousPage() { MovePage(-1); }

void ListScreen::NextPage() {
  MovePage(1);
  // Only the forward way plays a sound here, since the back button's click plays its own.
  SoundCues::Play5(1.0f);
}

void ListScreen::MovePage(int delta) {
  LockHeaderForFlip();
  FlipTo(onlineIndex_ + delta);
}

void ListScreen::OnFlipFinished() {
  // Either page can report first, so nothing is torn down while any page still moves.
  if (IsBusy()) return;
  DestroyPage(incomingPage_);
  if (hideOnFlip == 1 && header && header->onlineAction) header->onlineAction->gameObject()->SetActive(true);
  UpdateHeader();
}

// The header.
void ListScreen::SetNextButtonShown(bool shown) {
  if (!header || !header->nextButton) return;
  // The button stands on a holder of its own.
  auto holder = header->nextButton->transform()->parent();
  // The holder is switched only when it is not the header itself; otherwise hiding the button
  // would hide the whole header.
  if (holder && holder != header->transform()) {
    holder->gameObject()->SetActive(shown);
  } else {
    header->nextButton->gameObject()->SetActive(shown);
  }
}

void ListScreen::ShowOnlineHeader() {
  if (!header) return;
  if (header->onlineDecoration) header->onlineDecoration->SetActive(true);
  if (header->onlineAction) header->onlineAction->gameObject()->SetActive(true);
  if (groups_.size() >= 2 && header->nextButton) {
    SetNextButtonShown(true);
    // Both lists use this one button, so the offline list's action must go. It also keeps a
    // repeated call from adding NextPage twice, which would skip a page per click.
    header->nextButton->onClick().RemoveAllListeners();
    header->nextButton->onClick().AddListener(this, &ListScreen::NextPage);
    // Stays off until UpdateHeader finds that a page follows.
    header->nextButton->set_interactable(false);
  } else {
    SetNextButtonShown(false);
  }
}

void ListScreen::ShowOfflineHeader() {
  if (!header || !header->nextButton) return;
  header->nextButton->set_interactable(true);
  // Takes NextPage off the shared button, so a click in the offline list fires the list trigger
  // instead of flipping a page.
  header->nextButton->onClick().RemoveAllListeners();
  header->nextButton->onClick().AddListener(this, &ListScreen::FireListTrigger);
}

void ListScreen::HideHeaderExtras() {
  if (!header) return;
  if (header->onlineDecoration) header->onlineDecoration->SetActive(false);
  if (header->onlineAction) header->onlineAction->gameObject()->SetActive(false);
  SetNextButtonShown(false);
}

void ListScreen::UpdateHeader() {
  if (!onlinePage_) return;
  // With three groups, index 2 is the last and index 1 is not. The size is made an int before the
  // subtraction, so no groups gives -1 and not a huge unsigned number.
  const bool last = onlineIndex_ >= static_cast<int>(groups_.size()) - 1;
  if (header && header->nextButton && groups_.size() >= 2 && mode_ == 1) {
    SetNextButtonShown(!last);
    header->nextButton->set_interactable(!last);
  }
  if (auto modeSwitch = ModeSwitch()) {
    // On the first page back leaves for the offline list; on any later page it steps one page
    // back.
    modeSwitch->SetBackPages(onlineIndex_ != 0);
    modeSwitch->SetInteractable(!IsBusy() && IsModeSwitchAllowed());
  }
}

bool ListScreen::IsModeSwitchAllowed() const {
  const auto& profile = GameData::Profile();
  // Either profile flag is enough by itself; failing both, the tutorial decides. Without a profile
  // only the finished tutorial counts.
  if (profile && (profile->IsRaidListSwitch() || profile->GetFeatureFlag())) return true;
  return PlayerState::IsTutorialDone() || (profile && profile->GetOptions().GetTutorialState() >= 0);
}

void ListScreen::UpdateModeSwitchVisibility() {
  const bool allowed = IsModeSwitchAllowed();
  if (auto modeSwitch = ModeSwitch()) modeSwitch->gameObject()->SetActive(allowed);
  SetModeSwitchEnabled(allowed);
}

void ListScreen::SetModeSwitchEnabled(bool on) {
  // The argument is only a wish: a switch that is not allowed stays locked even when a caller
  // passes true.
  if (auto modeSwitch = ModeSwitch()) modeSwitch->SetInteractable(on && IsModeSwitchAllowed());
}

void ListScreen::SetOverlayVisible(bool on) {
  if (!overlayHost) return;
  // At most one of the two sets shows, and false hides both. The choice reads mode_, so a mode
  // change must set mode_ before it calls this.
  overlayHost->SetOfflineObjectsActive(on && mode_ == 0);
  overlayHost->SetOnlineObjectsActive(on && mode_ == 1);
}

void ListScreen::ShowCurrentRow() {
  auto page = CurrentPage();
  if (!page) return;
  // Reuses the event's handler, so the row gets the current map's title without waiting for the
  // map to change.
  if (auto view = page->CurrentView()) OnCurrentChanged(view);
}

void ListScreen::FireListTrigger() {
  if (GameData::FireTrigger(kListTrigger)) GameData::RunPendingScripts();
  // The scripts may have changed what the list shows, so the header is worked out again after they
  // have run.
  UpdateHeader();
}

void ListScreen::OnSecondTick(HubEvent&) { ScheduleRefresh(); }

void ListScreen::ScheduleRefresh() {
  // One waiting refresh is enough; further requests join it until it runs.
  if (refreshPending_) return;
  auto runner = JobRunner::Instance();
  if (!runner) return;
  // Set only once a runner is found. Set earlier, a missing runner would leave it true and block
  // every later refresh.
  refreshPending_ = true;
  const engine::Ref<ListScreen> self(this);
  // One frame later, unless the screen has gone: the panel and a selection closed meanwhile.
  runner->Start([](engine::Ref<ListScreen> screen) -> engine::Routine {
    co_yield nullptr;
    if (!screen) co_return;
    // Cleared before the work, so a request made during it can schedule another refresh.
    screen->refreshPending_ = false;
    if (screen->IsOfferOpen()) screen->offerPanel->Refresh();
    if (auto page = screen->CurrentPage()) {
      if (auto view = page->CurrentView()) view->ReplaceBlockedSelection();
    }
  }(self));
}

void ListScreen::OnPlayerLoaded() { RefreshOverlayNow(); }

void ListScreen::OnListFlagChanged() {
  UpdateModeSwitchVisibility();
  // Only a flag that came on has news for the player.
  const auto& profile = GameData::Profile();
  // The same two flags that unlock the switch in IsModeSwitchAllowed; a switch allowed by the
  // tutorial alone brings no popup.
  if (profile && (profile->IsRaidListSwitch() || profile->GetFeatureFlag())) ShowHeaderPopup();
}

void ListScreen::ShowHeaderPopup() {
  // A scene without the popup's template shows none.
  if (!header || !header->popupTemplate) return;
  // Under the header: the screen's own object stands outside the canvas.
  const auto at = header->popupAnchor ? header->popupAnchor->position() : header->transform()->position();
  auto popup = PopupLabel::Spawn(header->popupTemplate, header->transform(), at.x, at.y, at.z, kHeaderPopupSeconds, -1.0f, -1.0f);
  if (popup) popup->SetAlias(kHeaderPopupAlias);
}

void ListScreen::RefreshOverlayNow() {
  if (!overlayHost) return;
  overlayHost->Clear();
  overlayHost->SyncAll();
  overlayHost->SyncSingle();
  // The objects were just made again, so the set of the list that is not shown has to be hidden
  // anew.
  SetOverlayVisible(true);
}

}  // namespace riposte
