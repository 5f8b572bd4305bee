/*
 * Keeps the raid list of the current clan in step with the server and tells listeners about each
 * change. Requests carry the caller's callback as user state; an accepted answer updates the list
 * where it brings a raid or an id, and the callback is then taken out and run. Pushes go through
 * the same add, update and remove steps, so an answer and a push for one raid end in one held
 * record. The list lives in the clan object itself, and SetClan must have supplied one before
 * anything is held. A reminder notice leads the player back to an open raid room once the screen
 * and windows allow it.
 */
#include "online/clans/clan_raid_client.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/screens/screen_host.h"
#include "core/screens/screen_manager.h"
#include "foundation/log.h"
#include "online/clans/clan_manager.h"
#include "online/common_ui/server_error_dialog.h"
#include "online/online_hosts.h"
#include "online/online_session.h"
#include "online/player_state.h"
#include "online/raids/raid_client.h"
#include "online/raids/raid_window.h"
#include "protocol/command_table.h"
#include "protocol/session_messages.h"
#include "ui/text/localization.h"
#include "ui/text/server_text.h"
#include "ui/widgets/toast_panel.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

using protocol::Command;

// Which command each row of the clan raid requests goes by: the names stand, the rows decide.
constexpr std::string_view kCreate = Command::CreateClanRaid;
constexpr std::string_view kJoin = Command::JoinClanRaid;
constexpr std::string_view kLeave = Command::GetClanRaid;
constexpr std::string_view kKick = Command::KickFromClanRaid;
constexpr std::string_view kStart = Command::ClanRaidAction;
constexpr std::string_view kDisband = Command::LeaveClanRaid;
// The raid-exists box's body is composed text with the leader's name in it.

bool HasMember(const protocol::ClanRaid& raid, std::int64_t playerId) {
  const auto& members = raid.get_members();
  return std::find(members.begin(), members.end(), playerId) != members.end();
}

// Each handler of the callback in turn; one that throws is logged and the caller goes on.
template <class Callback, class... A>
void CallBack(const std::any& state, const char* what, A&&... args) {
  // any_cast needs the exact type the request stored: a RaidCallback is found just as
  // RaidCallback. A mismatch, or an empty callback from a caller that wants no answer, ends here
  // quietly.
  const Callback* callback = std::any_cast<Callback>(&state);
  if (!callback || !*callback) return;
  try {
    (*callback)(std::forward<A>(args)...);
  } catch (const std::exception& e) {
    Log::Error(std::string(what) + " failed");
    Log::Exception(e);
  } catch (...) {
    Log::Error(std::string(what) + ": a callback failed");
  }
}

// A request the session ended (its ceiling, a lost connection) fails without a dialog: the
// session's own dialog speaks for it.
bool SessionEnded(const RequestResult& result) { return result.IsTimeout() || result.IsCode102(); }

}  // namespace

ClanRaidClient::ClanRaidClient() {
  HookScreens();
  WindowManager::Instance().WindowClosed().Add(this, &ClanRaidClient::OnWindowClosed);
}

// The screen manager may come up after the client: each new clan tries again.
void ClanRaidClient::HookScreens() {
  // Without this flag each SetClan would subscribe again and one screen change would be handled
  // several times.
  if (hooked_) return;
  if (ScreenManager* screens = ScreenManager::Existing()) {
    screens->ScreenChanged.Add(this, &ClanRaidClient::OnScreenChanged);
    hooked_ = true;
  }
}

// The managers may be gone already at teardown, so both are looked up with Existing and skipped
// when null. The handlers must go, since they would otherwise be called on a destroyed client.
ClanRaidClient::~ClanRaidClient() {
  if (hooked_) {
    if (ScreenManager* screens = ScreenManager::Existing()) screens->ScreenChanged.RemoveAll(this);
  }
  if (WindowManager* windows = WindowManager::Existing()) windows->WindowClosed().RemoveAll(this);
}

