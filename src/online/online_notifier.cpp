/*
 * Takes the game online and back offline, and tells the rest of the game through events. SetOnline
 * runs the version and ban checks, starts the content load and returns; the outcomes then arrive
 * as callbacks. OnContentLoaded starts the client, while OnReady, OnContentFailed, OnConnectFailed
 * and OnWentOffline settle isOnline_ and isStarting_. mode_ decides along the way whether the
 * player sees the blocker and the dialogs. If the client gets ready during a fight, a queued
 * notice may put off the rebuild of the game data until another screen shows.
 */
#include "online/online_notifier.h"

#include <string>
#include <utility>

#include "content/rules/named_version_list.h"
#include "core/screens/screen_manager.h"
#include "core/services/game_content.h"
#include "online/online_services.h"
#include "data/content_service.h"
#include "data/service_settings.h"
#include "foundation/log.h"
#include "online/online_hosts.h"
#include "online/online_session.h"
#include "online/player_state.h"
#include "online/online_texts.h"
#include "online/server_error_dialog.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "protocol/command_table.h"
#include "rules/game_rules.h"
#include "rules/notice_queue.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

std::unique_ptr<OnlineNotifier>& OnlineNotifierSlot() {
  static std::unique_ptr<OnlineNotifier> notifier;
  return notifier;
}

engine::Event<>& ChangedEvent() {
  // Never destroyed: screens held in other statics leave it in their destructors at exit.
  static auto* event = new engine::Event<>();
  return *event;
}

// Without a screen manager this gives -1, which equals none of the screen numbers compared here,
// so callers need no null check.
int CurrentScreen() {
  ScreenManager* screens = ScreenManager::Existing();
  return screens ? screens->GetCurrentScreen() : -1;
}

std::int32_t LocalTutorialStep() {
  const std::shared_ptr<PlayerProfile>& profile = GameData::Profile();
  return profile ? profile->GetOptions().GetTutorialState() : 0;
}

// The last raid battle of the held player; 0 is none.
std::int64_t LastRaidBattleId() { return PlayerState::GetLastRaidBattleId().value_or(0); }

// A ban lasts until its end time is reached, so a BanUntil that already lies in the past counts as
// no ban.
bool IsBanned() { return !GameRules::IsTimeReached(PlayerState::BanUntil()); }

// The first entry with the player's own id decides. A battle that does not list the player counts
// as left, the same as the status OUT_OF_RAID.
bool StillInRaid(const protocol::RaidBattleInfo& battle) {
  const std::int64_t me = PlayerState::GetPlayerId();
  for (const auto& entry : battle.get_players()) {
    if (entry && entry->get_player_id() == me) return entry->get_status() != protocol::RaidPlayerStatus::OUT_OF_RAID;
  }
  return false;
}

void OpenRaidScreen() {
  if (ScreenManager* screens = ScreenManager::Existing()) screens->Show(OnlineNotifier::kRaidScreen);
}

// The notice the fight screen leaves for after the fight: the game went online meanwhile.
class WentOnlineNotice : public QueuedNotice {
 public:
  WentOnlineNotice() : QueuedNotice(OnlineNotifier::kWentOnlineNoticeGroup) {}
  bool CanShow() override { return CurrentScreen() != OnlineNotifier::kFightScreen; }
  void Show() override {
    // The connection may have been lost while the notice waited, so the online state is read again
    // here. Finish runs either way, so a rebuild that is no longer wanted does not leave the
    // notice unfinished.
    if (OnlineNotifier* notifier = OnlineNotifier::Existing(); notifier && notifier->IsOnline()) {
      GameData::Instance().RebuildSecondGroups(true, true);
    }
    Finish();
  }
};

// The queue keeps waiting and pending notices apart, so both are searched; looking at one alone
// could let a second notice in when the client gets ready twice during a fight.
bool WentOnlineNoticeQueued() {
  const NoticeQueue& queue = NoticeQueue::Instance();
  if (queue.HasWaiting(OnlineNotifier::kWentOnlineNoticeGroup)) return true;
  for (const QueuedNoticePtr& notice : queue.Pending()) {
    if (notice && notice->Group() == OnlineNotifier::kWentOnlineNoticeGroup) return true;
  }
  return false;
}

}  // namespace

