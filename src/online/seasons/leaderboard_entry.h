#pragma once
// One row of a standings or leaderboard list: the league window's rows and the season
// leaderboards' rows are the same record.
#include <cstdint>
#include <string>
#include <utility>

namespace riposte {

struct LeaderboardEntry {
  LeaderboardEntry() = default;
  LeaderboardEntry(std::int32_t place, std::int64_t playerId, std::string displayName, std::int32_t rating,
                   bool own, std::int32_t prevDayPlace, std::int32_t extraValue)
      : place(place),
        playerId(playerId),
        displayName(std::move(displayName)),
        rating(rating),
        own(own),
        prevDayPlace(prevDayPlace),
        extraValue(extraValue) {}

  std::int32_t place = -1;
  std::int64_t playerId = -1;
  std::string displayName;
  std::int32_t rating = -1;
  bool own = false;
  // The place of the day before; 0 or below when the server gave none.
  std::int32_t prevDayPlace = -1;
  // 0 in the league lists; the season leaderboards keep the dan here.
  std::int32_t extraValue = 0;

  // Nothing to show: no player behind the row.
  bool IsEmpty() const { return playerId < 0 && rating < 0 && place < 0; }

  // Negative when a goes first: a higher rating, then the own row among equal ratings.
  static int Compare(const LeaderboardEntry& a, const LeaderboardEntry& b) {
    if (a.rating != b.rating) return a.rating > b.rating ? -1 : 1;
    if (a.own != b.own) return a.own ? -1 : 1;
    return 0;
  }
  // Strict order for sorting by Compare.
  static bool Before(const LeaderboardEntry& a, const LeaderboardEntry& b) { return Compare(a, b) < 0; }
};
using LeagueRowRecord = LeaderboardEntry;

}  // namespace riposte
