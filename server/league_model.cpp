/*
 * Holds the current and the previous league as script entries and turns them into protocol
 * messages when asked. Apply changes that state one script line at a time and sends the pushes,
 * while Build makes a new message on each call from the entries, the online users and the player
 * book as they stand then. Fill and FillRecord put league data on logins and player records. The
 * order of script lines counts: Previous copies the entries gathered so far, and Push sends the
 * league as it is at that moment.
 */
#include "server/league_model.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "protocol/command_table.h"
#include "server/game_server.h"
#include "server/player_book.h"

namespace riposte::game_server {

namespace p = protocol;

std::shared_ptr<p::League> LeagueModel::Build(std::int64_t id, std::int32_t season, std::int64_t finishMs,
                                              const std::vector<Entry>& entries) const {
  auto league = std::make_shared<p::League>();
  league->set_league_id(id);
  auto current = std::make_shared<p::Season>();
  current->set_season_id(season);
  auto finish = std::make_shared<p::Timestamp>();
  finish->set_value(finishMs);
  current->set_finish_time(finish);
  league->set_current_season(current);
  // "*" stands for every online user the script does not name.
  std::vector<Entry> sorted;
  // The wildcard is expanded at each build, so the league's players change as users come and go.
  // With "a" at 50, "*" at 30 and users a and b online, the result is a at 50 and b at 30,
  // wherever "*" stands in the script.
  for (const Entry& entry : entries) {
    if (entry.user != "*") {
      sorted.push_back(entry);
      continue;
    }
    for (const std::string& user : server_.OnlineUsers()) {
      const bool named = std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.user == user; });
      if (!named) sorted.push_back(Entry{user, entry.rating, entry.prevDayPlace});
    }
  }
  // The place loop below relies on this descending order. Being stable, the sort leaves equal
  // ratings in entry order.
  std::stable_sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) { return a.rating > b.rating; });
  std::int32_t place = 0;
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    // Equal ratings share a place and the next lower one skips ahead: 90, 80, 80, 70 get places 1,
    // 2, 2, 4.
    if (i == 0 || sorted[i - 1].rating > sorted[i].rating) place = static_cast<std::int32_t>(i) + 1;
    const ServerPlayer* player = server_.players().Of(sorted[i].user);
    // A user the player book does not know is left out but has already counted for the places, so
    // the list can start at 2.
    if (player == nullptr) continue;
    auto entry = std::make_shared<p::LeaguePlayer>();
    entry->set_player_id(player->id);
    entry->set_rating(sorted[i].rating);
    entry->set_place(place);
    entry->set_prev_day_place(sorted[i].prevDayPlace);
    league->get_players().push_back(std::move(entry));
  }
  return league;
}

std::shared_ptr<p::League> LeagueModel::Current() const {
  if (id_ == 0) return nullptr;
  return Build(id_, season_, finishMs_, entries_);
}

// Never null, unlike Current: an unknown id, or 0, gets a league with season 0 and no players. The
// previous league is tested first and so wins if both ids are equal. Its finish time is 0, as only
// the current league's is kept.
std::shared_ptr<p::League> LeagueModel::ById(std::int64_t id) const {
  if (id != 0 && id == prevId_) return Build(prevId_, prevSeason_, 0, prevEntries_);
  if (id != 0 && id == id_) return Current();
  return Build(id, 0, 0, {});
}

void LeagueModel::Fill(p::ExtendedPlayer& extended) const {
  if (auto league = Current()) extended.set_league(league);
  // Season 0 means no previous season was set, and the field is then left untouched.
  if (prevSeason_ > 0) extended.set_prev_season_id(prevSeason_);
  for (const auto& player : {extended.get_primary_player(), extended.get_secondary_player()}) {
    if (player) FillRecord(*player);
  }
}

void LeagueModel::FillRecord(p::Player& player) const {
  if (prevId_ != 0) player.set_prev_league_id(prevId_);
}