// The flag setters can make the notifier without subscribing it, so the subscription hangs on
// subscribed_ and not on creation: the first Instance call after them still adds it.
OnlineNotifier& OnlineNotifier::Instance() {
  OnlineNotifier& notifier = Unsubscribed();
  if (!notifier.subscribed_) notifier.Subscribe();
  return notifier;
}

std::optional<std::string> OnlineNotifier::CatalogueText(const std::string& name) {
  const ServiceSettingEntry* entry = ServiceSettings::Instance().FindByName(name);
  if (!entry) return std::nullopt;
  return entry->First;
}

OnlineNotifier* OnlineNotifier::Existing() {
  return OnlineNotifierSlot().get();
}

void OnlineNotifier::ResetForTests() {
  OnlineNotifierSlot().reset();
}

OnlineNotifier::OnlineNotifier() = default;

OnlineNotifier& OnlineNotifier::Unsubscribed() {
  std::unique_ptr<OnlineNotifier>& slot = OnlineNotifierSlot();
  if (!slot) slot.reset(new OnlineNotifier());
  return *slot;
}

OnlineNotifier::~OnlineNotifier() {
  *alive_ = false;
  // screenChanged_ captures this notifier, so it has to leave the screen manager before the
  // members go.
  StopWaitingForFightEnd();
  Unsubscribe();
}

// Moves the two load handlers from the service followed so far to the current one. The same
// service again returns early, which keeps the handlers from being added twice. The shared pointer
// keeps the old service alive until they are removed from it.
void OnlineNotifier::FollowContentService() {
  std::shared_ptr<ContentService> current = GameContent::Service();
  if (current == content_) return;
  if (content_) {
    content_->remove_Loaded(contentLoaded_);
    content_->remove_LoadFailed(contentFailed_);
  }
  content_ = std::move(current);
  if (content_) {
    content_->add_Loaded(contentLoaded_);
    content_->add_LoadFailed(contentFailed_);
  }
}

// The delegates are kept as members because Unsubscribe must hand the same ones back for removal.
// The two content delegates are made before FollowContentService, which adds them.
void OnlineNotifier::Subscribe() {
  subscribed_ = true;
  contentLoaded_ = engine::Delegate<void()>::Of(this, &OnlineNotifier::OnContentLoaded);
  contentFailed_ = engine::Delegate<void()>::Of(this, &OnlineNotifier::OnContentFailed);
  FollowContentService();
  ready_ = engine::Delegate<void()>::Of(this, &OnlineNotifier::OnReady);
  connectFailed_ = engine::Delegate<void()>::Of(this, &OnlineNotifier::OnConnectFailed);
  clientOffline_ = engine::Delegate<void()>::Of(this, &OnlineNotifier::OnWentOffline);
  OnlineClient::Ready().Add(ready_);
  OnlineClient::ConnectFailed().Add(connectFailed_);
  OnlineClient::WentOffline().Add(clientOffline_);
}

void OnlineNotifier::Unsubscribe() {
  if (content_) {
    content_->remove_Loaded(contentLoaded_);
    content_->remove_LoadFailed(contentFailed_);
  }
  content_.reset();
  OnlineClient::Ready().Remove(ready_);
  OnlineClient::ConnectFailed().Remove(connectFailed_);
  OnlineClient::WentOffline().Remove(clientOffline_);
}

void OnlineNotifier::ShowBlocker(bool shown) { ScreenManager::Instance().SetOnlineLock(shown, true); }

// Unlike ShowBlocker this uses Existing: with no screen manager there is no lock to lift, and none
// is created for it.
void OnlineNotifier::HideBlocker() {
  if (ScreenManager* screens = ScreenManager::Existing()) screens->SetOnlineLock(false, true);
}

// The callers clear isOnline_ and isStarting_ first, so a listener that asks for the state during
// these events already reads offline.
void OnlineNotifier::RaiseWentOffline() {
  wentOffline_.Invoke();
  RefreshRaidList();
  ChangedEvent().Invoke();
}

