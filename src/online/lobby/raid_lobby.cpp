/*
 * Runs the drawer with the clan and raid chat pages, the handle that opens it and the unread
 * counts on both. Instance builds the one lobby from its prefab, and Init subscribes it to
 * windows, the connection, mutes and a tick. Taps on the handle and Open first pass
 * FireLobbyTrigger, where a script may take over; the drawer then raises ExpandedChanged, and the
 * counts, the mute state and the layout follow. Unread counts show on the handle while the drawer
 * is closed and on the tabs while it is open. Hide keeps the subscriptions, and OnDestroy drops
 * them.
 */
#include "online/lobby/raid_lobby.h"

#include <algorithm>
#include <utility>

#include "base/switch_flags.h"
#include "core/input/touch_input.h"
#include "core/sound/sound_cues.h"
#include "foundation/date_time.h"
#include "foundation/event_hub.h"
#include "foundation/log.h"
#include "online/lobby/lobby_message_list.h"
#include "online/lobby/lobby_page.h"
#include "online/lobby/lobby_sources.h"
#include "online/online_hosts.h"
#include "online/online_notifier.h"
#include "online/online_session.h"
#include "platform/engine/number_format.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/text_format.h"
#include "platform/tween/dotween.h"
#include "platform/tween/shortcuts.h"
#include "ui/text/localization.h"
#include "platform/engine/screen.h"
#include "ui/widgets/toast_panel.h"
#include "ui/windows/game_input_field.h"
#include "ui/windows/screen_fit.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"