// The hooks through which a ClanManager makes and asks its raid client. They capture nothing and
// find the client through the manager they are given; without a client SetClan does nothing and
// both queries answer false.
ClanRaidHosts ClanRaidClient::MakeHosts() {
  ClanRaidHosts hosts;
  hosts.make = [](ClanManager&) { return std::make_shared<ClanRaidClient>(); };
  hosts.setClan = [](ClanManager& clans, const std::shared_ptr<protocol::Clan>& clan) {
    if (ClanRaidClient* client = clans.RaidClient()) client->SetClan(clan);
  };
  hosts.isInOpenRaid = [](const ClanManager& clans) {
    return clans.RaidClient() != nullptr && clans.RaidClient()->IsInOpenRaid();
  };
  hosts.isInAnyRaid = [](const ClanManager& clans) {
    return clans.RaidClient() != nullptr && clans.RaidClient()->IsInAnyRaid();
  };
  return hosts;
}

// Null without a clan manager or while it has no raid client, so callers test the result.
ClanRaidClient* ClanRaidClient::Current() {
  const auto clans = ClanManager::Current();
  return clans ? clans->RaidClient() : nullptr;
}

void ClanRaidClient::RegisterPushes(PushRegistry& registry) {
  // The current client when the push arrives, so a replaced clan manager is followed.
  registry.Add(Command::ClanRaidCreated, [](const RequestResult& r) {
    if (ClanRaidClient* client = Current()) client->OnRaidCreatedPush(r);
  });
  registry.Add(Command::ClanRaidUpdated, [](const RequestResult& r) {
    if (ClanRaidClient* client = Current()) client->OnRaidChangedPush(r);
  });
  registry.Add(Command::ClanRaidRemoved, [](const RequestResult& r) {
    if (ClanRaidClient* client = Current()) client->OnRaidRemovedPush(r);
  });
}

// ---- sources ----

std::int32_t ClanRaidClient::Send(std::string_view command, const protocol::Message& message, ResultHandler answer,
                                  std::any userState) {
  // A function set in sources_ takes the place of the live service; the small accessors below
  // follow the same pattern. With neither a source nor an online client, -1 comes back and the
  // answer handler never runs.
  if (sources_.send) return sources_.send(command, message, std::move(answer), std::move(userState));
  if (!OnlineClient::Existing()) {
    Log::Error("Clan raid: no online client for " + std::string(command));
    return -1;
  }
  // The raid room may wait on the answer: the command's time-out ends it.
  return OnlineClient::SendWithTimeout(command, message, std::move(answer), std::move(userState));
}

std::int64_t ClanRaidClient::LocalPlayerId() const {
  return sources_.localPlayerId ? sources_.localPlayerId() : PlayerState::GetPlayerId();
}

bool ClanRaidClient::InClan() const { return sources_.inClan ? sources_.inClan() : PlayerState::IsInClan(); }

void ClanRaidClient::SetWasInClanRaid(bool flag) {
  if (sources_.setWasInClanRaid) {
    sources_.setWasInClanRaid(flag);
    return;
  }
  PlayerState::SetWasInClanRaid(flag, true);
}

void ClanRaidClient::ShowError(std::int32_t code) {
  if (sources_.showError) {
    sources_.showError(code);
    return;
  }
  ServerErrorDialog::ShowOnce(code);
}

NoticeQueue* ClanRaidClient::Notices() { return sources_.notices ? sources_.notices() : &NoticeQueue::Instance(); }

// ---- clan ----

void ClanRaidClient::SetClan(std::shared_ptr<protocol::Clan> clan) {
  // A null clan is ignored and the former one stays held, which is why the membership queries also
  // ask InClan. The new clan is stored before the event, so listeners that query the client see
  // the new list, and the reminder is judged on it too.
  if (!clan) return;
  HookScreens();
  clan_ = std::move(clan);
  RaidsReset.Invoke(CopyRaids());
  RemindRaidRoom();
}

