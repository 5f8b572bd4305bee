#pragma once
// The online session: the one online client with its road to a logged-in player (server list,
// connect, login, zone join, player fetched or created, applied), its requests for features,
// the pushes it handles, the reconnection after a loss with a growing wait, and the server
// clock; the server's record of the player (online/player_state.h), the raid client
// (online/raids/raid_client.h), the clan, league and season services the road feeds; the notifier
// (online/online_notifier.h) decides when to go online.
#include <any>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/content_tables.h"
#include "online/clans/clan_manager.h"
#include "online/clans/clan_notices.h"
#include "online/ping_service.h"
#include "online/quests/daily_quest_service.h"
#include "online/player_state.h"
#include "online/raids/raid_client.h"
#include "online/raids/server_time_scheduler.h"
#include "online/seasons/season_leaderboard_service.h"
#include "online/session/server_list.h"
#include "online/session/server_session.h"
#include "online/seasons/league_service.h"
#include "rules/notice_queue.h"
#include "platform/engine/event.h"
#include "platform/engine/routine.h"
#include "protocol/enums.h"
#include "protocol/player_messages.h"
#include "protocol/raid_messages.h"
#include "protocol/session_messages.h"
#include "ui/windows/window_base.h"
#include "ui/windows/window_manager.h"

namespace riposte {


class OnlineClient : public ServerSession {
 public:
  // The gem refreshes after a purchase, seconds of real time between them.
  static constexpr float kGemRefreshDelays[7] = {5.0f, 10.0f, 20.0f, 40.0f, 60.0f, 120.0f, 300.0f};
  // The wait before the first reconnection attempt, doubled for each further one, and the
  // longest wait.
  static constexpr std::int64_t kFirstBackoffMs = 1000;
  static constexpr std::int64_t kMaxBackoffMs = 60000;
  static constexpr float kDefaultTimeoutMs = 10000.0f;

  // The one client, made on first use.
  static std::shared_ptr<OnlineClient> Instance();
  // Null before the first Instance.
  static std::shared_ptr<OnlineClient> Existing();
  static void ResetForTests();

  // Jobs run on the runner given, else on the game's job runner.
  explicit OnlineClient(IJobRunner* runner = nullptr);
  ~OnlineClient() override;

  // Begins going online: counters reset, clock resynchronised, the server list asked for.
  void Start();
  // Connects to the next server of the list.
  void Connect() override;
  // Ends the session: no retry while online mode is on, the overlay hidden, WentOffline.
  void Stop();
  // Ends the attempt (code -1 without a protocol code; 202 also ends the retries).
  void Fail(const std::string& reason, std::int32_t code);
  void GoOffline();
  // The next connection loss reconnects at once; the session disconnects now.
  void ReconnectImmediately();
  void ReconnectNow();
  void Reconnect() { ReconnectNow(); }
  // The connection box's "Try again": the overlay out of a fight, then one more attempt.
  void TryAgain();

  bool IsConnectingNow() const { return isConnecting_; }
  bool IsReconnecting() const { return isConnecting_ && retryCount_ > 0; }
  std::int32_t RetryCount() const { return retryCount_; }
  bool StoppedByChoice() const { return stoppedByChoice_; }
  bool HasNicknameWindow() const { return static_cast<bool>(nicknameWindow_); }
  bool IsWaitingToRetry() const { return static_cast<bool>(retryWait_); }
  // The delay before the attempt of that number (1 = the first retry) from the backoff's own
  // generator, in milliseconds: the base within a fifth either way.
  std::int64_t NextBackoffMs(std::int32_t attempt);
  // The unjittered delay: the first delay doubled for each attempt after the first, at most
  // kMaxBackoffMs.
  static std::int64_t BackoffBaseMs(std::int32_t attempt, std::int64_t firstDelayMs);
  void SeedBackoff(std::uint32_t seed);
  // Delays of the waits started so far, in order (ms).
  const std::vector<std::int64_t>& BackoffHistory() const { return backoffHistory_; }

  PingService& Ping() { return ping_; }
  ServerListProvider& ServerList() { return serverList_; }
  ServerTimeScheduler& Scheduler() { return scheduler_; }
  std::int64_t ServerNow() const { return ping_.ServerNow(); }
  // The server clock in milliseconds: the client's once it exists, else the device's.
  static std::int64_t ServerNowMs();
  static std::int64_t ServerNowSeconds() { return ServerNowMs() / 1000; }

  // Raised when a logged-in player has been applied, when the list could not be had twice in a
  // row, and on GoOffline.
  static engine::Event<>& Ready();
  static engine::Event<>& ConnectFailed();
  static engine::Event<>& WentOffline();

  // Requests for features; each returns the request id or -1.
  std::int32_t SendChat(const std::string& message, protocol::ChatMessageType type, ResultHandler callback);
  std::int32_t SendPing(ResultHandler callback);
  std::int32_t JoinRaidMatcher(ResultHandler callback, std::int32_t raidId);
  std::int32_t LeaveRaidMatcher(ResultHandler callback);
  std::int32_t FinishRaidRound(std::int32_t baseDamage, std::int32_t missileDamage,
                               const protocol::CountableItem& spentConsumable,
                               std::vector<std::shared_ptr<protocol::Hit>> hits,
                               std::vector<std::shared_ptr<protocol::Perk>> perks, bool survived, std::int32_t style);
  std::int32_t RefreshGems();
  // Reports the achievements the profile reached (by the content's achievement ids) and its
  // video ad view times, at most this many, the newest.
  static constexpr std::size_t kMaxReportedVideoViews = 1024;
  std::int32_t RefreshFreeGems();
  // Through the one client with the command's time-out unless one is given.
  static std::int32_t SendWithTimeout(std::string_view command, const protocol::Message& message,
                                      ResultHandler callback, std::any userState = {},
                                      std::optional<float> timeoutMs = std::nullopt);
  float TimeoutFor(std::string_view command, std::optional<float> given) const;