void OnlineNotifier::TryGoOnline() {
  if (isOnline_) return;
  for (const char* key : kAcceptanceKeys) {
    if (!NamedVersionList::Instance().Matches(key)) {
      Log::Info(std::string("Online: not going online at start-up: key not accepted: ") + key);
      return;
    }
  }
  // Either source is enough: local step 50, or the player state's own flag. A local step of 30
  // still goes online if IsTutorialDone is true, and stops here if it is false.
  if (LocalTutorialStep() != kTutorialDoneStep && !PlayerState::IsTutorialDone()) {
    Log::Info("Online: not going online at start-up: the tutorial is not finished");
    return;
  }
  mode_ = kSilentMode;
  SetOnline(kSilentMode);
}

void OnlineNotifier::ToggleOnline() {
  if (!isOnline_) {
    SetOnline(kNormalMode);
    return;
  }
  // Already online, the button leads to the raid. OpenCurrentRaid looks after the blocker itself;
  // it is taken down here just for the case that raids are not available.
  if (UpdateRaidAvailability(true)) {
    OpenCurrentRaid();
    return;
  }
  HideBlocker();
}

// The mode is stored before the checks because CheckServerVersion and the failure handlers read
// it. A player's press during a silent attempt therefore turns that attempt to mode 0: its later
// failures show their dialogs, though no second download starts.
void OnlineNotifier::SetOnline(int mode) {
  mode_ = mode;
  Log::Info("Online: going online in mode " + std::to_string(mode));
  if (!CheckServerVersion()) {
    HideBlocker();
    if (isStarting_) {
      OnContentFailed();
      OnWentOffline();
      Log::Error("Online: the server version is not supported");
    }
    return;
  }
  if (IsBanned()) {
    if (mode_ != kSilentMode) GameRules::ShowBlockMessage();
    if (auto client = OnlineClient::Existing()) client->Stop();
    return;
  }
  if (isStarting_) return;
  if (mode_ != kSilentMode) ShowBlocker(true);
  // Set before the load starts, because OnContentLoaded and OnContentFailed ignore a load while
  // this is false. The branch without a service depends on it too.
  isStarting_ = true;
  // A restarted game has a new content service: the download is the one the game reads.
  FollowContentService();
  if (content_) {
    content_->StartLoading();
  } else {
    OnContentFailed();
  }
}

bool OnlineNotifier::CheckServerVersion() {
  if (OnlineServices::Current().IsServerVersionSupported()) return true;
  WindowManager* windows = WindowManager::Existing();
  // A box that is still the top window is not stacked again; if it was closed or covered, the next
  // check in mode 0 shows a new one.
  const bool boxOnTop = versionBox_ && windows && windows->TopWindow() == versionBox_;
  if (mode_ == kSilentMode || boxOnTop) {
    Log::Info("Online: the server version is not supported");
    return false;
  }
  versionBox_ = ShowVersionBox();
  return false;
}

WindowRef OnlineNotifier::ShowVersionBox() {
  Log::Info("Online: the version box is shown");
  return WindowHelpers::ShowMessageBox(
      online_texts::kVersionTitle, online_texts::kVersionText, std::string(online_texts::kVersionUpdate),
      std::string(online_texts::kClose), [](const WindowResult& result) {
        // Result 1 alone leads to the store; any other result just closes the box. An empty
        // configured address opens nothing.
        if (result != 1) return;
        Log::Info("Online: the version box opens the store");
        WindowHelpers::Hooks& hooks = WindowHelpers::CurrentHooks();
        const std::string address = hooks.ConfiguredUrl();
        if (!address.empty()) hooks.OpenUrl(address);
      });
}

bool OnlineNotifier::UpdateRaidAvailability(bool requested) {
  // The version check stands first, so it runs even when raids are being switched off, and in mode
  // 0 it can bring up the version box from here.
  const bool available = CheckServerVersion() && requested;
  RaidClient::SetRaidAvailable(available);
  if (const std::shared_ptr<RaidListView> list = raidList_.lock()) {
    if (available) {
      list->ShowOnline();
      return true;
    }
    list->Refresh();
    return false;
  }
  return available;
}

