/*
 * Answers the raid lobby's questions about the feed, clan, raids and scripts and carries out its
 * actions, choosing between a function installed in the LobbyParts and the live service. The
 * choice is made per part, so a fake clock can run beside the real feed. Where a live service is
 * looked up and found absent, a query gives a neutral answer such as 0 or false. AddMuteListener
 * pairs with RemoveMuteListener by owner, and Watch with Unwatch by lobby; the same parts must be
 * installed for both halves of a pair, or the removal goes to the wrong side.
 */
#include "online/lobby/lobby_sources.h"

#include <map>
#include <memory>
#include <utility>

#include "core/sound/sound_cues.h"
#include "foundation/date_time.h"
#include "online/clans/clan_feed_service.h"
#include "online/clans/clan_manager.h"
#include "online/clans/clan_raid_client.h"
#include "online/clans/clan_permissions.h"
#include "online/lobby/raid_lobby.h"
#include "online/online_hosts.h"
#include "online/online_services.h"
#include "online/player_state.h"
#include "online/online_session.h"
#include "online/raids/raid_battle_screen.h"
#include "online/raids/raid_client.h"
#include "online/session/server_session.h"
#include "platform/engine/text_format.h"
#include "profile/game_data.h"
#include "quests/script_runtime.h"
#include "ui/windows/dialog_window.h"
#include "ui/windows/window_helpers.h"

namespace riposte {

namespace {

std::string Two(int v) { return v < 10 ? "0" + std::to_string(v) : std::to_string(v); }

// The feed holds mute listeners weakly: each owner's is kept here.
class HandlerMuteListener : public MuteListener {
 public:
  explicit HandlerMuteListener(LobbySources::MuteHandler handler) : handler_(std::move(handler)) {}
  void OnMuteChanged(std::int64_t millis) override {
    if (handler_) handler_(millis);
  }