// A new list without the null entries. The records themselves are shared with the clan, so
// changing one through the copy changes the held raid.
ClanRaidClient::RaidList ClanRaidClient::CopyRaids() const {
  if (!clan_) return {};
  RaidList raids;
  for (const auto& raid : clan_->get_raids()) {
    if (raid) raids.push_back(raid);
  }
  return raids;
}

// ---- requests ----

void ClanRaidClient::Request(std::int32_t bossId, RaidCallback callback) {
  // One raid per boss: when the clan already has one, nothing is sent, the callback is dropped and
  // a box offers the way to the raid.
  if (const RaidPtr existing = FindRaidByBoss(bossId)) {
    std::string leader = Localization::Get(kUnknownLeader);
    // The first member is the leader. The unknown-leader text stays when the raid has no members
    // or the leader isn't found in the clan; a found member without a display name gives an empty
    // name instead.
    if (!existing->get_members().empty()) {
      const std::int64_t leaderId = existing->get_members().front();
      std::optional<std::string> name;
      if (sources_.memberName) {
        name = sources_.memberName(leaderId);
      } else if (clan_) {
        if (const auto member = clan_->FindMember(leaderId)) name = member->get_display_name().value_or(std::string());
      }
      if (name) leader = *name;
    }
    // The leader's name is the server's: literal text, never an alias or a template.
    const std::string body = ServerText::Fill(kExistsBody, {leader});
    auto onResult = [this](int result) { OnGoToRaidResult(result); };
    if (sources_.showExistsBox) {
      sources_.showExistsBox(body, onResult);
    } else {
      WindowHelpers::ShowMessageBox(
          kExistsTitle, body, std::string(kGoToRaid), std::string(kSecondCaption),
          [onResult](const WindowResult& result) { onResult(result.value_or(0)); }, 1, 0, false, false, {},
          ServerText::BoxFlags());
    }
    return;
  }
  protocol::Int32 request;
  request.set_value(bossId);
  // The callback travels as user state, not in the lambda, and OnCreateReply takes it out again.
  // It is stored as a RaidCallback, the type CallBack must ask for.
  Send(kCreate, request, [this](const RequestResult& r) { OnCreateReply(r); }, std::move(callback));
}

void ClanRaidClient::JoinRaid(std::int64_t raidId, RaidCallback callback) {
  protocol::Int64 request;
  request.set_value(raidId);
  Send(kJoin, request, [this](const RequestResult& r) { OnRaidReply(r); }, std::move(callback));
}

void ClanRaidClient::LeaveRaid(RaidCallback callback) {
  Send(kLeave, protocol::NullDTO(), [this](const RequestResult& r) { OnRaidReply(r); }, std::move(callback));
}

void ClanRaidClient::KickMember(std::int64_t playerId, RaidCallback callback) {
  protocol::Int64 request;
  request.set_value(playerId);
  Send(kKick, request, [this](const RequestResult& r) { OnRaidReply(r); }, std::move(callback));
}

void ClanRaidClient::StartBattle(StartCallback callback) {
  Send(kStart, protocol::NullDTO(), [this](const RequestResult& r) { OnStartReply(r); }, std::move(callback));
}

void ClanRaidClient::DisbandRaid(DisbandCallback callback) {
  Send(kDisband, protocol::NullDTO(), [this](const RequestResult& r) { OnDisbandReply(r); }, std::move(callback));
}

// ---- queries ----

ClanRaidClient::RaidPtr ClanRaidClient::FindRaid(std::int64_t raidId) const {
  // The result shares ownership, so a caller's record stays valid after it is replaced or removed
  // in the list.
  if (!clan_) return nullptr;
  for (const auto& raid : clan_->get_raids()) {
    if (raid && raid->get_id() == raidId) return raid;
  }
  return nullptr;
}

