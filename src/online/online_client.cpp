/*
 * Takes the player from no connection to a logged-in session and tries to bring that session back
 * when it is lost. The road runs from Start through the server list, Connect, Login, the zone join
 * and the player fetch or nickname window to ApplyPlayer, which ends by raising Ready. Fail closes
 * a connection that cannot go on and hands over to OnDisconnected, where the ban, the stop flags,
 * an open nickname window and the retry count decide what follows. Timed waits and window
 * callbacks hold a weak alive_ token beside their bare pointer to the client. Once online, the
 * same session carries the feature requests, and their answers and pushes are applied to
 * PlayerState.
 */
#include <algorithm>
#include <cmath>
#include <exception>
#include <random>
#include <string>
#include <utility>

#include "core/screens/screen_host.h"
#include "core/screens/screen_manager.h"
#include "core/services/game_content.h"
#include "online/online_services.h"
#include "data/content_service.h"
#include "device/device_info.h"
#include "foundation/event_hub.h"
#include "foundation/job_runner.h"
#include "foundation/log.h"
#include "online/clans/clan_feed_service.h"
#include "online/clans/clan_raid_client.h"
#include "online/connecting_overlay.h"
#include "online/online_hosts.h"
#include "online/online_players.h"
#include "online/online_session.h"
#include "online/online_settings_access.h"
#include "online/online_texts.h"
#include "online/profile_sync.h"
#include "online/server_error_dialog.h"
#include "online/server_time_notice.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "profile/profile_record_lists.h"
#include "protocol/clan_messages.h"
#include "protocol/command_table.h"
#include "protocol/session_messages.h"
#include "rules/game_rules.h"
#include "ui/text/localization.h"
#include "ui/text/server_text.h"
#include "ui/windows/window_helpers.h"