 private:
  LobbySources::MuteHandler handler_;
};

// Holds the strong reference to each registered listener, keyed by the owner's address; without it
// the listener would die as soon as AddMuteListener returned. One owner has at most one entry.
std::map<const void*, std::shared_ptr<HandlerMuteListener>>& MuteListeners() {
  static std::map<const void*, std::shared_ptr<HandlerMuteListener>> listeners;
  return listeners;
}

}  // namespace

// Looked up again by each accessor, so parts swapped in the online services count from the next
// call on.
const LobbyParts& LobbySources::Installed() {
  return OnlineServices::Current().lobbySources;
}

// The pointer does not own the feed and can be null while there is no feed service, so callers
// test it and do not keep it.
FeedStore* LobbySources::Feed() {
  const auto& p = Installed();
  return p.feed ? p.feed() : ClanFeedService::Current().get();
}

int32_t LobbySources::Unread(int channel) {
  const auto& p = Installed();
  if (p.unread) return p.unread(channel);
  const auto feed = ClanFeedService::Current();
  return feed ? feed->GetUnread(channel) : 0;
}

void LobbySources::ResetUnread(int channel) {
  const auto& p = Installed();
  if (p.resetUnread) {
    p.resetUnread(channel);
  } else if (const auto feed = ClanFeedService::Current()) {
    feed->ResetUnread(channel);
  }
}

int64_t LobbySources::MuteMillis() {
  const auto& p = Installed();
  if (p.muteMillis) return p.muteMillis();
  const auto feed = ClanFeedService::Current();
  return feed ? feed->GetMuteMillis() : 0;
}

void LobbySources::AddMuteListener(const void* owner, MuteHandler handler) {
  const auto& p = Installed();
  if (p.addMuteListener) {
    p.addMuteListener(owner, std::move(handler));
    return;
  }
  const auto feed = ClanFeedService::Current();
  // Without a feed the handler is dropped, not queued for a later one.
  if (!feed) return;
  auto listener = std::make_shared<HandlerMuteListener>(std::move(handler));
  feed->AddMuteListener(listener);
  // A second call for the same owner replaces its entry, which releases the earlier listener. The
  // move comes last because the feed has to be given the listener first.
  MuteListeners()[owner] = std::move(listener);
}

void LobbySources::RemoveMuteListener(const void* owner) {
  const auto& p = Installed();
  if (p.removeMuteListener) {
    p.removeMuteListener(owner);
    return;
  }
  const auto it = MuteListeners().find(owner);
  if (it == MuteListeners().end()) return;
  // The feed is told first, while the map entry still keeps the pointer valid; erasing then
  // releases the listener. The entry goes even if the feed no longer exists.
  if (const auto feed = ClanFeedService::Current()) feed->RemoveMuteListener(it->second.get());
  MuteListeners().erase(it);
}

// The live clock gives milliseconds, while FormatLocalDateTime takes seconds, so a server time has
// to be divided by 1000 on its way there.
int64_t LobbySources::ServerNow() {
  const auto& p = Installed();
  return p.serverNow ? p.serverNow() : OnlineClient::ServerNowMs();
}

bool LobbySources::Connected() {
  const auto& p = Installed();
  return p.connected ? p.connected() : ServerSession::IsConnected();
}

bool LobbySources::InRaid() {
  const auto& p = Installed();
  if (p.inRaid) return p.inRaid();
  const RaidClient* raids = RaidClient::Existing();
  return raids && raids->IsInRaid();
}

bool LobbySources::CanJoinMatcher() {
  const auto& p = Installed();
  if (p.canJoinMatcher) return p.canJoinMatcher();
  const RaidClient* raids = RaidClient::Existing();
  // Without a raid client nothing stands in the way of joining, so the fallback is true, the
  // opposite of InRaid's.
  return !raids || raids->CanJoinMatcher();
}

bool LobbySources::InAnyClanRaid() {
  const auto& p = Installed();
  if (p.inAnyClanRaid) return p.inAnyClanRaid();
  const auto clans = ClanManager::Current();
  return clans && clans->IsInAnyRaid();
}

bool LobbySources::HasClan() {
  const auto& p = Installed();
  if (p.hasClan) return p.hasClan();
  const auto clans = ClanManager::Current();
  return clans && clans->HasPlayerClan();
}

bool LobbySources::MayCreateRaid() {
  const auto& p = Installed();
  if (p.mayCreateRaid) return p.mayCreateRaid();
  const auto clans = ClanManager::Current();
  return clans && ClanPermissions::Has(clans->OwnClan().get(), ClanPermissions::kRaids, PlayerState::GetPlayerId());
}

bool LobbySources::FireTrigger(int kind) {
  const auto& p = Installed();
  return p.fireTrigger ? p.fireTrigger(kind) : GameData::FireTrigger(kind);
}

void LobbySources::RunPendingScripts() {
  const auto& p = Installed();
  if (p.runPendingScripts) {
    p.runPendingScripts();
  } else {
    GameData::RunPendingScripts();
  }
}

bool LobbySources::ScriptCanRun(int kind) {
  const auto& p = Installed();
  return p.scriptCanRun ? p.scriptCanRun(kind) : ScriptRuntime::Instance().HasRunnable(kind);
}

void LobbySources::ShowMessage(const std::string& titleAlias, const std::string& body) {
  const auto& p = Installed();
  if (p.showMessage) {
    p.showMessage(titleAlias, body);
    return;
  }
  // The body is already localised (it carries a time); the title and the button are aliases.
  constexpr int kTitleAndCaptionAliases = 0x01000100;
  WindowHelpers::ShowMessageBox(titleAlias, body, std::string(RaidLobby::kConfirm), std::nullopt, nullptr, 1, 0, false,
                                false, {}, kTitleAndCaptionAliases);
}

std::string LobbySources::FormatLocalDateTime(int64_t seconds) {
  const auto& p = Installed();
  if (p.formatLocalDateTime) return p.formatLocalDateTime(seconds);
  // The seconds count from the start of 1970 in UTC and are shown in the device's time zone.
  // 90060, which is one day, one hour and one minute, gives "01:01 02.01.1970" where local time
  // equals UTC; Two supplies the leading zeros.
  const DateTime t = DateTime::UnixEpoch(DateTimeKind::Utc).AddSeconds(static_cast<double>(seconds)).ToLocalTime();
  return Two(t.Hour()) + ":" + Two(t.Minute()) + " " + Two(t.Day()) + "." + Two(t.Month()) + "." +
         std::to_string(t.Year());
}

void LobbySources::OpenCreateRaidWindow() {
  const auto& p = Installed();
  if (p.openCreateRaidWindow) {
    p.openCreateRaidWindow();
    return;
  }
  // The battle is left and its screen closed before the new window opens. Either may be absent;
  // the window opens all the same.
  if (RaidClient* raids = RaidClient::Existing()) raids->LeaveBattle(true);
  if (const auto screen = RaidBattleScreen::Current()) screen->Close();
  WindowHelpers::ShowClanWindow35();
}

void LobbySources::PlayDrawerSound() {
  const auto& p = Installed();
  if (p.playDrawerSound) {
    p.playDrawerSound();
  } else {
    SoundCues::Play5(1.0f);
  }
}

void LobbySources::SendChat(const std::string& text, int channel) {
  const auto& p = Installed();
  if (p.sendChat) {
    p.sendChat(text, channel);
  } else if (const auto feed = ClanFeedService::Current()) {
    feed->SendChat(text, channel);
  }
}

int LobbySources::HubPanelFlags() {
  const auto& p = Installed();
  return p.hubPanelFlags ? p.hubPanelFlags() : OnlineHost::Current().HubPanelFlags();
}

// The lobby pointer is both the key for removal and, in the lambdas, a raw capture, so Unwatch has
// to run before the lobby is destroyed. Clan and matcher changes call Refresh; role, raid list and
// raid state changes call RefreshTabs. Without a clan manager nothing is subscribed, the raid
// client's events included.
void LobbySources::Watch(RaidLobby* lobby) {
  if (const auto& p = Installed(); p.watch) {
    p.watch(lobby, true);
    return;
  }
  const auto clans = ClanManager::Current();
  if (!clans || !lobby) return;
  clans->OwnClanSet.Add(lobby, &RaidLobby::Refresh);
  clans->LeftClan.Add(lobby, &RaidLobby::Refresh);
  clans->MemberRoleChanged.Add(lobby, [lobby](std::shared_ptr<protocol::ClanMember>) { lobby->RefreshTabs(); });
  if (ClanRaidClient* clanRaids = clans->RaidClient()) {
    clanRaids->RaidAdded.Add(lobby, [lobby](const ClanRaidClient::RaidPtr&) { lobby->RefreshTabs(); });
    clanRaids->RaidRemoved.Add(lobby, [lobby](std::int64_t) { lobby->RefreshTabs(); });
  }
  if (RaidClient* raids = RaidClient::Existing()) {
    raids->MatcherJoined.Add(lobby, &RaidLobby::Refresh);
    raids->MatcherLeft.Add(lobby, &RaidLobby::Refresh);
    raids->StateChanged.Add(lobby, [lobby](int) { lobby->RefreshTabs(); });
  }
}

// Mirrors Watch but checks the clan manager and the raid client separately, so the raid events are
// released even when the clan manager is already gone. An event added in Watch needs its RemoveAll
// here.
void LobbySources::Unwatch(RaidLobby* lobby) {
  if (const auto& p = Installed(); p.watch) {
    p.watch(lobby, false);
    return;
  }
  if (const auto clans = ClanManager::Current()) {
    clans->OwnClanSet.RemoveAll(lobby);
    clans->LeftClan.RemoveAll(lobby);
    clans->MemberRoleChanged.RemoveAll(lobby);
    if (ClanRaidClient* clanRaids = clans->RaidClient()) {
      clanRaids->RaidAdded.RemoveAll(lobby);
      clanRaids->RaidRemoved.RemoveAll(lobby);
    }
  }
  if (RaidClient* raids = RaidClient::Existing()) {
    raids->MatcherJoined.RemoveAll(lobby);
    raids->MatcherLeft.RemoveAll(lobby);
    raids->StateChanged.RemoveAll(lobby);
  }
}

// Classes derived from DialogWindow count as well, and a null window gives false, since
// dynamic_cast of a null pointer is null.
bool LobbySources::KeepsLobbyOnTop(const WindowBase* window) {
  return dynamic_cast<const DialogWindow*>(window) != nullptr;
}

}  // namespace riposte
