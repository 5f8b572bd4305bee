/*
 * Turns a league message into sorted, numbered rows and works out where each zone starts.
 * BuildRows has to run first, since BuildZones reads the places that NumberRows wrote into the
 * rows, and ZoneNumberOf then looks row indices up in the zones. Those indices count spacer rows,
 * so zones fit only the row list they were built from.
 */
#include "online/seasons/league_standings.h"

#include <algorithm>

namespace riposte {

LeagueStandings::Rows LeagueStandings::BuildRows(const protocol::League& league, const FindPlayer& find,
                                                std::int64_t ownId, bool spacers) {
  Rows rows;
  Rows cached;
  cached.reserve(league.get_players().size());
  for (const auto& player : league.get_players()) {
    if (!player) continue;
    const auto record = find ? find(player->get_player_id()) : nullptr;
    // A player without a record gets no row, so the result can be shorter than the message.
    if (!record) continue;
    cached.push_back(std::make_shared<LeaderboardEntry>(1, player->get_player_id(),
                                                        record->get_display_name().value_or(std::string()),
                                                        player->get_rating(), player->get_player_id() == ownId,
                                                        player->get_prev_day_place(), 0));
  }
  if (cached.empty()) return rows;
  // Message order stays among equal ratings except that the own row goes first.
  std::stable_sort(cached.begin(), cached.end(),
                   [](const auto& a, const auto& b) { return LeaderboardEntry::Before(*a, *b); });
  rows.reserve(cached.size() + 2);
  AddSpacerEntry(rows, spacers);
  rows.insert(rows.end(), cached.begin(), cached.end());
  AddSpacerEntry(rows, spacers);
  NumberRows(rows);
  return rows;
}

void LeagueStandings::NumberRows(Rows& rows) {
  std::int32_t place = 1;
  const LeaderboardEntry* previous = nullptr;
  for (const auto& row : rows) {
    if (!row) {
      previous = nullptr;
      continue;
    }
    // Needs rows sorted by falling rating: 900, 900 and 850 get places 1, 1 and 2.
    if (previous && previous->rating > row->rating) ++place;
    row->place = place;
    previous = row.get();
  }
}

void LeagueStandings::AddSpacerEntry(Rows& rows, bool spacers) {
  if (spacers) rows.push_back(nullptr);
}

const LeagueZone* LeagueStandings::ZoneForPlace(const LeagueDef* dan, std::int32_t place) {
  if (!dan) return nullptr;
  const PlaceSearch search{place};
  for (const auto& [bound, zone] : dan->Zones()) {
    if (search(zone)) return &zone;
  }
  return nullptr;
}

LeagueStandings::Zones LeagueStandings::BuildZones(const Rows& rows, const LeagueDef* dan) {
  Zones zones;
  std::vector<int> given;
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const auto& row = rows[static_cast<std::size_t>(i)];
    if (!row) continue;
    // Such ratings sort last, so the first one opens the unrated block and ends the search.
    if (row->rating < 1) {
      zones.emplace_back(i, LeagueZone{});
      break;
    }
    const LeagueZone* zone = ZoneForPlace(dan, row->place);
    // The last place identifies a zone here. With last places 3 and 10, rows at places 1, 2, 3 and
    // 4 announce zones only at 1 and 4.
    if (!zone || std::find(given.begin(), given.end(), zone->MaxPlace()) != given.end()) continue;
    given.push_back(zone->MaxPlace());
    zones.emplace_back(i, *zone);
  }
  return zones;
}

int LeagueStandings::ZoneNumberOf(const Zones& zones, int rowIndex, const LeagueDef* dan, std::int32_t rating) {
  for (std::size_t k = 0; k < zones.size(); ++k) {
    if (zones[k].first != rowIndex) continue;
    if (dan && rating < dan->MinRating()) return 0;
    // With zones at rows 1 and 4, row 4 gives 2, while row 2 gives -1.
    return static_cast<int>(k) + 1;
  }
  return -1;
}

int LeagueStandings::FindOwnRow(const Rows& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i] && rows[i]->own) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace riposte