namespace riposte {
namespace {

using protocol::Command;

// The one place that holds the client. Instance fills it on demand, while Existing and ServerNowMs
// look without creating anything.
std::shared_ptr<OnlineClient>& OnlineClientSlot() {
  static std::shared_ptr<OnlineClient> client;
  return client;
}

// Never destroyed: handlers held in other statics leave them in their destructors at exit.
engine::Event<>& NewEvent() {
  auto* event = new engine::Event<>();
  event->Add(engine::Delegate<void()>([] {}));
  return *event;
}

std::int64_t GameClockSeconds() { return EventHub::Now(); }

void Channel(const std::string& text) { Log::Debug("online: " + text); }

// The action holds a bare pointer to the client, so the weak token is tested after the wait: it
// expires with the client that owns it. Scaled waits follow game time and stretch or stop with the
// time scale; the others follow real time.
engine::Routine WaitThenCall(std::weak_ptr<bool> alive, std::function<void()> action, float seconds, bool scaled) {
  if (scaled) {
    co_yield engine::WaitForSeconds{seconds};
  } else {
    co_yield engine::WaitForSecondsRealtime{seconds};
  }
  if (alive.lock()) action();
}

// The delays add up, since each wait starts after the refresh before it: delays of 2 and 5 would
// refresh at 2 and at 7 seconds. The token is tested before client is touched.
engine::Routine GemRefreshes(std::weak_ptr<bool> alive, OnlineClient* client) {
  for (float delay : OnlineClient::kGemRefreshDelays) {
    co_yield engine::WaitForSecondsRealtime{delay};
    if (!alive.lock()) co_return;
    client->RefreshGems();
  }
}

// Whether both players are there and are two different players.
bool Different(const protocol::ExtendedPlayer& players) {
  const auto& a = players.get_primary_player();
  const auto& b = players.get_secondary_player();
  if (!a || !b) return false;
  const auto idOf = [](const protocol::Player& p) -> std::int64_t {
    const auto& pub = p.get_public_player();
    // A player without public data counts as id 0, so two such players are taken for the same one
    // and no account choice is offered.
    return pub && pub->get_short_player() ? pub->get_short_player()->get_player_id() : 0;
  };
  return idOf(*a) != idOf(*b);
}

std::string OnlineClientNameOf(const protocol::Player& p) {
  const auto& pub = p.get_public_player();
  if (!pub || !pub->get_short_player()) return {};
  const auto& shortPlayer = *pub->get_short_player();
  // The display name wins over the nickname; with neither, the name is empty.
  return shortPlayer.get_display_name().value_or(shortPlayer.get_nickname().value_or(""));
}

std::int32_t DanOf(const protocol::Player& p) {
  const auto& pub = p.get_public_player();
  return pub && pub->get_short_player() ? pub->get_short_player()->get_dan() : 0;
}

}  // namespace

// Creates the client on the first call and makes it the current session at the same time. The slot
// is filled before SetCurrent, so code reached from there already finds this client.
std::shared_ptr<OnlineClient> OnlineClient::Instance() {
  auto& slot = OnlineClientSlot();
  if (!slot) {
    slot = std::make_shared<OnlineClient>();
    // The screens and steps read the one session.
    ServerSession::SetCurrent(slot);
  }
  return slot;
}

// Null until Instance has been called, and again after ResetForTests.
std::shared_ptr<OnlineClient> OnlineClient::Existing() {
  return OnlineClientSlot();
}

void OnlineClient::ResetForTests() {
  if (auto client = OnlineClientSlot()) {
    // Stopped while the slot still holds it, so WentOffline listeners can still reach the client.
    // The current session is cleared only if it is this client, which leaves a session set by
    // someone else in place.
    client->Stop();
    if (ServerSession::CurrentSession() == client) ServerSession::SetCurrent(nullptr);
  }
  OnlineClientSlot().reset();
}

// The three events are static and outlive any client, so listeners can subscribe before one exists
// and stay subscribed when it is replaced.
engine::Event<>& OnlineClient::Ready() {
  static engine::Event<>& event = NewEvent();
  return event;
}

engine::Event<>& OnlineClient::ConnectFailed() {
  static engine::Event<>& event = NewEvent();
  return event;
}

engine::Event<>& OnlineClient::WentOffline() {
  static engine::Event<>& event = NewEvent();
  return event;
}

// Asking for the time does not create a client; without one the local clock answers.
std::int64_t OnlineClient::ServerNowMs() {
  if (auto client = OnlineClientSlot()) return client->ServerNow();
  return EventHub::NowMillis();
}

OnlineClient::OnlineClient(IJobRunner* runner)
    : ServerSession(runner),
      jobs_(runner),
      ping_([this](const protocol::Message& ping, ResultHandler answer, float timeoutMs) {
        // Pings travel as ordinary requests of this session, with the timeout chosen by the ping
        // object.
        return SendRequest(Command::Ping, ping, std::move(answer), {}, timeoutMs);
      }, runner),
      scheduler_([this] { return ping_.ServerNow(); }),
      backoff_(std::make_unique<BackoffGenerator>()) {
  ping_.PingResult().Add(&scheduler_, &ServerTimeScheduler::OnPingResult);
  RegisterHandlers();
}

OnlineClient::~OnlineClient() {
  *alive_ = false;
  // The waiting jobs live in the runner and their actions point at this client, so they are taken
  // out before its members go.
  CancelRetryWait();
  CancelJoinWatchdog();
  StopGemRefreshSchedule();
  ping_.PingResult().Remove(&scheduler_, &ServerTimeScheduler::OnPingResult);
}

IJobRunner& OnlineClient::Jobs() {
  // A runner given to the constructor wins; otherwise the shared one is looked up at each use.
  if (jobs_ != nullptr) return *jobs_;
  return *JobRunner::Instance();
}

// Settings set on this client win over the current ones. They are read anew at each call, so a
// changed limit or timeout counts from the next use.
OnlineSettings OnlineClient::Settings() const { return settings_ ? *settings_ : CurrentOnlineSettings(); }
std::int32_t OnlineClient::MaxRetries() const { return Settings().MaxRetries(); }
float OnlineClient::GetRequestTimeout() const { return static_cast<float>(Settings().RequestTimeoutMs()); }
float OnlineClient::JoinWatchdogMs() const { return static_cast<float>(Settings().JoinWatchdogMs()); }
bool OnlineClient::NoFightRunning() const { return !OnlineHost::Current().FightRunning(); }

bool OnlineClient::IsBanned() {
  const std::int64_t until = PlayerState::BanUntil();
  // A negative time is a ban without end. Otherwise the ban holds while its end is still ahead:
  // with an end of 1000 it holds at 999 and is over at 1000.
  return until < 0 || until > GameClockSeconds();
}

// Called once, from the constructor. A second call would add the listeners and push handlers
// again.
void OnlineClient::RegisterHandlers() {
  const auto listener = SessionEventMap::Listener::Of(this, &OnlineClient::OnSessionEvent);
  for (SessionEvent e : {SessionEvent::Connected, SessionEvent::ConnectAttemptFailed, SessionEvent::ConnectionLost,
                         SessionEvent::LoggedIn, SessionEvent::LoginFailed, SessionEvent::ClientNotice,
                         SessionEvent::ClientFailure, SessionEvent::RequestTimedOut}) {
    SessionEvents().AddListener(static_cast<std::int32_t>(e), listener);
  }
  PushHandlers().Add(Command::ZoneJoined, ResultListener::Of(this, &OnlineClient::OnJoinZone));
  PushHandlers().Add(Command::Kicked, ResultListener::Of(this, &OnlineClient::OnKick));
  PushHandlers().Add(Command::RestartNotice, ResultListener::Of(this, &OnlineClient::OnRestartNotice));
  PushHandlers().Add(Command::PlayerUpdated, ResultListener::Of(this, &OnlineClient::OnPlayerPush));
  // Other players' records go to the cache, whichever the online services hold when they arrive.
  PushHandlers().Add(Command::ShortPlayerUpdated, [](const RequestResult& result) {
    if (const auto cache = OnlinePlayers::Current()) cache->OnShortPlayer(result);
  });
  AttemptEnded().Add(engine::Delegate<void(AttemptEnd)>(this, [this](AttemptEnd end) { OnAttemptEnded(end); }));
  RaidClient::RegisterPushes(PushHandlers());
  ClanManager::RegisterSlotPushes(PushHandlers());
  ClanRaidClient::RegisterPushes(PushHandlers());
  ClanFeedService::RegisterPushes(PushHandlers());
  LeagueService::RegisterSlotPushes(PushHandlers());
}

void OnlineClient::OnSessionEvent(SessionEventRecord& event) {
  switch (static_cast<SessionEvent>(event.Key())) {
    case SessionEvent::Connected:
      Login();
      break;
    case SessionEvent::ConnectAttemptFailed:
      OnConnectionFailed();
      break;
    case SessionEvent::ConnectionLost:
      OnDisconnected();
      break;
    case SessionEvent::LoggedIn:
      OnLoggedIn();
      break;
    case SessionEvent::LoginFailed: {
      // The event data is untyped. When it holds no RequestResult, a login error is made, so that
      // OnLoginFailed still has a code and message to work with.
      const auto* error = std::any_cast<RequestResult>(&event.Data());
      if (error) {
        OnLoginFailed(*error);
      } else {
        OnLoginFailed(ServerSession::MakeLoginError(""));
      }
      break;
    }
    case SessionEvent::ClientNotice:
      OnClientNotice();
      break;
    case SessionEvent::ClientFailure:
      OnClientFailure();
      break;
    case SessionEvent::RequestTimedOut:
      Channel("a request timed out");
      break;
    default:
      break;
  }
}

// ---- going online ----

void OnlineClient::Start() {
  std::weak_ptr<bool> alive = alive_;
  OnlineHost::Current().SetPurchaseHandler([this, alive] {
    if (alive.lock()) OnPurchaseCompleted();
  });
  // Start may follow an earlier run that was stopped or ran out of attempts. What that run left in
  // the counters and flags is cleared, or OnDisconnected would refuse to retry.
  CancelRetryWait();
  nicknameWindow_ = nullptr;
  stoppedByChoice_ = false;
  versionRefused_ = false;
  retryCount_ = 0;
  listFailureCount_ = 0;
  ping_.Resync(GameClockSeconds());
  protocol::CommandTypeRegistry::RegisterAll();
  RequestServerList();
}

void OnlineClient::RequestServerList() {
  // The list object is asked again after a failure and at each Start. Subscribing once keeps one
  // loaded list from calling Connect several times.
  if (!listSubscribed_) {
    listSubscribed_ = true;
    serverList_.add_OnLoaded(engine::Delegate<void()>::Of(this, &OnlineClient::OnServerListLoaded));
    serverList_.add_OnFailed(engine::Delegate<void()>::Of(this, &OnlineClient::OnConnectFailed));
  }
  serverList_.Request();
}

std::optional<engine::realtime::ConnectionSettings> OnlineClient::BuildConnectionSettings() {
  return serverList_.BuildConfigData();
}

void OnlineClient::OnServerListLoaded() {
  Channel("server list loaded");
  Connect();
}

void OnlineClient::OnConnectFailed() {
  Channel("no server list");
  // The first failure asks once more, the second raises ConnectFailed. The count goes back to 0 in
  // Start, not when a list arrives.
  if (listFailureCount_ <= 0) {
    ++listFailureCount_;
    Channel("asking for the server list again");
    RequestServerList();
    return;
  }
  Channel("the server list could not be had twice");
  ConnectFailed().Invoke();
}

void OnlineClient::Connect() {
  // Connect(settings) of the base calls this override again. The flag sends that inner call
  // straight to the base; without it the set-up below would start over inside itself.
  if (startingAttempt_) {
    // The session's own start of the attempt, from inside Connect(settings).
    ServerSession::Connect();
    return;
  }
  CancelRetryWait();
  isConnecting_ = true;
  // Arms the loss handling for the new connection. While this flag is set, OnDisconnected returns
  // at once, so a loss of this attempt would bring no retry.
  disconnectHandled_ = false;
  zoneJoinedThisLogin_ = false;
  std::optional<engine::realtime::ConnectionSettings> settings = BuildConnectionSettings();
  // An unusable list counts as a failed attempt and goes through the same retry limit as a refused
  // connection.
  if (!settings) {
    Fail("no usable server in the list", -1);
    return;
  }
  startingAttempt_ = true;
  try {
    ServerSession::Connect(*settings);
  } catch (...) {
    // Left set, the flag would make later calls skip the set-up above and connect with no fresh
    // settings.
    startingAttempt_ = false;
    throw;
  }
  startingAttempt_ = false;
}

void OnlineClient::Login() {
  Log::Info("Connected to the game server; logging in");
  protocol::Timestamp now;
  now.set_value(ServerNow());
  ServerSession::Login(&now, BuildLoginExtData());
}

// Builds a small JSON object by hand. A quote or backslash gets a backslash before it and control
// characters are dropped, so a device named a"b is written as "a\"b" and the text stays valid
// JSON.
std::string OnlineClient::BuildLoginExtData() {
  const auto quote = [](const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
      if (c == '"' || c == '\\') out += '\\';
      if (static_cast<unsigned char>(c) < 0x20) continue;
      out += c;
    }
    return out + "\"";
  };
  return "{\"device\":" + quote(DeviceInfo::PlatformDeviceId()) + ",\"platform\":" +
         quote(DeviceInfo::OperatingSystem()) + "}";
}

