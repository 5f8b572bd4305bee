// The season service's previous-season places and rewards, and the tier sprites the public
// profile, the hub and the clan window's member rows show for a player.
#include <utility>

#include "core/services/service_locator.h"
#include "data/content_service.h"
#include "online/online_session.h"
#include "protocol/clan_messages.h"

namespace riposte {

namespace {

// A record without a short player gives id 0, which the lookups then search for like any other id.
std::int64_t PlayerIdOf(const protocol::PublicPlayer& player) {
  const auto& shortPlayer = player.get_short_player();
  return shortPlayer ? shortPlayer->get_player_id() : 0;
}

}  // namespace

// Equal ratings share the position of the first of them: ratings 900, 900, 800 give places 1, 1
// and 3. Only neighbouring rows are compared, so this relies on the list being in rating order.
// Without a list, or with an id that is not in it, the place is 0.
int SeasonService::GetPrevPlace(std::int64_t playerId) const {
  if (!prevPlayers_) return 0;
  int place = 0;
  int position = 0;
  const protocol::SeasonLeaderboardRow* previous = nullptr;
  for (const auto& row : prevPlayers_->get_items()) {
    ++position;
    // A null row still takes up a position: 900, null, 800 puts the last row at place 3.
    if (!row) continue;
    if (previous == nullptr || row->get_rating() != previous->get_rating()) place = position;
    previous = row.get();
    if (row->get_id() == playerId) return place;
  }
  return 0;
}

// GetPrevPlace gives the place but not the rating, so a second walk finds the row again. A rating
// of 0 or below earns no reward, however high the row stands.
const PlaceReward* SeasonService::GetPrevSeasonReward(std::int64_t playerId) const {
  if (!prevPlayers_) return nullptr;
  const int place = GetPrevPlace(playerId);
  if (place <= 0) return nullptr;
  for (const auto& row : prevPlayers_->get_items()) {
    if (row && row->get_id() == playerId) return row->get_rating() > 0 ? FindRewardForPlace(place) : nullptr;
  }
  return nullptr;
}

// Null for a place below 1, without content or its season table, or when no tier covers the place.
const PlaceReward* SeasonService::FindRewardForPlace(int place) {
  if (place <= 0) return nullptr;
  const auto content = ServiceLocator::ContentService();
  const auto table = content ? content->GetSeasonTable() : nullptr;
  return table ? table->FindTier(place) : nullptr;
}

// The first string is the main badge, the second its companion. A player without a reward still
// gets the default pair, so both are there to be drawn.
std::array<std::string, 2> SeasonService::GetTierBadgePair(std::int64_t playerId) const {
  if (const PlaceReward* reward = GetPrevSeasonReward(playerId)) return {reward->image, reward->secondName};
  return {kDefaultBadge, kDefaultSecondBadge};
}

std::array<std::string, 2> SeasonService::GetTierBadgePairOf(const protocol::PublicPlayer& player) const {
  return GetTierBadgePair(PlayerIdOf(player));
}

std::string SeasonService::GetTierBadgeOf(const protocol::PublicPlayer& player) const {
  return GetTierBadgePairOf(player)[0];
}

// Here no reward means an empty string, not a default sprite as with the badges.
std::string SeasonService::GetTierButtonSprite(std::int64_t playerId) const {
  const PlaceReward* reward = GetPrevSeasonReward(playerId);
  return reward ? reward->title : std::string();
}

std::string SeasonService::GetTierExtraSprite(std::int64_t playerId) const {
  const PlaceReward* reward = GetPrevSeasonReward(playerId);
  return reward ? reward->icon : std::string();
}

// The normal sprite comes first, the pressed one second. The list is empty without a reward, so
// check its size before indexing.
std::vector<std::string> SeasonService::GetTierButtonSpritesOf(const protocol::PublicPlayer& player) const {
  const PlaceReward* reward = GetPrevSeasonReward(PlayerIdOf(player));
  if (!reward) return {};
  return {reward->title, reward->title + kPressedSuffix};
}

}  // namespace riposte
