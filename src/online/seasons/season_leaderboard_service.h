#pragma once
// The season leaderboards of slot 9: the players and clans leaderboards of the running season
// and of the previous one, fetched from the game server and cached per type. The running
// season's rows refresh on a timer while the season window is open; eight events tell the
// panels about every answer and about a season there is nothing to ask for. Also the places
// and rewards of the previous season and the tier sprites they give a player. Main thread.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/routine.h"
#include "protocol/enums.h"
#include "protocol/player_messages.h"

namespace riposte {

class IJobRunner;
class RequestResult;
struct PlaceReward;

class SeasonLeaderboardService {
 public:
  using Rows = std::shared_ptr<const protocol::SeasonLeaderboardRows>;
  using RowsEvent = engine::Event<Rows>;

  static constexpr int kPlayers = 1;
  static constexpr int kClans = 2;
  // The wait before asking again after a failed answer for the running season.
  static constexpr std::int64_t kRetryMs = 7000;
  // The refresh interval while the content holds no league settings.
  static constexpr std::int64_t kDefaultRefreshMs = 10000;
  static constexpr const char* kDefaultBadge = "ui/tiers/jade";
  static constexpr const char* kDefaultSecondBadge = "ui/tiers/jade";
  static constexpr const char* kPressedSuffix = "_pressed";
  // The image of no reward.
  static constexpr const char* kDefaultRewardImage = "ui/tiers/jade";

  // Sends a request with its answer handler; the request id, -1 when unsent.
  using Sender = std::function<std::int32_t(const protocol::SeasonLeaderboardRequest&,
                                            std::function<void(const RequestResult&)>)>;

  // Waits run on the runner given, else on the game's job runner; requests go through the
  // sender given, else through the one online client.
  explicit SeasonLeaderboardService(IJobRunner* runner = nullptr, Sender sender = nullptr);
  ~SeasonLeaderboardService();
  SeasonLeaderboardService(const SeasonLeaderboardService&) = delete;
  SeasonLeaderboardService& operator=(const SeasonLeaderboardService&) = delete;

  RowsEvent CurrentPlayersLoaded;
  RowsEvent CurrentPlayersUnavailable;
  RowsEvent PrevPlayersLoaded;
  RowsEvent PrevPlayersUnavailable;
  RowsEvent CurrentClansLoaded;
  RowsEvent CurrentClansUnavailable;
  RowsEvent PrevClansLoaded;
  RowsEvent PrevClansUnavailable;

  // The cached rows of the type; a type never answered (1 or 2) is asked for and gives null.
  Rows GetCurrentRows(int type);
  // The same over the previous season; a cleared type gives null without asking.
  Rows GetPrevRows(int type);
  void RequestCurrentPlayers();
  void RequestCurrentClans();
  void RequestPrevPlayers();
  void RequestPrevClans();
  void RequestCurrentAll();
  void RequestPrevAll();
  // Stores the rows and schedules the next refresh.
  void PutCurrentRows(Rows rows, int type);
  void PutPrevRows(Rows rows, int type);
  void PutPrevPlayers(Rows rows) { PutPrevRows(std::move(rows), kPlayers); }
  void ClearCurrentRows();
  void ClearPrevRows();
  // Going offline drops both seasons' rows.
  void ClearRows();
  // The next read of an absent type asks again; nothing waits.
  void ResetRefreshTimes() { CancelRefresh(); }
  // The wait before asking the running season again; none given: the configured interval.
  void ScheduleRefresh(std::optional<std::int64_t> delayMs = std::nullopt);
  void CancelRefresh();
  bool IsRefreshScheduled() const { return static_cast<bool>(refresh_); }
  // Whole seconds the refresh waits for a delay (the remainder dropped).
  static std::int64_t RefreshWaitSeconds(std::int64_t delayMs);
  std::int64_t RefreshIntervalMs() const;
  void OnRefreshTimer();
  // Window 27 is open.
  static bool IsSeasonWindowOpen();

  // Answer handlers (public for the session's dispatch and the tests).
  void OnCurrentPlayersAnswer(const RequestResult& result);
  void OnCurrentClansAnswer(const RequestResult& result);
  void OnPrevPlayersAnswer(const RequestResult& result);
  void OnPrevClansAnswer(const RequestResult& result);

  // Competition places over the rows in their order (100, 90, 90, 80: 1, 2, 2, 4).
  static std::vector<int> CompetitionPlaces(const protocol::SeasonLeaderboardRows& rows);
  // The player's place in the previous players rows; 0 when absent or without rows.
  int GetPrevPlace(std::int64_t playerId) const;
  // Null without rows, for a player not in them or with a rating of 0 or less.
  const PlaceReward* GetPrevSeasonReward(std::int64_t playerId) const;
  bool HasPrevSeasonReward(const protocol::PublicPlayer& player) const;
  // The first reward whose place bound (unsigned) is at least the place; null below 1.
  static const PlaceReward* FindRewardForPlace(int place);
  static std::string GetRewardImage(const PlaceReward* reward);
  std::string GetRewardImage(std::int64_t playerId) const;
  static std::optional<protocol::SeasonLeaderboardType> ToLeaderboardType(int type);

  bool NewSeasonFlag() const { return newSeason_; }
  void SetNewSeasonFlag(bool on) { newSeason_ = on; }

  // The tier sprites the profile, the hub and the member rows show for a player.
  std::array<std::string, 2> GetTierBadgePair(std::int64_t playerId) const;
  std::array<std::string, 2> GetTierBadgePairOf(const protocol::PublicPlayer& player) const;
  std::string GetTierBadgeOf(const protocol::PublicPlayer& player) const;
  // Empty without a reward.
  std::string GetTierButtonSprite(std::int64_t playerId) const;
  std::string GetTierExtraSprite(std::int64_t playerId) const;
  // The button's normal and pressed sprites; empty without a reward.
  std::vector<std::string> GetTierButtonSpritesOf(const protocol::PublicPlayer& player) const;

  // Requests sent so far (tests and the developer panel).
  int RequestsSent() const { return requestsSent_; }

  // The service's debug lines of rows: the season, the count and the first ten.
  static std::string DescribeRows(const Rows& rows);

 private:
  void Send(std::int32_t seasonId, int type, void (SeasonLeaderboardService::*handler)(const RequestResult&));
  void OnCurrentAnswer(const RequestResult& result, int type, RowsEvent& loaded);
  void OnPrevAnswer(const RequestResult& result, int type, RowsEvent& loaded);
  IJobRunner& Jobs();

  IJobRunner* jobs_;
  Sender sender_;
  std::map<int, Rows> current_;
  std::map<int, Rows> prev_;
  bool newSeason_ = false;
  engine::Routine refresh_;
  int requestsSent_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The accessor's name.
using SeasonService = SeasonLeaderboardService;

}  // namespace riposte