// Works in two steps: a held battle the player is still in is acted on at once, then the server is
// asked for the last battle by id. The result says only whether there was an id to ask about, so
// it is true even when the request could not be sent.
bool OnlineNotifier::OpenCurrentRaid() {
  const std::shared_ptr<const protocol::RaidBattleInfo> held = RaidClient::BattleInfo();
  if (held && StillInRaid(*held)) {
    // On screen 1 the raid screen is not opened at this point; the result is marked as pending
    // instead.
    if (CurrentScreen() == 1) {
      RaidClient::SetResultPending(true);
    } else {
      OpenRaidScreen();
    }
  }
  const std::int64_t battleId = LastRaidBattleId();
  if (battleId == 0) return false;
  // The blocker covers the wait only when no battle is held; with a held one the request runs
  // without locking input.
  if (!held) ShowBlocker(true);
  protocol::RaidBattleId request;
  request.set_value(battleId);
  std::weak_ptr<bool> alive = alive_;
  // The answer can come after the notifier is gone. The handler holds only a weak reference to
  // alive_, which expires with the notifier, so this is not touched then.
  const std::int32_t sent =
      OnlineClient::SendWithTimeout(protocol::Command::GetRaidBattleInfo, request, [this, alive](const RequestResult& r) {
        if (!alive.expired()) OnCurrentRaidInfo(r);
      });
  // An unsent request has no answer to take the blocker down.
  if (sent < 0) {
    HideBlocker();
    Log::Error("Online: the current raid could not be asked for");
  }
  return true;
}

void OnlineNotifier::OnCurrentRaidInfo(const RequestResult& result) {
  // Taken down before the result is looked at, so that none of the early returns below leaves
  // input locked.
  HideBlocker();
  if (!result.IsOk()) {
    Log::Error("Online: the current raid could not be had: " + std::to_string(result.GetCode()));
    return;
  }
  const auto answer = result.GetPayload<protocol::RaidBattleGetInfoResponse>();
  // An answer without a battle, or with one the player has left, opens nothing and leaves the held
  // battle as it is.
  if (!answer || !answer->get_battle() || !StillInRaid(*answer->get_battle())) return;
  RaidClient::Instance().ApplyBattleInfo(answer->get_battle(), RaidClient::TimeOf(answer->get_cool_down_finish_time()));
  OpenRaidScreen();
}

void OnlineNotifier::OnReconnectRequest() {
  if (!isOnline_) return;
  if (auto client = OnlineClient::Existing()) client->ReconnectImmediately();
}

void OnlineNotifier::OnContentLoaded() {
  Log::Debug("Online: content loaded");
  // A load nobody asked for (the shipped tables, a developer's reload) starts nothing.
  if (!isStarting_) return;
  // isStarting_ stays true here: the attempt goes on until OnReady or one of the failure handlers
  // ends it.
  OnlineClient::Instance()->Start();
}

void OnlineNotifier::OnContentFailed() {
  Log::Debug("Online: content failed");
  // A load nobody going online asked for leaves the online state as it is.
  if (!isStarting_) return;
  isOnline_ = false;
  isStarting_ = false;
  SessionHost::Current().AddJournalEntry(kContentFailedJournalEntry, 0);
  if (mode_ != kSilentMode) {
    WindowHelpers::ShowMessageBox(online_texts::kContentFailedTitle, online_texts::kContentFailedText,
                                  std::string(online_texts::kClose), std::nullopt, nullptr);
  }
  HideBlocker();
  UpdateRaidAvailability(false);
  RaiseWentOffline();
}

// Has no isStarting_ test, unlike the content handlers: losing the connection counts whether the
// game was online or still connecting. It shows no dialog of its own in either mode.
void OnlineNotifier::OnWentOffline() {
  Log::Debug("Online: went offline");
  UpdateRaidAvailability(false);
  HideBlocker();
  isOnline_ = false;
  isStarting_ = false;
  RaiseWentOffline();
}