void OnlineClient::OnConnectionFailed() {
  CancelJoinWatchdog();
  SessionHost::Current().AddJournalEntry(2, 0);
  Channel("connection attempt failed");
  Fail("the connection attempt failed", -1);
}

void OnlineClient::OnAttemptEnded(AttemptEnd end) {
  // The other ends arrive as their numbered events, or are this client's own close.
  if (end != AttemptEnd::TimedOut) return;
  Channel("the server did not answer the connection in time");
  Fail("the connection attempt timed out", -1);
}

// Being logged in is not yet being online: the server still has to report the zone join. The
// watchdog covers that gap and fails the attempt if nothing comes.
void OnlineClient::OnLoggedIn() {
  Log::Info("Logged in to the game server");
  // The count stays until a player is applied: a login whose answers cannot be read is one
  // more failed attempt, not a fresh start.
  zoneJoinedThisLogin_ = false;
  StartJoinWatchdog();
}

void OnlineClient::OnLoginFailed(const RequestResult& error) {
  CancelJoinWatchdog();
  SessionHost::Current().AddJournalEntry(3, error.GetCode());
  Channel("login failed with " + std::to_string(error.GetCode()));
  // The server's code goes on to Fail, which treats a protocol version refusal differently; the
  // connection failures pass -1.
  Fail("the login was refused: " + error.GetMessage().value_or(""), error.GetCode());
}

void OnlineClient::OnClientNotice() {
  Log::Info("The game server joined the room");
  // This notice ends the wait as the zone join does, so OnJoinTimeout will not fire after either
  // of them.
  CancelJoinWatchdog();
}

void OnlineClient::OnClientFailure() {
  Channel("transport failure");
  Fail("the connection failed", -1);
}

void OnlineClient::StartJoinWatchdog() {
  // At most one watchdog runs: a repeated login replaces the old wait instead of adding one that
  // could fail the new session.
  CancelJoinWatchdog();
  std::weak_ptr<bool> alive = alive_;
  // The setting is in milliseconds and the wait in seconds, so 15000 becomes 15. This wait follows
  // game time, unlike the retry wait.
  joinWatchdog_ = Jobs().Add(WaitThenCall(alive, [this] { OnJoinTimeout(); }, JoinWatchdogMs() / 1000.0f, true));
}

void OnlineClient::CancelJoinWatchdog() {
  if (joinWatchdog_) Jobs().Remove(joinWatchdog_);
  joinWatchdog_ = engine::Routine();
}

void OnlineClient::OnJoinTimeout() {
  // The routine is running at this moment. Its handle is dropped first, so that CancelJoinWatchdog
  // inside Fail does not try to remove the job it is called from.
  joinWatchdog_ = engine::Routine();
  SessionHost::Current().AddJournalEntry(4, 0);
  Channel("the zone was not joined in time");
  Fail("the zone was not joined in time", -1);
}