std::shared_ptr<p::SeasonLeaderboardRows> LeagueModel::Leaderboard(std::int32_t season, std::int32_t type) const {
  auto rows = std::make_shared<p::SeasonLeaderboardRows>();
  rows->set_season_id(season);
  // season_ starts at 1, so without the id_ test season 1 would pass as current before any league
  // was set. prevSeason_ starts at 0, which is why the next line wants a season above 0.
  const bool current = season == season_ && id_ != 0;
  const bool previous = season > 0 && season == prevSeason_;
  if (!current && !previous) return rows;
  if (type == 2) {
    for (const auto& [clan, rating] : current ? clanRows_ : prevClanRows_) {
      auto row = std::make_shared<p::SeasonLeaderboardRow>();
      row->set_id(clan);
      row->set_rating(rating);
      rows->get_items().push_back(std::move(row));
    }
    return rows;
  }
  // current holds only with a nonzero id_, so Current() cannot be null here. Any type other than 2
  // ends up on this path, and the rows take the order Build sorted them in.
  const auto league = current ? Current() : Build(prevId_, prevSeason_, 0, prevEntries_);
  for (const auto& entry : league->get_players()) {
    auto row = std::make_shared<p::SeasonLeaderboardRow>();
    row->set_id(entry->get_player_id());
    row->set_rating(entry->get_rating());
    rows->get_items().push_back(std::move(row));
  }
  return rows;
}

void LeagueModel::Apply(const LeagueLine& line) {
  using W = LeagueLine::What;
  switch (line.what) {
    case W::Id:
      id_ = line.id;
      season_ = line.season;
      // The script gives the end relative to now; it is stored as an absolute time, so later
      // builds all report the same finish.
      finishMs_ = server_.NowMs() + line.ends_ms;
      break;
    case W::Player: {
      auto same = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.user == line.user; });
      // A user named again is updated in place, which keeps one entry per user, "*" included, and
      // its position among ties. The iterator must be taken from insert, since the old end is no
      // longer valid after it.
      if (same == entries_.end()) same = entries_.insert(entries_.end(), Entry{line.user});
      same->rating = line.rating;
      same->prevDayPlace = line.prev_day_place;
      break;
    }
    case W::Previous:
      prevId_ = line.id;
      prevSeason_ = line.season;
      // A copy, so later Player lines leave the previous league alone, and the current one keeps
      // its entries. The ids above must be set before the loop, because FillRecord reads prevId_.
      prevEntries_ = entries_;
      // The login filled the previous league already; the players online hear their record anew.
      for (const std::string& user : server_.OnlineUsers()) {
        const ServerPlayer* player = server_.players().Of(user);
        if (player == nullptr) continue;
        const auto record = PlayerBook::RecordOf(*player);
        FillRecord(*record);
        server_.PushToUser(user, p::Command::PlayerUpdated, record.get());
      }
      break;
    case W::Push:
      if (auto league = Current()) server_.PushToLoggedIn(p::Command::LeagueUpdated, league.get());
      break;
    case W::SeasonClan: {
      auto& rows = line.previous ? prevClanRows_ : clanRows_;
      // Each of the two lists has its own limit; rows beyond it are dropped.
      if (rows.size() < kMaxRows) rows.emplace_back(line.id, line.rating);
      break;
    }
    case W::SeasonStart: {
      p::SeasonStartEvent event;
      auto item = std::make_shared<p::CountableItem>();
      item->set_name(std::string("gems"));
      item->set_value(line.value);
      event.get_currencies_delta().push_back(item);
      server_.PushToLoggedIn(p::Command::SeasonStarted, &event);
      break;
    }
    case W::SeasonFinish: {
      // Each player hears its own record, at the new dan when one is given.
      for (const std::string& user : server_.OnlineUsers()) {
        ServerPlayer* player = server_.players().Of(user);
        if (player == nullptr) continue;
        // The dan and the gems change before RecordOf runs below, so the pushed record shows the
        // new values.
        if (line.value > 0) player->dan = line.value;
        // The reward's gems are the player's from now on: the record below carries them, and the
        // back office holds them for the device until it fetches them.
        if (line.gems > 0) {
          // The sum is taken in 64 bits and then capped: 2147483600 plus 100 gives 2147483647
          // instead of overflowing. The grant below still carries the full line.gems.
          player->gems = static_cast<std::int32_t>(
              std::min<std::int64_t>(std::int64_t{player->gems} + line.gems, std::numeric_limits<std::int32_t>::max()));
          server_.AddGrant(user, "gems", "player", line.gems);
        }
        p::SeasonFinishEvent event;
        auto reward = std::make_shared<p::SeasonReward>();
        reward->set_dan_changed(line.changed);
        // With neither a container nor gems the reward carries no loot, just the dan flag.
        if (!line.container.empty() || line.gems > 0) {
          auto loot = std::make_shared<p::Loot>();
          loot->set_loot_container_name(line.container);
          loot->set_gems(line.gems);
          reward->set_loot(loot);
        }
        event.set_reward(reward);
        if (auto league = Current()) event.set_finished_league(league);
        event.set_player(PlayerBook::RecordOf(*player));
        server_.PushToUser(user, p::Command::SeasonFinished, &event);
      }
      break;
    }
  }
}

}  // namespace riposte::game_server