void OnlineNotifier::OnConnectFailed() {
  Log::Debug("Online: connect failed");
  // The dialog is held back in silent mode and on the fight screen; the state is reset and the
  // events are raised all the same.
  if (mode_ != kSilentMode && CurrentScreen() != kFightScreen) ServerErrorDialog::ShowOnce(kConnectFailedDialog);
  UpdateRaidAvailability(false);
  isOnline_ = false;
  isStarting_ = false;
  HideBlocker();
  Log::Error("Online: the connection failed");
  RaiseWentOffline();
}

void OnlineNotifier::OnReady() {
  Log::Debug("Online: ready");
  isOnline_ = true;
  isStarting_ = false;
  const std::optional<int> fightKind = OnlineHost::Current().FightKind();
  // On the fight screen only fight kind 0 lets the rebuild run at once; another kind, or no known
  // kind, puts it off. Kind 2 waits for the notice, for example, while kind 0 takes the else
  // branch.
  if (CurrentScreen() == kFightScreen && (!fightKind || *fightKind != 0)) {
    // The fight is not disturbed: the content follows after it.
    if (!WentOnlineNoticeQueued()) {
      NoticeQueue::Instance().Enqueue(std::make_shared<WentOnlineNotice>());
      WaitForFightEnd();
    }
  } else {
    GameData::Instance().RebuildSecondGroups(true, true);
    const std::shared_ptr<RaidListView> list = raidList_.lock();
    if (list && list->State() == 1) {
      // isOnline_ is already true here, so ToggleOnline takes its raid path and does not start
      // another attempt.
      ToggleOnline();
    } else if (const std::int64_t battleId = LastRaidBattleId(); battleId != 0) {
      RaidClient::Instance().RequestBattleInfo(battleId);
    }
  }
  HideBlocker();
  // This and the two events also run when the rebuild was put off, so listeners may hear of going
  // online before the game data is rebuilt.
  OnlineHost::Current().RequestRulesRefresh();
  wentOnline_.Invoke();
  ChangedEvent().Invoke();
}

void OnlineNotifier::WaitForFightEnd() {
  ScreenManager* screens = ScreenManager::Existing();
  // Watching the same manager already is enough, so a repeated call adds no second handler. A
  // different manager replaces the one watched.
  if (!screens || screens == screenWatch_) return;
  StopWaitingForFightEnd();
  screenWatch_ = screens;
  screenChanged_ = engine::Delegate<void(int)>(this, [this](int screen) {
    // A change to the fight screen itself keeps the watch. The first change to another screen ends
    // it and releases the group, so one wait gives one release.
    if (screen == kFightScreen) return;
    StopWaitingForFightEnd();
    NoticeQueue::Instance().Release(kWentOnlineNoticeGroup);
  });
  screens->ScreenChanged.Add(screenChanged_);
}

void OnlineNotifier::StopWaitingForFightEnd() {
  // The manager may have been replaced since: only the one watched is left.
  if (screenWatch_ && screenWatch_ == ScreenManager::Existing()) screenWatch_->ScreenChanged.Remove(screenChanged_);
  screenWatch_ = nullptr;
}

void OnlineNotifier::RefreshRaidList() {
  if (const std::shared_ptr<RaidListView> list = raidList_.lock()) list->Refresh();
}

// This and IsOnlineMode go through Existing, so asking neither creates nor subscribes a notifier;
// without one both answer false.
bool OnlineNotifier::IsSilentMode() {
  const OnlineNotifier* notifier = Existing();
  return notifier && notifier->IsSilent();
}

bool OnlineNotifier::IsOnlineMode() {
  const OnlineNotifier* notifier = Existing();
  return notifier && notifier->IsOnline();
}

engine::Event<>& OnlineNotifier::Changed() { return ChangedEvent(); }

void OnlineNotifier::Refresh() {
  if (OnlineNotifier* notifier = Existing()) {
    notifier->UpdateRaidAvailability(false);
  } else {
    // Without a notifier the raid flag is cleared directly, so that a refresh does not create one.
    RaidClient::SetRaidAvailable(false);
  }
  ChangedEvent().Invoke();
}

void OnlineNotifier::SetSilentMode(bool silent) { Unsubscribed().mode_ = silent ? kSilentMode : kNormalMode; }

void OnlineNotifier::SetOnlineMode(bool on) { Unsubscribed().isOnline_ = on; }

}  // namespace riposte