void OnlineClient::OnJoinZone(const RequestResult& result) {
  CancelJoinWatchdog();
  // One join per login: a repeated push is not a second player fetch.
  if (zoneJoinedThisLogin_) {
    Log::Warning("A second zone join of this login is ignored");
    return;
  }
  zoneJoinedThisLogin_ = true;
  // A refused join and an answer without its payload both end as null and fail the attempt.
  const auto joined = result.IsOk() ? result.GetPayload<protocol::JoinZoneEvent>() : nullptr;
  if (!joined) {
    Fail("the zone join failed", -1);
    return;
  }
  const bool exists = joined->get_player_exists();
  Log::Info(std::string("Zone joined; player exists: ") + (exists ? "yes" : "no"));
  // In silent mode the player is not asked for a nickname, so a missing player ends the session.
  // The flag is set before Stop to record that no retry is wanted.
  if (OnlineNotifier::IsSilentMode() && !exists) {
    Log::Error("No player on the server in silent mode; staying offline");
    stoppedByChoice_ = true;
    Stop();
    return;
  }
  if (exists) {
    GetPlayer();
  } else {
    AskNickname();
  }
  // Pings begin once the zone is joined, whether the player is being fetched or still typing a
  // nickname. Stop and OnDisconnected end them.
  ping_.Start();
}

void OnlineClient::GetPlayer() {
  Log::Info("Fetching the player");
  protocol::NullDTO none;
  SendRequest(Command::GetPlayer, none, ResultListener::Of(this, &OnlineClient::OnExtendedPlayer), {},
              GetRequestTimeout());
}

void OnlineClient::OnExtendedPlayer(const RequestResult& result) {
  Log::Info("Player answer: " + std::to_string(result.GetCode()));
  if (result.GetCode() == -102) return;  // the attempt is over already
  // A ban may arrive while the fetch is under way; its late answer must not bring the player
  // online.
  if (IsBanned()) return;
  const auto players = result.IsOk() ? result.GetPayload<protocol::ExtendedPlayer>() : nullptr;
  if (!players) {
    Fail("the player could not be fetched", -1);
    return;
  }
  const auto& primary = players->get_primary_player();
  const auto& secondary = players->get_secondary_player();
  Log::Info("Received players: " + (primary ? OnlineClientNameOf(*primary) : std::string("-")) +
            ", " + (secondary ? OnlineClientNameOf(*secondary) : std::string("-")));
  // The choice is offered when the server holds two different players and it has not been answered
  // before. Otherwise the primary is applied, or the secondary when there is no primary.
  if (!Different(*players) || !secondary || !askAccountChoice_) {
    ApplyExtended(*players, false);
    return;
  }
  ConnectingOverlay::Hide();
  // The players' names are the server's: put in and shown as they stand.
  const std::string prompt =
      ServerText::Fill(online_texts::kAccountChoice,
                       {OnlineClientNameOf(*primary), std::to_string(DanOf(*primary)),
                        OnlineClientNameOf(*secondary), std::to_string(DanOf(*secondary)),
                        Localization::Get(online_texts::kAccountChoiceWord)});
  std::weak_ptr<bool> alive = alive_;
  // The callback keeps the shared answer alive while the window is open. A cancel becomes 0 and
  // keeps the primary player, an accepted window becomes 1 and asks the server to switch.
  WindowHelpers::ShowNicknameVariant(
      prompt, players,
      [this, alive, players](const NicknameResult& answer) {
        if (!alive.lock()) return;
        OnAccountChoice(answer.cancelled ? WindowResult(0) : WindowResult(1), players);
      },
      online_texts::kAccountChoiceWord);
}

// With primaryOnly set, an answer that holds just a secondary player counts as holding none. An
// absent previous season is passed on as -1.
void OnlineClient::ApplyExtended(const protocol::ExtendedPlayer& players, bool primaryOnly) {
  const auto& primary = players.get_primary_player();
  const auto& secondary = players.get_secondary_player();
  const std::int32_t prev = players.HasPrevSeason() ? players.get_prev_season_id() : -1;
  if (primary) {
    ApplyPlayer(*primary, players.get_league(), prev);
  } else if (secondary && !primaryOnly) {
    ApplyPlayer(*secondary, players.get_league(), prev);
  } else {
    // No player to apply would leave the road waiting for ever.
    Fail("the answer held no player", -1);
  }
}

void OnlineClient::OnAccountChoice(const WindowResult& result, std::shared_ptr<protocol::ExtendedPlayer> players) {
  // The question is put once per client: logins after a reconnect apply the player without asking
  // again.
  askAccountChoice_ = false;
  ConnectingOverlay::Show(1);
  // A missing result counts as 0, a refusal. Only the switch needs another request; the primary
  // player is already in the first answer.
  if (result.value_or(0) == 1) {
    protocol::NullDTO none;
    SendRequest(Command::SwitchPlayer, none, ResultListener::Of(this, &OnlineClient::OnSwitchedPlayer));
    return;
  }
  if (players) ApplyExtended(*players, true);
}

void OnlineClient::OnSwitchedPlayer(const RequestResult& result) {
  Log::Info("Switched player: " + std::to_string(result.GetCode()));
  if (result.GetCode() == -102) return;
  const auto players = result.IsOk() ? result.GetPayload<protocol::ExtendedPlayer>() : nullptr;
  if (!players) {
    Fail("the player could not be switched", -1);
    return;
  }
  // The stored clan belongs to the player just left. Kept, it would make ApplyPlayer queue a
  // notice that the new player has left a clan they were not in.
  PlayerState::ResetStoredClan();
  ApplyExtended(*players, true);
}

void OnlineClient::AskNickname() {
  Log::Info("Asking for a nickname");
  // The window is answered above a retry's overlay, which also holds the blocker.
  ConnectingOverlay::Hide();
  stoppedByChoice_ = false;
  std::weak_ptr<bool> alive = alive_;
  // The callback has to know its own window, but that is known only when ShowNickname returns. The
  // shared holder is filled then and lets an answer from an older window be told apart.
  auto window = std::make_shared<WindowRef>();
  *window = WindowHelpers::ShowNickname([this, alive, window](const NicknameResult& answer) {
    // A window this client has let go of answers nothing.
    if (!alive.lock() || !nicknameWindow_ || nicknameWindow_ != *window) return;
    if (answer.cancelled) {
      OnNicknameCancelled();
    } else {
      CreatePlayer(answer.text);
    }
  });
  nicknameWindow_ = *window;
  if (!nicknameWindow_) Log::Error("The nickname window could not open");
}

