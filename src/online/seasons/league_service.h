#pragma once
// The client's copies of the league standings: the running season's league, the previous
// season's and the one of the last season finish. It keeps the player's league rating up to
// date and turns the season pushes into queued notices that wait for a screen that allows
// them. Service slot 5. Main thread.
#include <cstdint>
#include <memory>

#include "protocol/player_messages.h"
#include "protocol/store_messages.h"

namespace riposte {

class PushRegistry;
class RequestResult;

class LeagueService {
 public:
  LeagueService();
  ~LeagueService();
  LeagueService(const LeagueService&) = delete;
  LeagueService& operator=(const LeagueService&) = delete;

  // The slot's service, null when the slot is empty.
  static std::shared_ptr<LeagueService> Current();
  // The three pushes, forwarded to the slot's service (the online client calls it once).
  static void RegisterSlotPushes(PushRegistry& registry);

  const std::shared_ptr<const protocol::League>& CurrentLeague() const { return current_; }
  // Stores it and takes the player's rating from it.
  void SetCurrentLeague(std::shared_ptr<const protocol::League> league);
  const std::shared_ptr<const protocol::League>& PrevLeague() const { return prev_; }
  // Stores it and records its id as the player's previous league.
  void SetPrevLeague(std::shared_ptr<const protocol::League> league);
  const std::shared_ptr<const protocol::League>& FinishedLeague() const { return finished_; }
  void SetFinishedLeague(std::shared_ptr<const protocol::League> league) { finished_ = std::move(league); }

  // The first entry of the player in list order; null for no league or no entry.
  static std::shared_ptr<const protocol::LeaguePlayer> FindLeaguePlayer(const protocol::League* league,
                                                                        std::int64_t playerId);
  static std::shared_ptr<const protocol::LeaguePlayer> FindOwnPlayer(const protocol::League* league);
  std::shared_ptr<const protocol::LeaguePlayer> GetOwnCurrentPlayer() const;
  std::shared_ptr<const protocol::LeaguePlayer> GetOwnFinishedPlayer() const;
  // The own entry's rating when it is 0 or more becomes the player's league rating.
  static void UpdateRating(const protocol::League* league);
  // False for no league; true when no entry has a rating other than 0.
  static bool HasOnlyZeroRatings(const protocol::League* league);
  // The running season's end in milliseconds since 1970; 0 without a league or a season.
  std::int64_t SeasonFinishTimeMs() const;

  // A league id holds the season number and the dan in its decimal digits.
  static std::int64_t SeasonOfLeagueId(std::int64_t leagueId) { return leagueId / 1000000000; }
  static std::int32_t DanOfLeagueId(std::int64_t leagueId) {
    return static_cast<std::int32_t>((leagueId / 10000000) % 100);
  }

  // Push handlers.
  void OnLeagueEvent(const RequestResult& result);
  void OnSeasonStartEvent(const RequestResult& result);
  void OnSeasonFinishEvent(const RequestResult& result);
  // Season notices wait for some screens; every screen change tries them again.
  void OnScreenChanged(int screen);

 private:
  std::shared_ptr<const protocol::League> finished_;
  std::shared_ptr<const protocol::League> current_;
  std::shared_ptr<const protocol::League> prev_;
  bool watchingScreens_ = false;
};

}  // namespace riposte