ClanRaidClient::RaidPtr ClanRaidClient::FindRaidByBoss(std::int32_t bossId) const {
  if (!clan_) return nullptr;
  for (const auto& raid : clan_->get_raids()) {
    if (raid && raid->get_boss_id() == bossId) return raid;
  }
  return nullptr;
}

bool ClanRaidClient::IsLeader(const protocol::ClanRaid* raid) const {
  // Leadership goes by position, not by a field: in members 7, 9, 12 player 7 leads. The order the
  // server sends must therefore be kept.
  if (!raid || raid->get_members().empty()) return false;
  return raid->get_members().front() == LocalPlayerId();
}

bool ClanRaidClient::IsMember(const protocol::ClanRaid* raid) const {
  return raid && HasMember(*raid, LocalPlayerId());
}

bool ClanRaidClient::IsInAnyRaid() const {
  // InClan is asked as well because clan_ can outlive the membership; the old list would otherwise
  // still count the player as a raider.
  if (!InClan() || !clan_) return false;
  const std::int64_t own = LocalPlayerId();
  return std::any_of(clan_->get_raids().begin(), clan_->get_raids().end(),
                     [own](const RaidPtr& raid) { return raid && HasMember(*raid, own); });
}

ClanRaidClient::RaidPtr ClanRaidClient::GetOwnRaid() const {
  if (!InClan() || !clan_) return nullptr;
  const std::int64_t own = LocalPlayerId();
  // The first raid with the player wins, should the list ever hold two.
  for (const auto& raid : clan_->get_raids()) {
    if (raid && HasMember(*raid, own)) return raid;
  }
  return nullptr;
}

bool ClanRaidClient::IsInOpenRaid() const {
  if (!IsInAnyRaid()) return false;
  const RaidPtr own = GetOwnRaid();
  // Open means not yet in battle. A raid whose battle has begun still counts for IsInAnyRaid, but
  // gives false here.
  return own && !own->get_in_battle();
}

std::shared_ptr<const RaidBossDef> ClanRaidClient::GetBossDef(const protocol::ClanRaid* raid) const {
  if (!raid) return nullptr;
  if (sources_.bossDef) return sources_.bossDef(raid->get_boss_id());
  return RaidWindow::FindBossDef(raid->get_boss_id());
}

void ClanRaidClient::RefreshAllRaids() {
  // Runs over a copy, so a listener that adds or removes a raid doesn't invalidate the loop.
  for (const RaidPtr& raid : CopyRaids()) RaidChanged.Invoke(raid);
}

// ---- list changes ----

void ClanRaidClient::AddRaid(const RaidPtr& raid) {
  if (!clan_ || !raid) return;
  // The create answer and the raid-opened push both bring the new raid: it is held once, the
  // later record replacing the earlier, and a second arrival is a change.
  if (FindRaid(raid->get_id())) {
    ReplaceRaid(raid);
    RaidChanged.Invoke(raid);
    return;
  }
  clan_->get_raids().push_back(raid);
  RaidAdded.Invoke(raid);
}

// Swaps the record in place, so the raid keeps its position in the list. Callers check clan_ and
// raid for null first; neither is tested here.
void ClanRaidClient::ReplaceRaid(const RaidPtr& raid) {
  auto& raids = clan_->get_raids();
  auto it = std::find_if(raids.begin(), raids.end(),
                         [&](const RaidPtr& held) { return held && held->get_id() == raid->get_id(); });
  if (it == raids.end()) {
    Log::Error("Clan raid: no raid to replace");
    return;
  }
  *it = raid;
}