void OnlineClient::CreatePlayer(const std::string& nickname) {
  // An empty name is treated as declining, so no request goes out without a nickname.
  if (nickname.empty()) {
    OnNicknameCancelled();
    return;
  }
  Channel("creating the player");
  // Let go before the request: from here a lost connection is retried as usual, instead of taking
  // the open window path in OnDisconnected.
  nicknameWindow_ = nullptr;
  if (ScreenManager* manager = ScreenManager::Existing()) manager->SetOnlineBlocker(false);
  OnlineHost::Current().SetPlayerName(nickname);
  protocol::CreatePlayerRequest request;
  request.set_nickname(nickname);
  SendRequest(Command::CreatePlayer, request, ResultListener::Of(this, &OnlineClient::OnPlayer), {}, GetRequestTimeout());
}

// Declining is the player's choice, so the client stops without retrying. The blocker is lifted
// because the game goes on offline.
void OnlineClient::OnNicknameCancelled() {
  Log::Warning("The nickname was declined; staying offline");
  nicknameWindow_ = nullptr;
  stoppedByChoice_ = true;
  Stop();
  if (ScreenManager* manager = ScreenManager::Existing()) manager->SetOnlineBlocker(false);
  OnlineNotifier::Refresh();
}

void OnlineClient::OnPlayer(const RequestResult& result) {
  Channel("player created: " + std::to_string(result.GetCode()));
  if (result.GetCode() == -102) return;
  if (result.IsOk()) {
    const auto players = result.GetPayload<protocol::ExtendedPlayer>();
    if (!players) {
      Fail("the created player did not arrive", -1);
      return;
    }
    ApplyExtended(*players, true);
    return;
  }
  // A refused nickname does not cost the connection. The result is marked as handled, the nickname
  // is asked for again, and the error box follows the new window.
  if (result.GetCode() == ServerErrorDialog::kBadNickname) {
    result.MarkHandled(ServerErrorDialog::kBadNickname);
    AskNickname();
    ServerErrorDialog::ShowOnce(ServerErrorDialog::kBadNickname);
    return;
  }
  Fail("the player could not be created", -1);
}

// The end of the road to online, reached after a fetch, a creation or a switch. The retry count
// returns to 0 here and not at login, so connections that log in but fail to deliver a player
// still use up the attempts.
void OnlineClient::ApplyPlayer(const protocol::Player& player, const std::shared_ptr<protocol::League>& league,
                               std::int32_t prevSeasonId) {
  isConnecting_ = false;
  retryCount_ = 0;
  ConnectingOverlay::Hide();
  // Must come before the steps below: the display name, the clan check and the player id are read
  // back from PlayerState.
  PlayerState::ApplyLoggedInPlayer(player);
  // Ids of 0 and below are stored as -1, the one value for no previous season.
  PlayerState::SetPrevSeasonId(prevSeasonId > 0 ? prevSeasonId : -1);
  OnlineHost::Current().SetPlayerName(PlayerState::GetDisplayName());
  if (auto leagues = OnlineServices::Current().Leagues()) leagues->SetCurrentLeague(league);
  if (league && league->get_current_season() && league->get_current_season()->get_finish_time()) {
    GameRules::RescheduleSeasonEndReminder(league->get_current_season()->get_finish_time()->get_value());
  }
  if (auto seasons = OnlineServices::Current().Seasons()) seasons->RequestPrevAll();
  RefreshGems();
  if (auto sync = OnlineServices::Current().Sync()) sync->ScheduleUpload(true);
  // A clan name is still stored but the player is in none, so they left or were removed while
  // away. The notice is queued before the reset, which would wipe the name it shows.
  if (!PlayerState::IsInClan() && !PlayerState::GetStoredClanName().empty()) {
    ClanManager::QueueClanLeftNotice(PlayerState::GetPlayerId(), PlayerState::GetStoredClanName());
    PlayerState::ResetStoredClan();
  }
  const auto& pub = player.get_public_player();
  // Without public data the id is 0, the same as for a player with no clan.
  const std::int64_t clanId = pub && pub->get_short_player() ? pub->get_short_player()->get_clan_id() : 0;
  if (auto clans = OnlineServices::Current().Clans()) clans->LoadOwnClan(clanId);
  // Last, so that Ready listeners find the player, league and clan state already applied.
  FinishLogin();
}

void OnlineClient::FinishLogin() {
  Log::Info("Online as " + PlayerState::GetDisplayName());
  Ready().Invoke();
}

// ---- failing and stopping ----

void OnlineClient::Fail(const std::string& reason, std::int32_t code) {
  // No retry can cure a version refusal. The count is set to its limit, so OnDisconnected goes
  // offline instead of waiting, and the flag holds back the connection box.
  if (code == ServerErrorDialog::kProtocolVersion) {
    ShowProtocolVersionDialog();
    retryCount_ = MaxRetries();
    versionRefused_ = true;
  }
  isConnecting_ = false;
  CancelJoinWatchdog();
  // Closing takes the session's listeners off, so no loss event follows. OnDisconnected is
  // therefore called by hand below; disconnectHandled_ keeps it to one run if the loss was already
  // seen.
  Disconnect();
  Log::Error("Online session failed: " + reason);
  if (IsConnectedFlag()) return;
  OnDisconnected();
}

void OnlineClient::ShowProtocolVersionDialog() {
  // One box however often the server refuses: a later refusal finds it open.
  if (WindowManager* windows = WindowManager::Existing(); windows && versionBox_) {
    const auto& open = windows->OpenWindows();
    if (std::find(open.begin(), open.end(), versionBox_) != open.end()) return;
  }
  versionBox_ = OnlineNotifier::ShowVersionBox();
}

