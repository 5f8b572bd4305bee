#pragma once
// The game server's leagues: the current league the script sets (its entries placed by
// rating), the previous season's league GetLeague answers, and the season pushes. Every login
// carries the current league and the previous season's id; each player's record names the
// previous league.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "protocol/player_messages.h"
#include "protocol/store_messages.h"
#include "server/server_script.h"

namespace riposte::game_server {

class GameServer;
class PlayerBook;

class LeagueModel {
 public:
  explicit LeagueModel(GameServer& server) : server_(server) {}

  void Apply(const LeagueLine& line);
  // The current league as the server sends it; null before any "league id".
  std::shared_ptr<protocol::League> Current() const;
  // The league of that id: the previous one, the current one, or one without players.
  std::shared_ptr<protocol::League> ById(std::int64_t id) const;
  // The login's additions to the extended player.
  void Fill(protocol::ExtendedPlayer& extended) const;
  // What every record of a player the server sends carries of the leagues (its previous league).
  void FillRecord(protocol::Player& player) const;
  // GetSeasonLeaderboard: type 1 the league entries of the season by rating, type 2 the clan
  // rows of the season in script order; an unknown season has no rows.
  std::shared_ptr<protocol::SeasonLeaderboardRows> Leaderboard(std::int32_t season, std::int32_t type) const;
  static constexpr std::size_t kMaxRows = 10000;

 private:
  struct Entry {
    std::string user;
    std::int32_t rating = 0;
    std::int32_t prevDayPlace = 0;
  };
  std::shared_ptr<protocol::League> Build(std::int64_t id, std::int32_t season, std::int64_t finishMs,
                                          const std::vector<Entry>& entries) const;

  GameServer& server_;
  std::int64_t id_ = 0;
  std::int32_t season_ = 1;
  std::int64_t finishMs_ = 0;
  std::vector<Entry> entries_;
  std::int64_t prevId_ = 0;
  std::int32_t prevSeason_ = 0;
  std::vector<Entry> prevEntries_;
  std::vector<std::pair<std::int64_t, std::int32_t>> clanRows_;
  std::vector<std::pair<std::int64_t, std::int32_t>> prevClanRows_;
};

}  // namespace riposte::game_server
