#pragma once
// What the season windows fuzz entry checks of the clan leaderboard's places: over rows in
// rating order places never fall among the placed clans, a clan without a positive rating shows
// none, spacers frame the list only when asked for, and at most one row is marked.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "fuzz_decode.h"
#include "online/lists/clan_leaderboard_list.h"
#include "protocol/clan_messages.h"
#include "protocol/player_messages.h"

namespace riposte::fuzzing {

inline void CheckClanEntries(const protocol::SeasonLeaderboardRows& rows,
                             const ClanLeaderboardList::ClanLookup& lookup, std::uint8_t salt) {
  // The server sends its rows best first.
  protocol::SeasonLeaderboardRows sorted;
  for (const auto& row : rows.get_items()) {
    if (row) sorted.get_items().push_back(row);
  }
  std::stable_sort(sorted.get_items().begin(), sorted.get_items().end(),
                   [](const auto& a, const auto& b) { return a->get_rating() > b->get_rating(); });
  std::vector<ClanLeaderboardList::Entry> entries;
  std::vector<std::int32_t> marked;
  const bool spacers = (salt & 1) != 0;
  ClanLeaderboardList::MakeEntries(sorted, lookup, spacers, salt % 16, entries, marked);
  Check(entries.size() <= sorted.get_items().size() + 2);
  Check(marked.size() <= 1);
  for (std::int32_t mark : marked) Check(mark >= 0 && static_cast<std::size_t>(mark) < sorted.get_items().size());
  std::int32_t last = 0;
  std::int32_t count = 0;
  for (const auto& entry : entries) {
    if (!entry.clan) {
      Check(spacers && entry.place == -1);
      continue;
    }
    ++count;
    if (entry.clan->get_rating() <= 0) {
      Check(entry.place == 0);
      continue;
    }
    Check(entry.place >= 1 && entry.place <= count && entry.place >= last);
    last = entry.place;
  }
}

}  // namespace riposte::fuzzing