namespace riposte {

// ---- handle ----

void RaidLobbyHandle::Init(RaidLobby* lobby) {
  lobby_ = lobby;
  SetState(1);
  SetCount(0);
  onClick().RemoveAllListeners();
  onClick().AddListener(this, &RaidLobbyHandle::OnClick);
}

// State 0 is the open drawer with the arrow at positionA; any other state uses positionB. The
// number is kept even without an arrow, since OnDrawerDragged reads it.
void RaidLobbyHandle::SetState(int state) {
  state_ = state;
  if (!arrow) return;
  const engine::Vector3 p = state == 0 ? positionA : positionB;
  arrow->set_localPosition({p.x, p.y, 0.0f});
}

void RaidLobbyHandle::SetCount(int count) {
  if (!badge || !countLabel) return;
  count_ = count;
  badge->SetActive(count > 0);
  countLabel->set_text(engine::FormatInt(count));
  if (count <= 0) return;
  // A short pulse: up to the large size, then down to the small one.
  const engine::Ref<engine::Transform> target = badge->transform();
  // Ends a pulse still running on the badge, so two sequences do not pull at its scale together.
  // SetTarget below is what lets this call find the sequence.
  engine::tween::DOTween::Kill(target);
  auto pulse = engine::tween::DOTween::Sequence();
  pulse->Append(engine::tween::DOScale(target, kPulseLarge, kPulseSeconds));
  pulse->Append(engine::tween::DOScale(target, kPulseSmall, kPulseSeconds));
  pulse->SetTarget(target);
}

// Raises HintChanged only on a real change, after the new state is stored, so setting the same
// value again causes no refresh.
void RaidLobbyHandle::SetHintHighlight(bool on) {
  const bool changed = hint_ != on;
  hint_ = on;
  if (hint) hint->SetActive(on);
  if (changed) HintChanged.Invoke();
}

void RaidLobbyHandle::OnClick() {
  RaidLobby* lobby = lobby_ ? lobby_ : RaidLobby::Existing();
  // The trigger comes before the drawer is touched: when a script takes the tap, the drawer stays
  // as it is. Expand is called directly because Open would fire the trigger a second time.
  if (lobby && lobby->FireLobbyTrigger() && lobby->drawer) {
    if (lobby->IsOpen()) {
      lobby->Close();
    } else {
      lobby->drawer->Expand(PullDownPanel::kToggleSeconds);
    }
  }
  LobbySources::PlayDrawerSound();
}

// ---- the lobby ----

int32_t RaidLobby::ConfigKind() { return configKind_ >= 0 ? configKind_ : SwitchFlags::RaidLobbyConfigKind(); }

bool RaidLobby::IsAvailable(int currentScreen, bool raidsOnline) {
  if (currentScreen != kListScreen) {
    Log::Error(engine::Format("Raid lobby: availability asked on screen {0}", currentScreen));
    return false;
  }
  // Kind 1 turns the lobby on, kind 2 follows raidsOnline, and other kinds turn it off. A
  // configKind_ of 0 or more takes the place of the flag's value.
  switch (ConfigKind()) {
    case 1:
      return true;
    case 2:
      return raidsOnline;
    default:
      return false;
  }
}

// Idle means there is no hint to give: the hub panel was already opened or the hint's script
// cannot run.
bool RaidLobby::HintIdle() { return hubPanelOpened_ || !LobbySources::ScriptCanRun(kHintTrigger); }

void RaidLobby::ResetForTests() {
  if (instance_) engine::Object::DestroyImmediate(instance_->gameObject());
  instance_ = nullptr;
  configKind_ = -1;
  shownOnce_ = false;
  hubPanelOpened_ = false;
}

// Builds the lobby on first use and returns null if the prefab or its component is missing.
// Callers that must not create it use Existing or HasInstance.
RaidLobby* RaidLobby::Instance() {
  if (instance_) return instance_.get();
  EnsurePrefab();
  auto prefab = engine::Prefabs::Template(kPrefabPath);
  if (!prefab) return nullptr;
  UiRoot& root = UiRoot::Instance();
  auto copy = engine::Object::Instantiate(prefab, root.panelLayerB, false);
  copy->set_name("RaidLobby");
  auto lobby = copy->GetComponent<RaidLobby>();
  if (!lobby) return nullptr;
  // Set before Init, so code that Init reaches finds this lobby instead of building another.
  instance_ = lobby;
  lobby->Init();
  return instance_.get();
}

void RaidLobby::FitToScreen() {
  auto* rect = dynamic_cast<engine::RectTransform*>(transform().get());
  if (!rect) return;
  // The screen's size less the fitter's margin each side. Not ScreenFit::Apply: its insets are
  // offsets, which on a rect anchored at a point would take its whole width.
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  float margin = 0.0f;
  if (ScreenFit::IsWiderThan16x9()) {
    if (auto* root = dynamic_cast<engine::RectTransform*>(transform()->root().get())) margin = ScreenFit::Margin(root);
  }
  // A screen 2400 wide with a margin of 240 gives 2400 - 480 = 1920. The lower bound of 0 prevents
  // a negative width. UpdateLayout follows because its side bands are computed from this size.
  rect->set_sizeDelta({std::max(0.0f, width - 2.0f * margin), height});
  UpdateLayout();
}

void RaidLobby::Init() {
  // A missing part is logged and nothing more; the steps below check their parts and go on with
  // the rest.
  if (!drawer || !handle || !clanPage || !raidPage || !content || !subPanelPrefabs[0] || !subPanelPrefabs[2]) {
    Log::Error("Raid lobby: its prefab misses a drawer, handle, page or panel");
  }
  instance_ = engine::Ref<RaidLobby>(this);
  FitToScreen();
  ScreenFit::Changed().Add(this, &RaidLobby::FitToScreen);
  mute_ = LobbySources::MuteMillis();
  if (handle) {
    handle->Init(this);
    OnlineHost::Current().BindHubButton(handle->gameObject());
  }
  tabs_.Init(this);
  Subscribe();
  if (drawer) {
    // Set up before the listeners are added, so nothing the drawer raises during setup reaches the
    // lobby.
    drawer->SetUp(0);
    drawer->ExpandedChanged.Add(this, &RaidLobby::OnDrawerExpanded);
    drawer->DragStarted.Add(this, &RaidLobby::OnDrawerDragged);
  }
  UpdateHandleBadge();
  UpdateLayout();
  if (handle) {
    // The first highlight is set before the listener is added, so it does not cause a refresh
    // during Init.
    handle->SetHintHighlight(!HintIdle());
    // The hint's end refreshes the pages the script may have changed.
    handle->HintChanged.Add(this, &RaidLobby::Refresh);
  }
}

void RaidLobby::Subscribe() {
  // The flag keeps a second call from adding each handler twice, and Unsubscribe does nothing
  // unless it is set.
  if (subscribed_) return;
  subscribed_ = true;
  // With no window left, or a top that is not a WindowBase, the cast gives null, which puts the
  // lobby back on its usual layer.
  WindowManager::Instance().TopWindowChanged().Add(this, [this](const WindowRef& top) {
    OnTopWindowChanged(dynamic_cast<WindowBase*>(top.get()));
  });
  OnlineClient::Ready().Add(this, &RaidLobby::Refresh);
  OnlineClient::ConnectFailed().Add(this, &RaidLobby::Refresh);
  OnlineClient::WentOffline().Add(this, &RaidLobby::Refresh);
  OnlineNotifier::Changed().Add(this, &RaidLobby::Refresh);
  LobbySources::Watch(this);
  LobbySources::AddMuteListener(this, [this](int64_t millis) { OnMute(millis); });
  if (auto hub = EventHub::Instance()) hub->AddListener(EventHub::kTickKey, EventBehaviour::Listener::Of(this, &RaidLobby::OnSecondTick));
}

void RaidLobby::Unsubscribe() {
  if (!subscribed_) return;
  subscribed_ = false;
  // Existing, so that teardown does not create a window manager.
  if (auto* windows = WindowManager::Existing()) windows->TopWindowChanged().RemoveAll(this);
  OnlineClient::Ready().RemoveAll(this);
  OnlineClient::ConnectFailed().RemoveAll(this);
  OnlineClient::WentOffline().RemoveAll(this);
  OnlineNotifier::Changed().RemoveAll(this);
  LobbySources::Unwatch(this);
  LobbySources::RemoveMuteListener(this);
  if (auto hub = EventHub::Instance()) hub->RemoveListener(EventHub::kTickKey, EventBehaviour::Listener::Of(this, &RaidLobby::OnSecondTick));
}

// A deactivated lobby covers nothing, whatever its drawer's state, so OnDisable reports 0 and this
// call restores the real value.
void RaidLobby::OnEnable() { ReportCover(IsOpen()); }

void RaidLobby::OnDisable() { ReportCover(false); }

void RaidLobby::ReportCover(bool open) {
  float right = 0.0f;
  auto* rect = drawer ? dynamic_cast<engine::RectTransform*>(drawer->transform().get()) : nullptr;
  if (open && rect) {
    // The drawer's right edge in screen pixels.
    right = engine::RectTransformUtility::WorldToScreenPoint(nullptr, rect->GetWorldCorners()[2]).x;
  }
  // A closed or missing drawer reports 0, meaning that no part of the screen's left side is
  // covered.
  ToastPanel::SetCoveredLeft(right);
}

void RaidLobby::OnDestroy() {
  ReportCover(false);
  StopCloseCheck();
  ScreenFit::Changed().RemoveAll(this);
  Unsubscribe();
  if (handle) handle->HintChanged.RemoveAll(this);
  if (drawer) {
    drawer->ExpandedChanged.RemoveAll(this);
    drawer->DragStarted.RemoveAll(this);
  }
  // Only this lobby's own entry is cleared, so a newer instance would keep its place.
  if (instance_.get() == this) instance_ = nullptr;
}

void RaidLobby::Show() {
  // Stays set after Hide, which is how the profile popup knows that it may bring the lobby back.
  shownOnce_ = true;
  gameObject()->SetActive(true);
  // Each screen has its own hub: the handle is its button again.
  if (handle) OnlineHost::Current().BindHubButton(handle->gameObject());
  UpdateLayout();
}

void RaidLobby::Hide() { gameObject()->SetActive(false); }

void RaidLobby::Open() {
  // A delayed close from an earlier tap outside would otherwise shut the drawer just after it
  // opened.
  StopCloseCheck();
  if (FireLobbyTrigger() && drawer) drawer->Expand(PullDownPanel::kToggleSeconds);
}

void RaidLobby::Close() {
  if (drawer) drawer->Collapse(PullDownPanel::kToggleSeconds);
  StopCloseCheck();
}

bool RaidLobby::IsOpen() const { return drawer && drawer->IsExpanded(); }

bool RaidLobby::IsDrawerMoving() const {
  return drawer && (drawer->IsAnimating() || drawer->IsDragging() || drawer->State() == PullDownPanel::kMoving);
}

void RaidLobby::AddPage(int type, bool select) {
  // Adding a type twice does nothing, and select is then ignored as well.
  if (pages_.count(type)) return;
  LobbyPage* page = nullptr;
  if (type == kRaidPage && raidPage) {
    raidPage->Init(this, kRaidPage);
    page = raidPage.get();
  } else if (type == kClanPage && clanPage) {
    clanPage->Init(this, kClanPage);
    page = clanPage.get();
  } else if (type != kRaidPage && type != kClanPage) {
    Log::Error(engine::Format("Raid lobby: no page of type {0}", type));
    return;
  }
  // Returns before the type is recorded, so a page without its tab button can be added later.
  if (!page || !page->tabButton) return;
  page->EnsureChat();
  page->Hide();
  page->tabButton->gameObject()->SetActive(true);
  tabs_.AddTab(page->tabButton, engine::Ref<TabPanel>(page));
  pages_[type] = page;
  if (select) {
    // The new tab is the last one: with two tabs its index is 1.
    tabs_.Select(tabs_.Count() - 1);
  } else {
    RefreshTabs();
  }
}

void RaidLobby::SelectPage(int type) {
  if (!pages_.count(type)) {
    Log::Error(engine::Format("Raid lobby: page {0} was never added, so it cannot be selected", type));
    return;
  }
  const int32_t index = TabIndexOf(type);
  // Selecting the current page again is skipped, so it raises no second selection.
  if (index >= 0 && index != tabs_.CurrentIndex()) tabs_.SelectTab(index);
}

LobbyPage* RaidLobby::PageOf(int type) const {
  const auto it = pages_.find(type);
  return it == pages_.end() ? nullptr : it->second;
}

LobbyPage* RaidLobby::SelectedPage() const { return dynamic_cast<LobbyPage*>(tabs_.CurrentPage().get()); }

int RaidLobby::SelectedType() const {
  const LobbyPage* page = SelectedPage();
  return page ? page->Type() : 0;
}

engine::Ref<engine::GameObject> RaidLobby::CreateSubPanel(int prefab, LobbyPage* page) {
  // The number counts from 1, so prefab 3 is slot 2. Numbers outside the array give null.
  if (prefab < 1 || prefab > static_cast<int>(subPanelPrefabs.size())) return nullptr;
  const auto& original = subPanelPrefabs[static_cast<size_t>(prefab - 1)];
  if (!original || !page) return nullptr;
  auto panel = engine::Object::Instantiate(original, page->transform(), false);
  panel->SetActive(true);
  if (auto list = panel->GetComponentInChildren<LobbyMessageList>(true)) list->Bind(page);
  auto field = panel->GetComponentInChildren<GameInputField>(true);
  // A page's type doubles as its chat channel, both for sending and for the unread counts.
  const int channel = page->Type();
  // Buttons are recognised by their object's name, so renaming one in a prefab leaves it without
  // its action. Listeners are cleared first so that one tap acts once.
  for (const auto& button : panel->GetComponentsInChildren<engine::Button>(true)) {
    const std::string& name = button->gameObject()->name();
    auto& click = button->onClick();
    if (name == "CreateRaidButton") {
      click.RemoveAllListeners();
      if (auto* raid = dynamic_cast<LobbyRaidPage*>(page)) click.AddListener(raid, &LobbyRaidPage::OpenCreateRaidWindow);
    } else if (name == "SendButton" && field) {
      click.RemoveAllListeners();
      // The field is captured as an engine reference and tested again at the tap, since it may
      // have been destroyed by then. Empty text is not sent.
      click.AddListener([field, channel] {
        if (!field || field->text().empty()) return;
        LobbySources::SendChat(field->text(), channel);
        field->Clear();
      });
    } else if (name == "SearchButton") {
      click.RemoveAllListeners();
      click.AddListener([this] {
        // The drawer closes before the window opens, so it does not stand open beside it.
        Close();
        WindowHelpers::ShowClanWindow36();
      });
    } else if (name == "CreateClanButton") {
      click.RemoveAllListeners();
      click.AddListener([this] {
        Close();
        WindowHelpers::ShowClanWindow32();
      });
    }
  }
  return panel;
}

void RaidLobby::StopCloseCheck() {
  if (closeJob_) StopCoroutine(closeJob_);
  closeJob_ = {};
}

bool RaidLobby::FireLobbyTrigger() {
  // False tells the caller to stop, because a script took the tap and is run at once. True lets
  // the caller go on, with the highlight switched off.
  if (LobbySources::FireTrigger(kHintTrigger)) {
    LobbySources::RunPendingScripts();
    return false;
  }
  if (handle) handle->SetHintHighlight(false);
  return true;
}

// True means the caller may continue: either no hint is due and nothing is fired, or the trigger
// found no script.
bool RaidLobby::TryHint() { return HintIdle() || FireLobbyTrigger(); }

void RaidLobby::OnMute(int64_t millis) {
  mute_ = millis;
  RefreshMuteState();
}

void RaidLobby::Refresh() {
  // Only an open drawer counts as reading; with it closed, the unread count has to stay.
  if (IsOpen()) MarkPageRead(SelectedPage());
  RefreshTabs();
  RefreshMuteState();
}

void RaidLobby::RefreshTabs() {
  bool selectedGone = false;
  for (int32_t i = 0; i < tabs_.Count(); ++i) {
    auto* page = dynamic_cast<LobbyPage*>(tabs_.GetPage(i).get());
    if (!page) continue;
    const bool available = page->IsAvailable();
    if (!available) {
      page->Hide();
      // Each unavailable page overwrites the flag: the last one in tab order decides.
      selectedGone = i == tabs_.CurrentIndex();
    } else if (i == tabs_.CurrentIndex()) {
      page->Show();
    }
    if (auto button = tabs_.GetButton(i)) button->gameObject()->SetActive(available);
  }
  // Done after the loop, so the current index does not change while the tabs are being walked.
  if (selectedGone) tabs_.SelectNeighbour();
}

void RaidLobby::RefreshMuteState() {
  // Acts only while the raid page is in front in an open drawer, so the mute message does not
  // appear to a player who is elsewhere.
  if (!IsOpen() || SelectedType() != kRaidPage) return;
  const int64_t now = LobbySources::ServerNow();
  const int64_t m = mute_;
  // A negative value is a mute without end; otherwise it is the server time in milliseconds when
  // the mute ends. With m = 5000, a time of 4000 is still muted and 6000 is not; 0 means no mute.
  if (m < 0 || now < m) {
    std::string body;
    if (m < 0) {
      body = Localization::Get(kMutedForGood);
    } else {
      // Milliseconds become whole seconds: 1500999 gives 1500.
      body = Localization::Get(kMutedUntil, {LobbySources::FormatLocalDateTime(m / 1000)});
    }
    LobbySources::ShowMessage(kMuteTitle, body);
    // Moving to the clan page runs this method again through OnTabSelected, but it returns at its
    // first check, so the message is shown once.
    SelectPage(kClanPage);
  }
  // The shown page's own tab stays not interactable: it marks the selection.
  const int32_t raidTab = TabIndexOf(kRaidPage);
  if (raidTab >= 0) tabs_.SetTabEnabled(raidTab, m >= 0 && m < now && raidTab != tabs_.CurrentIndex());
}

// The index depends on the order in which the pages were added, so it is looked up each time; -1
// means the type has no tab.
int32_t RaidLobby::TabIndexOf(int type) const {
  for (int32_t i = 0; i < tabs_.Count(); ++i) {
    const auto* page = dynamic_cast<const LobbyPage*>(tabs_.GetPage(i).get());
    if (page && page->Type() == type) return i;
  }
  return -1;
}

void RaidLobby::MarkPageRead(LobbyPage* page) {
  if (!page) return;
  // Only the page in front is marked as read. For another page just the number on its tab is
  // updated.
  if (page->IsShown()) LobbySources::ResetUnread(page->Type());
  if (page->tabButton) page->tabButton->SetCount(LobbySources::Unread(page->Type()));
}

void RaidLobby::UpdateHandleBadge() {
  if (!handle) return;
  // Both channels are added up: 2 unread in the raid and 3 in the clan show 5. An open drawer
  // shows 0, since the tabs carry the counts then.
  handle->SetCount(IsOpen() ? 0 : LobbySources::Unread(kRaidPage) + LobbySources::Unread(kClanPage));
}

void RaidLobby::OnUnreadChanged(int type) {
  if (!IsOpen()) {
    UpdateHandleBadge();
  } else {
    // PageOf may give null for a type that was never added, and MarkPageRead accepts that.
    MarkPageRead(PageOf(type));
  }
}

void RaidLobby::OnOpened() {
  for (const auto& [type, page] : pages_) MarkPageRead(page);
  UpdateHandleBadge();
  RefreshMuteState();
  changed_.Invoke();
}

void RaidLobby::OnTabSelected(int32_t index) {
  (void)index;
  if (IsOpen()) MarkPageRead(SelectedPage());
  RefreshMuteState();
}

void RaidLobby::OnDrawerExpanded(bool open) {
  ReportCover(open);
  OnlineHost::Current().SetHubSidePanelOpen(open);
  if (open) {
    OnOpened();
    if (handle) handle->SetState(0);
  } else {
    if (handle) handle->SetState(1);
    UpdateHandleBadge();
  }
  UpdateLayout();
}

void RaidLobby::OnDrawerDragged() {
  // When a drag starts from the closed state, the arrow turns at once instead of waiting for the
  // drawer to report that it is open.
  if (handle && handle->GetState() == 1) handle->SetState(0);
}

void RaidLobby::OnTopWindowChanged(WindowBase* top) {
  UiRoot* root = UiRoot::Existing();
  if (!root) return;
  // Full windows cover the drawer: it moves under the first layer while one is on top.
  const bool full = top != nullptr && !LobbySources::KeepsLobbyOnTop(top);
  const auto& parent = full ? root->panelLayerA : root->panelLayerB;
  // The parent is changed only when it differs, and the false keeps the local placement instead of
  // the world position.
  if (parent && transform()->parent() != parent.get()) transform()->SetParent(parent, false);
}

void RaidLobby::OnSecondTick(HubEvent&) { Tick(); }

void RaidLobby::Tick() {
  CheckTapOutside();
  UpdateLayout();
}

void RaidLobby::CheckTapOutside() {
  // Tested only with the drawer at rest and open. A pending check also blocks a new one, so
  // holding the finger down does not restart the delay.
  if (IsDrawerMoving() || !IsOpen() || CloseCheckPending() || !tapOutsideArea) return;
  if (!TouchInput::IsInsideAny({tapOutsideArea}, false)) return;
  closeJob_ = StartCoroutine(CloseLater());
}

engine::Routine RaidLobby::CloseLater() {
  co_yield engine::WaitForSeconds{static_cast<float>(kCloseDelaySeconds)};
  // Cleared before Close, which would otherwise stop this very coroutine through StopCloseCheck.
  closeJob_ = {};
  Close();
  LobbySources::PlayDrawerSound();
}

void RaidLobby::UpdateLayout() {
  const int flags = LobbySources::HubPanelFlags();
  const bool any = (flags & 0xF) != 0;
  // The layout runs on each tick, so objects are switched only when their state differs.
  if (noticeObject && noticeObject->activeSelf() != any) noticeObject->SetActive(any);
  const bool wide = ScreenFit::IsWiderThan16x9();
  const bool first = (flags & 0x1) != 0;
  const bool others = (flags & 0xE) != 0;
  // On a wide screen, flags 0x1 alone hide both sides, 0x4 shows both and 0 shows only the second.
  // On a narrower screen both are hidden.
  const std::array<bool, 2> shown = {wide && others, wide && !(first && !others)};
  auto* own = dynamic_cast<engine::RectTransform*>(transform().get());
  // The band each side of the 16:9 middle of the lobby's own rect.
  const engine::Vector2 size = own ? own->sizeDelta() : engine::Vector2::zero();
  // A rect of 2400 by 1080 has a 16:9 middle of 1920, which leaves (2400 - 1920) / 2 = 240 on each
  // side. Without a height the band is 0.
  const float band = size.y > 0.0f ? (size.x - ScreenFit::ClampWidth(size.x, size.y)) / 2.0f : 0.0f;
  // The index is shared with shown, which has two entries, so there must not be more than two side
  // elements.
  for (std::size_t i = 0; i < sideElements.size(); ++i) {
    const auto& side = sideElements[i];
    if (!side) continue;
    if (side->gameObject()->activeSelf() != shown[i]) side->gameObject()->SetActive(shown[i]);
    if (!shown[i]) continue;
    // Element 0 sits on the left edge and element 1 on the right. Anchor and pivot share the edge,
    // so the band grows inwards from it, and the anchors from 0 to 1 stretch it over the full
    // height.
    const float edge = i == 0 ? 0.0f : 1.0f;
    side->set_anchorMin({edge, 0.0f});
    side->set_anchorMax({edge, 1.0f});
    side->set_pivot({edge, 0.5f});
    side->set_sizeDelta({band, 0.0f});
    side->set_anchoredPosition({0.0f, 0.0f});
  }
}

std::string RaidLobby::DumpState() const {
  return engine::Format("open={0} pages={1} selected={2} mute={3}", IsOpen() ? "yes" : "no",
                        static_cast<int>(pages_.size()), SelectedType(), mute_);
}

}  // namespace riposte