// Ends the session without a retry. Pings and both waits are stopped before the connection closes,
// so none of them can start or fail an attempt during the close. WentOffline is raised last, when
// everything is down.
void OnlineClient::Stop() {
  ping_.Stop();
  CancelRetryWait();
  CancelJoinWatchdog();
  // In online mode the attempts count as used up, so OnDisconnected would schedule no further one.
  if (OnlineNotifier::IsOnlineMode()) retryCount_ = MaxRetries();
  // Whatever the old connection still reports, this session has ended.
  disconnectHandled_ = true;
  Disconnect();
  ConnectingOverlay::Hide();
  GoOffline();
}

void OnlineClient::GoOffline() {
  isConnecting_ = false;
  WentOffline().Invoke();
}

void OnlineClient::OnKick(const RequestResult& result) {
  const auto kick = result.IsOk() ? result.GetPayload<protocol::KickEvent>() : nullptr;
  std::string title = Localization::Get(online_texts::kErrorTitle);
  std::string text = Localization::Get(online_texts::kKickedOther);
  // The default text serves a kick whose payload is missing or whose reason is neither of the two
  // told apart here.
  if (kick && kick->get_reason() == protocol::KickReason::BAN) {
    title = Localization::Get(online_texts::kBanTitle);
    // A ban of -1 milliseconds has no end and is stored as -1, which IsBanned reads as permanent.
    if (kick->get_ban_millis_left() == -1) {
      PlayerState::SetBanUntil(-1);
      text = Localization::Get(online_texts::kBanPermanent);
    } else {
      // Milliseconds left become a time on the local clock, in whole seconds: at 1000 with 90500
      // left the ban ends at 1090.
      const std::int64_t until = GameClockSeconds() + kick->get_ban_millis_left() / 1000;
      PlayerState::SetBanUntil(until);
      text = Localization::Get(online_texts::kBanUntil) + GameRules::FormatLocalTime(until) +
             Localization::Get(online_texts::kBanUntilEnd);
    }
  } else if (kick && kick->get_reason() == protocol::KickReason::ANOTHER_SESSION_LOGIN) {
    text = Localization::Get(online_texts::kLoggedInElsewhere);
  }
  Log::Warning("Kicked by the server: " + text);
  WindowHelpers::ShowMessageBox(title, text, Localization::Get(online_texts::kClose), std::nullopt, nullptr, 1, 0,
                                false, false, {}, 0);
  // Stop marks the loss as handled, so the server closing the connection after a kick does not
  // start the retries.
  Stop();
}

// ---- reconnection ----

std::int64_t OnlineClient::BackoffBaseMs(std::int32_t attempt, std::int64_t firstDelayMs) {
  // The wait before jitter doubles with each attempt up to kMaxBackoffMs. With a first delay of
  // 1000 and a higher cap, attempts 1, 2 and 3 give 1000, 2000 and 4000. The loop stops once the
  // cap is reached, so a large attempt number cannot overflow the value.
  if (attempt < 1) return 0;
  std::int64_t delay = std::clamp<std::int64_t>(firstDelayMs, 0, kMaxBackoffMs);
  for (std::int32_t k = 1; k < attempt && delay < kMaxBackoffMs; ++k) delay *= 2;
  return std::min(delay, kMaxBackoffMs);
}

struct OnlineClient::BackoffGenerator {
  // Seeded by the system, so that many clients losing the same server do not come back in step.
  std::mt19937 engine{std::random_device{}()};
};

// A fixed seed makes the jitter, and so the row of waits, repeatable.
void OnlineClient::SeedBackoff(std::uint32_t seed) { backoff_->engine.seed(seed); }

std::int64_t OnlineClient::NextBackoffMs(std::int32_t attempt) {
  const std::int64_t base = BackoffBaseMs(attempt, kFirstBackoffMs);
  if (base == 0) return 0;
  // Spreads the wait by up to a fifth either way: a base of 1000 gives 800 to 1200. The factor
  // comes after the cap, so the result can lie up to a fifth above kMaxBackoffMs.
  std::uniform_real_distribution<double> jitter(0.8, 1.2);
  return static_cast<std::int64_t>(std::llround(static_cast<double>(base) * jitter(backoff_->engine)));
}

void OnlineClient::StartRetryWait(std::int64_t delayMs) {
  CancelRetryWait();
  backoffHistory_.push_back(delayMs);
  // The pause between two attempts counts as connecting, so whoever reads the flag does not see
  // the client as idle in between.
  isConnecting_ = true;
  std::weak_ptr<bool> alive = alive_;
  // The callback clears the handle before it reconnects, since Connect cancels the retry wait and
  // would otherwise remove the job that is running. The wait is in real time, so a paused game
  // still reconnects.
  retryWait_ = Jobs().Add(WaitThenCall(alive, [this] {
    retryWait_ = engine::Routine();
    ReconnectNow();
  }, static_cast<float>(delayMs) / 1000.0f, false));
}

void OnlineClient::CancelRetryWait() {
  if (retryWait_) Jobs().Remove(retryWait_);
  retryWait_ = engine::Routine();
}