void ClanRaidClient::UpdateRaid(const RaidPtr& raid) {
  if (!clan_ || !raid) return;
  // Held by its own pointer, because the old record is still read after ReplaceRaid has dropped it
  // from the list.
  const RaidPtr old = FindRaid(raid->get_id());
  if (!old) {
    AddRaid(raid);
    return;
  }
  ReplaceRaid(raid);
  RaidChanged.Invoke(raid);
  // Leadership is judged on the record before the change, and a leader's flag is left alone. For
  // example, members 7, 9 become 7: for player 9, removed from the raid, the flag is set to false,
  // while for player 7 it is not touched.
  if (IsLeader(old.get())) return;
  SetWasInClanRaid(IsInOpenRaid());
}

void ClanRaidClient::RemoveRaid(std::int64_t raidId) {
  if (clan_) {
    auto& raids = clan_->get_raids();
    auto it = std::find_if(raids.begin(), raids.end(),
                           [&](const RaidPtr& held) { return held && held->get_id() == raidId; });
    if (it != raids.end()) raids.erase(it);
    // Raised even when the id was not held, so a listener may hear of the same raid twice, once by
    // the answer and once by the push, and must accept an unknown id.
    RaidRemoved.Invoke(raidId);
  }
  // Recomputed after the erase, so the removed raid no longer counts; this runs without a clan too
  // and then gives false.
  SetWasInClanRaid(IsInOpenRaid());
}

// ---- answers ----

// Without a clan nothing is held: the caller still gets the raid the server answered with.
ClanRaidClient::RaidPtr ClanRaidClient::HeldOr(const RaidPtr& raid) const {
  // The listeners run before this and may have put another record in the list, so the held one is
  // preferred to the one in the answer. The raid must not be null.
  const RaidPtr held = FindRaid(raid->get_id());
  return held ? held : raid;
}

namespace {
// True when the answer is ok; otherwise the failure is logged or shown and nothing else runs.
bool Accepted(const RequestResult& result, const std::function<void(std::int32_t)>& showError) {
  if (result.IsOk()) return true;
  // A refusal by the server shows its code, while a session failure stays silent. Either way the
  // answer handler stops, so the caller's callback is not run on failure.
  if (!SessionEnded(result)) showError(result.GetCode());
  return false;
}
}  // namespace

void ClanRaidClient::OnCreateReply(const RequestResult& result) {
  if (!Accepted(result, [this](std::int32_t code) { ShowError(code); })) return;
  const auto raid = result.GetPayload<protocol::ClanRaid>();
  if (!raid) {
    Log::Error("Clan raid: the create answer came without its raid");
    return;
  }
  // The list is updated before the callback, so a callback that queries the client already finds
  // its raid.
  AddRaid(raid);
  CallBack<RaidCallback>(result.GetUserState(), "Clan raid create callback", HeldOr(raid));
}

void ClanRaidClient::OnRaidReply(const RequestResult& result) {
  if (!Accepted(result, [this](std::int32_t code) { ShowError(code); })) return;
  const auto raid = result.GetPayload<protocol::ClanRaid>();
  if (!raid) {
    Log::Error("Clan raid: a raid answer came without its raid");
    return;
  }
  // Join, leave and kick all answer with the changed raid, and the player's own membership is read
  // from the record held after this step.
  UpdateRaid(raid);
  CallBack<RaidCallback>(result.GetUserState(), "Clan raid callback", HeldOr(raid));
}

void ClanRaidClient::OnStartReply(const RequestResult& result) {
  if (!Accepted(result, [this](std::int32_t code) { ShowError(code); })) return;
  // The list is left as it is: the in-battle state changes when a raid record brings it, not with
  // this answer.
  CallBack<StartCallback>(result.GetUserState(), "Clan raid start callback");
}

void ClanRaidClient::OnDisbandReply(const RequestResult& result) {
  if (!Accepted(result, [this](std::int32_t code) { ShowError(code); })) return;
  const auto id = result.GetPayload<protocol::Int64>();
  if (!id) {
    Log::Error("Clan raid: the disband answer came without the raid's id");
    return;
  }
  // The callback runs while the raid is still in the list, so it can look the raid up by the id;
  // the removal and its event follow.
  CallBack<DisbandCallback>(result.GetUserState(), "Clan raid disband callback", id->get_value());
  RemoveRaid(id->get_value());
}

