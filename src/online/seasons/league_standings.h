#pragma once
// The standings of one league as rows: one row per player whose short record is known, highest
// rating first (the own row first among equal ratings), dense places (1, 1, 2, 3), and the
// zones of the player's dan announced on the first row of each, the unrated block on its first
// row. Pure functions of the message, the cache's records and the dan's definition.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "data/content_tables.h"
#include "online/seasons/leaderboard_entry.h"
#include "protocol/player_messages.h"

namespace riposte {

struct LeagueStandings {
  // Null entries are the spacer rows at both ends.
  using Rows = std::vector<std::shared_ptr<LeaderboardEntry>>;
  // Row index and the zone it announces, in row order; an empty zone (no record) marks the
  // unrated block.
  using Zones = std::vector<std::pair<int, LeagueZone>>;
  using FindPlayer = std::function<std::shared_ptr<const protocol::ShortPlayer>(std::int64_t playerId)>;
  // The zone search's record: one place; a zone holds it when its last place is at least it.
  struct PlaceSearch {
    std::int32_t place = 0;
    bool operator()(const LeagueZone& zone) const { return zone.MaxPlace() >= place; }
  };

  // Empty when no player of the league has a record.
  static Rows BuildRows(const protocol::League& league, const FindPlayer& find, std::int64_t ownId, bool spacers);
  // Dense places over the rows, spacers skipped.
  static void NumberRows(Rows& rows);
  // An empty entry at the end when the list uses spacer rows; otherwise nothing.
  static void AddSpacerEntry(Rows& rows, bool spacers);
  static Zones BuildZones(const Rows& rows, const LeagueDef* dan);
  // The zone number a row shows: 0 for a rating below the dan's minimum, else the zone's
  // position among the announced zones plus 1; -1 when the row announces none.
  static int ZoneNumberOf(const Zones& zones, int rowIndex, const LeagueDef* dan, std::int32_t rating);
  // The first own row's index, -1 without one.
  static int FindOwnRow(const Rows& rows);
  // The zone whose place range holds the place (the first whose last place is at least it).
  static const LeagueZone* ZoneForPlace(const LeagueDef* dan, std::int32_t place);
};

}  // namespace riposte