void OnlineClient::OnDisconnected() {
  // One loss per connection: the session's event and the failure's own call meet here once.
  if (disconnectHandled_) return;
  disconnectHandled_ = true;
  StopGemRefreshSchedule();
  CancelJoinWatchdog();
  Channel("disconnected");
  // A banned player is neither reconnected nor shown the connection box; the kick has already told
  // them why.
  if (IsBanned()) {
    isConnecting_ = false;
    ping_.Stop();
    return;
  }
  // Set by ReconnectImmediately. The flag is used up here, and the new attempt starts without a
  // wait and without counting as a retry.
  if (reconnectImmediately_) {
    reconnectImmediately_ = false;
    Connect();
    return;
  }
  isConnecting_ = false;
  ping_.Stop();
  // The player was typing a nickname. The window is closed and the loss reported, but no retry is
  // started behind the box.
  if (nicknameWindow_) {
    WindowRef window = std::move(nicknameWindow_);
    nicknameWindow_ = nullptr;
    // Forgotten first: its cancel is no answer of this client's.
    if (auto* base = dynamic_cast<WindowBase*>(window.get())) {
      base->CloseWithResult(0);
    } else if (window) {
      WindowManager::Host().CloseWindow(window, 0);
    }
    ServerErrorDialog::ShowOnce(ServerErrorDialog::kConnectionLost);
    return;
  }
  if (stoppedByChoice_) return;
  // With a limit of 3, three losses in a row each start a wait and the fourth goes offline. The
  // count covers the whole run of failures, since a connection alone does not reset it.
  if (retryCount_ < MaxRetries()) {
    // The overlay would cover a running fight, so during one the retries go on unseen.
    if (NoFightRunning()) {
      ConnectingOverlay::Show(1);
    } else {
      ConnectingOverlay::Hide();
    }
    ++retryCount_;
    // Every attempt waits: a server that fails each one at once is not hammered.
    StartRetryWait(std::max<std::int64_t>(NextBackoffMs(retryCount_), 1));
    return;
  }
  ConnectingOverlay::Hide();
  // The attempts are over: the game is offline until one more succeeds.
  GoOffline();
  // After the version box a connection box would only offer an attempt that cannot succeed.
  if (!NoFightRunning() || versionRefused_) return;
  std::weak_ptr<bool> alive = alive_;
  // Result 1 asks for one more attempt. The retry count stays at its limit, so if that attempt
  // fails too, the box comes back at once instead of a new row of waits.
  ServerErrorDialog::ShowOnceWithCallback(ServerErrorDialog::kConnectionLost, [this, alive](const WindowResult& result) {
    if (alive.lock() && result.value_or(0) == 1) TryAgain();
  });
}

void OnlineClient::TryAgain() {
  Log::Info("Trying the game server again");
  if (NoFightRunning()) ConnectingOverlay::Show(1);
  ReconnectNow();
}

void OnlineClient::ReconnectImmediately() {
  CancelRetryWait();
  // Set before the close, so that a loss event raised during it reconnects from OnDisconnected. If
  // that happened the flag is gone and the method returns; otherwise it connects below. Either way
  // there is one new attempt.
  reconnectImmediately_ = true;
  Disconnect();
  // The session's disconnect takes its listeners off first, so no loss event takes the flag.
  if (!reconnectImmediately_) return;
  reconnectImmediately_ = false;
  StopGemRefreshSchedule();
  if (IsBanned()) return;
  Connect();
}

void OnlineClient::ReconnectNow() {
  Log::Warning("Reconnecting to the game server");
  StopGemRefreshSchedule();
  Connect();
}

// ---- requests for features ----

float OnlineClient::TimeoutFor(std::string_view command, std::optional<float> given) const {
  // A timeout given by the caller wins; the command's own is used when none is given.
  if (given) return *given;
  return CommandTimeout(command);
}

std::int32_t OnlineClient::SendWithTimeout(std::string_view command, const protocol::Message& message,
                                           ResultHandler callback, std::any userState, std::optional<float> timeoutMs) {
  // Static, so features need no client at hand: the first request creates one if there is none
  // yet.
  const std::shared_ptr<OnlineClient> client = Instance();
  return client->SendRequest(command, message, std::move(callback), std::move(userState),
                             client->TimeoutFor(command, timeoutMs));
}

std::int32_t OnlineClient::SendChat(const std::string& message, protocol::ChatMessageType type, ResultHandler callback) {
  protocol::ChatRequest request;
  request.set_type(type);
  request.set_message(message);
  // Without a current language the field is left unset and the message still goes out.
  if (auto language = Localization::CurrentLanguage()) request.set_lang(language->Code);
  return SendRequest(Command::SendChatMessage, request, std::move(callback));
}

std::int32_t OnlineClient::SendPing(ResultHandler callback) {
  protocol::Timestamp now;
  now.set_value(EventHub::NowMillis());
  return SendRequest(Command::Ping, now, std::move(callback));
}

std::int32_t OnlineClient::JoinRaidMatcher(ResultHandler callback, std::int32_t raidId) {
  protocol::JoinRaidMatcherRequest request;
  request.set_raid_id(raidId);
  return SendRequest(Command::JoinRaidMatcher, request, std::move(callback));
}

std::int32_t OnlineClient::LeaveRaidMatcher(ResultHandler callback) {
  protocol::NullDTO none;
  return SendRequest(Command::LeaveRaidMatcher, none, std::move(callback));
}

std::int32_t OnlineClient::FinishRaidRound(std::int32_t baseDamage, std::int32_t missileDamage,
                                           const protocol::CountableItem& spentConsumable,
                                           std::vector<std::shared_ptr<protocol::Hit>> hits,
                                           std::vector<std::shared_ptr<protocol::Perk>> perks, bool survived,
                                           std::int32_t style) {
  protocol::RaidBattleFinishRoundRequest request;
  request.set_base_damage(baseDamage);
  request.set_missile_damage(missileDamage);
  request.set_player_survived(survived);
  request.set_style(style);
  // A count of 0 means nothing was spent, and the list stays empty. The item is copied, so the
  // caller's may change afterwards.
  if (spentConsumable.get_value() > 0) {
    request.get_spent_consumables().push_back(std::make_shared<protocol::CountableItem>(spentConsumable));
  }
  request.get_hits() = std::move(hits);
  request.get_triggered_perks() = std::move(perks);
  // A round left in a won battle reports nothing: its refusal is no news to the player.
  const bool empty = baseDamage == 0 && missileDamage == 0;
  // Both handlers apply the answer alike; the one for a round without damage keeps quiet when the
  // server does not accept it.
  return SendRequest(Command::FinishRaidRound, request,
                     ResultListener::Of(this, empty ? &OnlineClient::OnFinishEmptyRaidRound
                                                    : &OnlineClient::OnFinishRaidRound));
}

// Sends two requests, the plain refresh and the free gems report. The id returned is that of the
// first, so the second cannot be followed through it.
std::int32_t OnlineClient::RefreshGems() {
  protocol::NullDTO none;
  const std::int32_t id = SendRequest(Command::RefreshGems, none, ResultListener::Of(this, &OnlineClient::OnRefreshGems));
  RefreshFreeGems();
  return id;
}