// ---- pushes ----

void ClanRaidClient::OnRaidChangedPush(const RequestResult& result) {
  const auto raid = result.GetPayload<protocol::ClanRaid>();
  if (!raid) {
    Log::Error("Clan raid: a changed raid came without its record");
    return;
  }
  // A raid not yet held is added by UpdateRaid, but without an invitation, which belongs to the
  // created push.
  UpdateRaid(raid);
}

void ClanRaidClient::OnRaidRemovedPush(const RequestResult& result) {
  const auto id = result.GetPayload<protocol::Int64>();
  if (!id) {
    Log::Error("Clan raid: a removed raid came without its id");
    return;
  }
  RemoveRaid(id->get_value());
}

void ClanRaidClient::OnRaidCreatedPush(const RequestResult& result) {
  const auto raid = result.GetPayload<protocol::ClanRaid>();
  if (!raid) {
    Log::Error("Clan raid: an opened raid came without its record");
    return;
  }
  // A raid held already (the own create answer came first) is a change, not a new invitation.
  const bool known = static_cast<bool>(FindRaid(raid->get_id()));
  // Whether the raid was known has to be read before this call, because afterwards FindRaid would
  // find it in any case.
  AddRaid(raid);
  if (!known && !ToastBlocked(*raid)) ShowInvitation(*raid);
}

// True when no invitation may appear: the player is in a raid or a fight, the boss is unknown or
// out of reach, or the leader is the player or not a known member. ShowInvitation relies on these
// checks.
bool ClanRaidClient::ToastBlocked(const protocol::ClanRaid& raid) const {
  const bool busy = sources_.busyInRaid ? sources_.busyInRaid() : RaidClient::Instance().IsInRaid();
  if (busy) return true;
  if (sources_.fightRunning) {
    if (sources_.fightRunning()) return true;
  } else {
    const std::optional<int> kind = OnlineHost::Current().FightKind();
    // No fight kind, or kind 0, doesn't block the invitation; any other kind does.
    if (kind && *kind != 0) return true;
  }
  const auto boss = GetBossDef(&raid);
  const std::int32_t dan = sources_.dan ? sources_.dan() : PlayerState::GetDan();
  // The minimum itself is enough: for a boss with minimum 5, dan 4 gets no invitation and dan 5
  // does. Without a definition the requirement can't be checked, so the invitation is withheld.
  if (!boss || dan < boss->GetMinDan()) return true;
  if (!clan_ || raid.get_members().empty()) return true;
  const std::int64_t leader = raid.get_members().front();
  // The invitation is for the others: the leader opened the raid from its own room.
  if (leader == LocalPlayerId()) return true;
  if (sources_.memberName) return !sources_.memberName(leader).has_value();
  return !clan_->FindMember(leader);
}

void ClanRaidClient::ShowInvitation(const protocol::ClanRaid& raid) {
  std::string leader;
  // ToastBlocked has made sure that there is a clan and at least one member, so neither is tested
  // again here.
  const std::int64_t leaderId = raid.get_members().front();
  if (sources_.memberName) {
    leader = sources_.memberName(leaderId).value_or(std::string());
  } else if (const auto member = clan_->FindMember(leaderId)) {
    leader = member->get_display_name().value_or(std::string());
  }
  // The display name stays literal: it is joined to the held texts, never looked up.
  const std::string line = Localization::Get(kToastPrefix) + leader + Localization::Get(kToastSuffix);
  // A clan without a profile or an icon passes an empty emblem.
  const std::string emblem =
      clan_->get_profile() ? clan_->get_profile()->get_icon().value_or(std::string()) : std::string();
  auto onResult = [this](int result) { OnGoToRaidResult(result); };
  if (sources_.showToast) {
    sources_.showToast(line, emblem, onResult);
    return;
  }
  const auto toast = ToastPanel::WithRoot();
  if (!toast) return;
  toast->Show(emblem, {line}, [onResult](const std::any& outcome) {
    // An outcome that is not an int counts as 0, which OnGoToRaidResult takes as no wish to go.
    const int* value = std::any_cast<int>(&outcome);
    onResult(value ? *value : 0);
  }, kGoToRaid);
}