  void OnPurchaseCompleted();
  void StopGemRefreshSchedule();
  bool HasGemRefreshSchedule() const { return static_cast<bool>(gemRefresh_); }

  // The road's handlers, public for the session's events and the tests.
  void Login();
  void OnConnectionFailed();
  // The session's end of an attempt; the watchdog's time-out fails the attempt.
  void OnAttemptEnded(AttemptEnd end);
  void OnDisconnected();
  void OnLoggedIn();
  void OnLoginFailed(const RequestResult& error);
  void OnClientNotice();
  void OnClientFailure();
  void OnJoinZone(const RequestResult& result);
  void OnJoinTimeout();
  void CancelJoinWatchdog();
  bool HasJoinWatchdog() const { return static_cast<bool>(joinWatchdog_); }
  void GetPlayer();
  void OnExtendedPlayer(const RequestResult& result);
  void OnAccountChoice(const WindowResult& result, std::shared_ptr<protocol::ExtendedPlayer> players);
  void OnSwitchedPlayer(const RequestResult& result);
  void AskNickname();
  void CreatePlayer(const std::string& nickname);
  void OnNicknameCancelled();
  void DeclineNickname() { OnNicknameCancelled(); }
  void OnPlayer(const RequestResult& result);
  void ApplyPlayer(const protocol::Player& player, const std::shared_ptr<protocol::League>& league,
                   std::int32_t prevSeasonId);
  void OnKick(const RequestResult& result);
  // The box of a protocol version the server refuses (202), once while it is open.
  void ShowProtocolVersionDialog();
  void OnRestartNotice(const RequestResult& result);
  void OnPlayerPush(const RequestResult& result);
  void OnRefreshGems(const RequestResult& result);
  // The gems as OnRefreshGems, then the reported video views (the request's state) are taken
  // off the profile: the server has counted them.
  void OnRefreshFreeGems(const RequestResult& result);
  void OnFinishRaidRound(const RequestResult& result);
  void OnFinishEmptyRaidRound(const RequestResult& result);
  // Applies a round's answer; a refused damage is told in a box only when `tellRefusal`.
  void ApplyRaidRoundAnswer(const RequestResult& result, bool tellRefusal);
  // The login's extra data: the device descriptor and the platform name.
  static std::string BuildLoginExtData();

  // The connection settings this client reads: the content service's unless set here.
  OnlineSettings Settings() const;
  void SetSettings(std::optional<OnlineSettings> settings) { settings_ = std::move(settings); }
  std::int32_t MaxRetries() const;
  float GetRequestTimeout() const;
  float JoinWatchdogMs() const;
  bool NoFightRunning() const;
  // Banned while the ban's end is negative (for good) or later than the game clock.
  static bool IsBanned();

 private:
  void RegisterHandlers();
  void OnSessionEvent(SessionEventRecord& event);
  void RequestServerList();
  void OnServerListLoaded();
  void OnConnectFailed();
  std::optional<engine::realtime::ConnectionSettings> BuildConnectionSettings();
  void StartJoinWatchdog();
  void StartRetryWait(std::int64_t delayMs);
  void CancelRetryWait();
  void ApplyExtended(const protocol::ExtendedPlayer& players, bool primaryOnly);
  void FinishLogin();
  IJobRunner& Jobs();

  IJobRunner* jobs_;
  bool isConnecting_ = false;
  bool reconnectImmediately_ = false;
  std::int32_t retryCount_ = 0;
  std::int32_t listFailureCount_ = 0;
  bool stoppedByChoice_ = false;
  WindowRef nicknameWindow_;
  bool askAccountChoice_ = true;
  ServerListProvider serverList_;
  std::optional<OnlineSettings> settings_;
  // The server refused this client's protocol version: no retry can succeed.
  bool versionRefused_ = false;
  WindowRef versionBox_;
  bool listSubscribed_ = false;
  // One answer of ZoneJoined is taken per login.
  bool zoneJoinedThisLogin_ = false;
  // Inside the session's Connect(settings), whose attempt start comes back through Connect().
  bool startingAttempt_ = false;
  // The loss of the current connection has been handled (by its event or by a failure).
  bool disconnectHandled_ = false;
  PingService ping_;
  ServerTimeScheduler scheduler_;
  engine::Routine joinWatchdog_;
  engine::Routine gemRefresh_;
  engine::Routine retryWait_;
  // The backoff's generator, defined beside its one user so this header does not carry the
  // standard random library to every unit that sees the session.
  struct BackoffGenerator;
  std::unique_ptr<BackoffGenerator> backoff_;
  std::vector<std::int64_t> backoffHistory_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};


}  // namespace riposte

// The notifier's names are read wherever the session is.
#include "online/online_notifier.h"