std::int32_t OnlineClient::RefreshFreeGems() {
  protocol::RefreshFreeGemsRequest request;
  // The view times sent go along as the request's user state. The answer then removes just these,
  // and views watched while it was on its way wait for the next report.
  std::vector<std::int64_t> reported;
  if (const auto& profile = GameData::Profile()) {
    // The achievements reached alone: the done flags, then the counts begun, each by the id
    // the content's achievement table gives its name; a name the table lacks is not sent.
    const auto content = GameContent::Service();
    auto& achieved = request.get_single_mode_achievements();
    const auto send = [&](const std::string& name) {
      // The content table is searched by name. Without loaded content nothing is found, and the
      // report goes out with no achievements.
      const ValueMapEntry* definition = content ? content->FindAchievement(name) : nullptr;
      if (!definition) return;
      achieved.push_back(definition->first);
      Log::Info("Achievement " + std::to_string(definition->first) + " " + definition->id + " goes with the free gems");
    };
    const ProfileRecordLists& lists = profile->GetRecordLists();
    for (const FlagRecordPtr& record : lists.GetFlagRecords()) {
      if (record && record->GetFlag()) send(record->GetId());
    }
    for (const AmountRecordPtr& record : lists.GetAmountRecords()) {
      if (record && record->GetAmount() > 0) send(record->GetId());
    }
    // The newest ones: a server takes a bounded list.
    const auto& views = profile->GetVideoAdViews();
    // With five views more than the limit, the first five are skipped. They stay in the profile
    // and go out once the newer ones have been confirmed and removed.
    const std::size_t first = views.size() > kMaxReportedVideoViews ? views.size() - kMaxReportedVideoViews : 0;
    reported.assign(views.begin() + static_cast<std::ptrdiff_t>(first), views.end());
    for (const std::int64_t time : reported) {
      auto view = std::make_shared<protocol::Timestamp>();
      view->set_value(time);
      request.get_video_ads_views().push_back(std::move(view));
    }
  }
  return SendRequest(Command::RefreshFreeGems, request, ResultListener::Of(this, &OnlineClient::OnRefreshFreeGems),
                     std::move(reported));
}

// Both gem refreshes answer with the gems the server now holds.
void OnlineClient::OnRefreshGems(const RequestResult& result) {
  const auto answer = result.IsOk() ? result.GetPayload<protocol::RefreshGemsResponse>() : nullptr;
  if (!answer) return;
  PlayerState::SetGems(answer->get_gems());
  OnlineHost::Current().RefreshHub();
}

void OnlineClient::OnRefreshFreeGems(const RequestResult& result) {
  const auto answer = result.IsOk() ? result.GetPayload<protocol::RefreshGemsResponse>() : nullptr;
  // Without the answer the views may not have been counted: they go with the next report, and
  // the server counts each once.
  if (!answer) return;
  PlayerState::SetGems(answer->get_gems());
  const auto* reported = std::any_cast<std::vector<std::int64_t>>(&result.GetUserState());
  // Removed only now that the server has answered; the profile is looked up again because it may
  // be gone by then.
  if (const auto& profile = GameData::Profile(); profile && reported) profile->RemoveVideoAdViews(*reported);
  OnlineHost::Current().RefreshHub();
}

void OnlineClient::OnFinishRaidRound(const RequestResult& result) { ApplyRaidRoundAnswer(result, true); }
void OnlineClient::OnFinishEmptyRaidRound(const RequestResult& result) { ApplyRaidRoundAnswer(result, false); }

// Shared by both raid round handlers. A failed request is logged and changes nothing, so the
// battle state shown stays as it was.
void OnlineClient::ApplyRaidRoundAnswer(const RequestResult& result, bool tellRefusal) {
  const auto answer = result.IsOk() ? result.GetPayload<protocol::RaidBattleFinishRoundResponse>() : nullptr;
  if (!answer) {
    if (!result.IsOk()) Log::Error("The raid round was not reported: " + std::to_string(result.GetCode()));
    return;
  }
  // The server's battle state and cooldown are taken over even when the damage was not accepted.
  RaidClient::Instance().ApplyBattleInfo(answer->get_battle_info(), RaidClient::TimeOf(answer->get_cool_down_finish_time()));
  RaidClient::SetResultPending(true);
  if (tellRefusal && !answer->get_damage_accepted()) {
    WindowHelpers::ShowMessageBox(Localization::Get(online_texts::kDamageTitle),
                                  Localization::Get(online_texts::kDamageText), Localization::Get(online_texts::kClose),
                                  std::nullopt, nullptr, 1, 0, false, false, {}, 0);
  }
  // The answer may carry no player; then the known one is kept.
  if (answer->get_player()) PlayerState::Apply(answer->get_player());
}

// ---- pushes ----

void OnlineClient::OnRestartNotice(const RequestResult& result) {
  const auto time = result.IsOk() ? result.GetPayload<protocol::Timestamp>() : nullptr;
  if (!time) {
    Log::Error("A restart notice without its time is dropped");
    return;
  }
  // Queued instead of shown at once, so the notice takes its turn among the others.
  NoticeQueue::Instance().Enqueue(std::make_shared<ServerTimeNotice>(time->get_value()));
}

// The server may send a new player record at any time. It replaces what PlayerState knows, and the
// rules are then asked to refresh from it.
void OnlineClient::OnPlayerPush(const RequestResult& result) {
  const auto player = result.IsOk() ? result.GetPayload<protocol::Player>() : nullptr;
  if (!player) return;
  PlayerState::Apply(player);
  OnlineHost::Current().RequestRulesRefresh();
}

// ---- gem refreshes after a purchase ----

void OnlineClient::OnPurchaseCompleted() {
  Channel("purchase completed; refreshing gems");
  // A second purchase starts the row of refreshes again from its first delay, instead of running
  // two rows side by side.
  StopGemRefreshSchedule();
  gemRefresh_ = Jobs().Add(GemRefreshes(alive_, this));
}

// Also called when the connection is lost or replaced, so no refresh left over from a purchase is
// sent into a connection that is gone.
void OnlineClient::StopGemRefreshSchedule() {
  if (gemRefresh_) Jobs().Remove(gemRefresh_);
  gemRefresh_ = engine::Routine();
}

}  // namespace riposte