void ClanRaidClient::OnGoToRaidResult(int result) {
  // Shared by the raid-exists box and the invitation: 0 does nothing and any other value opens the
  // clan page of the raid lobby.
  if (result == 0) return;
  if (sources_.openLobbyRaidPage) {
    sources_.openLobbyRaidPage();
    return;
  }
  ScreenHost::Current()->ShowRaidLobbyPage(kLobbyClanPage);
}

// ---- the raid room's reminder ----

void ClanRaidClient::RemindRaidRoom() {
  if (!IsInOpenRaid()) return;
  NoticeQueue* queue = Notices();
  // One reminder at a time: SetClan and each screen change come through here, and without this
  // test the queue would fill with copies.
  if (!queue || queue->Contains(kReminderGroup)) return;
  RaidRoomNotice::Sources sources;
  sources.currentScreen = sources_.currentScreen;
  sources.raidAvailable = sources_.raidsOnline;
  sources.windowsOpen = sources_.windowsOpen;
  // The notice can wait in the queue longer than this client lives. The weak pointer is tested
  // before the captured client is used, and an expired one gives no raid. The raid is looked up
  // when asked for, not stored, so the notice sees the latest record.
  sources.ownRaid = [this, alive = std::weak_ptr<bool>(alive_)]() -> RaidPtr {
    return alive.lock() ? GetOwnRaid() : nullptr;
  };
  sources.openRoom = sources_.openRoom;
  queue->Enqueue(std::make_shared<RaidRoomNotice>(std::move(sources)));
}

void ClanRaidClient::RemindAndRetry() {
  // Queued first, so that the retry also covers a reminder added by this very screen change.
  RemindRaidRoom();
  RetryReminder();
}

void ClanRaidClient::RetryReminder() {
  if (NoticeQueue* queue = Notices()) queue->Retry(kReminderGroup);
}

// A closed window only retries: queuing again here would reopen the room as it closes.
void ClanRaidClient::OnScreenChanged(int) { RemindAndRetry(); }
void ClanRaidClient::OnWindowClosed(const WindowRef&) { RetryReminder(); }

bool RaidRoomNotice::CanShow() {
  const ScreenManager* screens = ScreenManager::Existing();
  // With neither a source nor a screen manager the screen counts as -1. The notice waits for the
  // list screen and is tried again on later screen changes.
  const int screen = sources_.currentScreen ? sources_.currentScreen() : screens ? screens->GetCurrentScreen() : -1;
  if (screen != kListScreen) return false;
  // An open window holds the reminder back; its closing triggers the retry through OnWindowClosed.
  const bool windows =
      sources_.windowsOpen ? sources_.windowsOpen() : !WindowManager::Instance().OpenWindows().empty();
  if (windows) return false;
  return sources_.raidAvailable ? sources_.raidAvailable() : RaidClient::IsAvailable();
}

void RaidRoomNotice::Show() {
  // Looked up again because the raid may have ended or gone into battle while the notice was
  // queued; in that case no room is opened.
  const ClanRaidClient::RaidPtr raid = sources_.ownRaid ? sources_.ownRaid() : nullptr;
  if (raid && !raid->get_in_battle()) {
    if (sources_.openRoom) {
      sources_.openRoom(raid);
    } else {
      WindowHelpers::ShowClanWindow34(raid);
    }
  }
  // Reached whether or not a room was opened, so a reminder whose raid is gone is finished as
  // well.
  Finish();
}

}  // namespace riposte
