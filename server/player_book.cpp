/*
 * Keeps players in one map by id and two maps from user to id, own and linked, and builds the
 * protocol's records from them. Lookups by user find an id and end in ById, which reads the store
 * through Load when the player is not in memory; SaveOne and Evict write the other way. The id map
 * owns the players, so a returned pointer survives later inserts but not the eviction of its user.
 * The record builders nest, from ShortOf up to ExtendedOf.
 */
#include "server/player_book.h"

#include <algorithm>

#include "protocol/enums.h"
#include "protocol/session_messages.h"
#include "server/server_store.h"

namespace riposte::game_server {

bool PlayerBook::IsValidNickname(std::string_view nickname) {
  // The length is in bytes. The explicit ASCII ranges below do not depend on the locale and refuse
  // every byte of a multi-byte character: "Ann_7" passes, "ab" is too short.
  if (nickname.size() < 3 || nickname.size() > 16) return false;
  for (const char c : nickname) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

// Null means the player is neither in memory nor readable from a store.
ServerPlayer* PlayerBook::ById(std::int64_t id) {
  const auto it = by_id_.find(id);
  if (it != by_id_.end()) return &it->second;
  return Load(id);
}

void PlayerBook::SetStore(ServerStore* store) {
  store_ = store;
  // Keeps new ids clear of stored ones: with 41 as the largest stored id the next is 42, while a
  // book already at 50 stays at 50. Otherwise a new player could be saved over an old one.
  if (store_) next_id_ = std::max(next_id_, store_->LargestPlayerId() + 1);
}

ServerPlayer* PlayerBook::Load(std::int64_t id) {
  // Ids count from 1, so 0 and negative values are answered without asking the store.
  if (!store_ || id <= 0) return nullptr;
  std::optional<ServerStore::StoredPlayer> stored = store_->LoadPlayer(id);
  if (!stored) return nullptr;
  // The entry is made only after the store has answered, so a miss leaves no blank player behind.
  ServerPlayer& p = by_id_[id];
  p = std::move(stored->player);
  // The user's place, unless a newer player of the user is held already.
  auto& places = stored->linked ? linked_ : own_;
  if (!stored->user.empty() && !places.contains(stored->user)) places[stored->user] = id;
  return &p;
}

// A player does not carry its user, so both maps are searched for its id. The cost grows with the
// number of users, and SaveAll pays it for every player.
void PlayerBook::SaveOne(const ServerPlayer& p) {
  if (!store_) return;
  for (const auto* places : {&own_, &linked_}) {
    for (const auto& [user, id] : *places) {
      if (id != p.id) continue;
      store_->SavePlayer(p, user, places == &linked_);
      return;
    }
  }
  // No user points at this player, as after Create has replaced it. It is saved with an empty
  // user, and Load then gives it no place.
  store_->SavePlayer(p, "", false);
}

void PlayerBook::SaveAll() {
  if (!store_) return;
  for (const auto& [id, p] : by_id_) SaveOne(p);
}

// Does nothing without a store, because erasing would lose the players.
void PlayerBook::Evict(std::string_view user) {
  if (!store_) return;
  for (auto* places : {&own_, &linked_}) {
    const auto it = places->find(user);
    if (it == places->end()) continue;
    const std::int64_t id = it->second;
    // A place may be known while its player is not in memory; then only the place is dropped. A
    // held player is saved before it is erased.
    if (const auto held = by_id_.find(id); held != by_id_.end()) {
      store_->SavePlayer(held->second, user, places == &linked_);
      by_id_.erase(held);
    }
    places->erase(it);
  }
}

// Searches the own players in memory and does not ask the store, so a user whose place has not
// been read is not found.
std::optional<std::string> PlayerBook::UserOf(std::int64_t id) const {
  for (const auto& [user, own] : own_) {
    if (own == id) return user;
  }
  return std::nullopt;
}

// A place in memory wins over the stored one. The store is asked just for the id, and ById then
// loads the player.
ServerPlayer* PlayerBook::Of(std::string_view user) {
  const auto it = own_.find(user);
  if (it != own_.end()) return ById(it->second);
  const std::optional<std::int64_t> stored = store_ ? store_->PlayerIdOf(user, false) : std::nullopt;
  return stored ? ById(*stored) : nullptr;
}

// Works as Of does, but on the linked places; the true asks the store for the linked player.
ServerPlayer* PlayerBook::Linked(std::string_view user) {
  const auto it = linked_.find(user);
  if (it != linked_.end()) return ById(it->second);
  const std::optional<std::int64_t> stored = store_ ? store_->PlayerIdOf(user, true) : std::nullopt;
  return stored ? ById(*stored) : nullptr;
}

void PlayerBook::GiveStartingItems(ServerPlayer& p) {
  // The client's tracked marker is "event_" (its names table; a test holds the two together).
  // One tracked currency held, one tracked at 0 (its first amount raises the badge), two plain.
  p.currencies = {{"event_lanterns", 4}, {"event_crowns", 0}, {"crystals", 340}, {"medals", 12}};
  // Then one of each raid consumable (src/online/online_names.h).
  p.consumables = {{"potion", 3},     {"elixir", 1},    {"swiftBrew", 2}, {"luckyCharm", 1},
                   {"raid_tonic", 1}, {"raid_fury", 1}, {"raid_ward", 1}};
}

// An earlier player of the user stays in the id map and can still be found by id; only the user's
// place moves to the new one.
ServerPlayer& PlayerBook::Create(std::string_view user, std::string_view nickname) {
  ServerPlayer& p = by_id_[next_id_];
  // The increment comes after the insert above, so the map key and the player's id are the same
  // number.
  p.id = next_id_++;
  p.nickname = std::string(nickname);
  GiveStartingItems(p);
  // Uses the table set at this moment; a later SetQuestTable does not change players already made.
  QuestModel::GiveStartingQuests(p, quest_table_);
  own_[std::string(user)] = p.id;
  return p;
}

// Differs from Create only in the place it fills: the user's own player stays as it is, and an
// earlier linked one loses its place.
ServerPlayer& PlayerBook::Link(std::string_view user, std::string_view nickname) {
  ServerPlayer& p = by_id_[next_id_];
  p.id = next_id_++;
  p.nickname = std::string(nickname);
  GiveStartingItems(p);
  QuestModel::GiveStartingQuests(p, quest_table_);
  linked_[std::string(user)] = p.id;
  return p;
}

bool PlayerBook::Switch(std::string_view user) {
  // Both in memory first: a stored one is read.
  Of(user);
  Linked(user);
  const auto linked = linked_.find(user);
  if (linked == linked_.end()) return false;
  const auto own = own_.find(user);
  if (own != own_.end()) {
    // Own 5 and linked 9 become own 9 and linked 5, so a second switch restores the first state.
    // Only the ids move; the store learns of it at the next save or eviction.
    std::swap(own->second, linked->second);
  } else {
    // Without an own player there is nothing to swap back, so the user ends with no linked one.
    own_[std::string(user)] = linked->second;
    linked_.erase(linked);
  }
  return true;
}

// The status is picked in order: an offline player with a battle id still shows as OFFLINE, and
// ONLINE is what remains.
std::shared_ptr<protocol::ShortPlayer> PlayerBook::ShortOf(const ServerPlayer& p) {
  auto s = std::make_shared<protocol::ShortPlayer>();
  s->set_player_id(p.id);
  s->set_nickname(p.nickname);
  s->set_display_name(p.nickname);
  s->set_dan(p.dan);
  s->set_clan_id(p.clan_id);
  // A player stays in its raid battle until it leaves it.
  s->set_status(p.offline                ? protocol::PlayerStatus::OFFLINE
                : p.last_battle_id != 0 ? protocol::PlayerStatus::IN_RAID_BATTLE
                                        : protocol::PlayerStatus::ONLINE);
  return s;
}

std::shared_ptr<protocol::PublicPlayer> PlayerBook::PublicOf(const ServerPlayer& p) {
  auto pub = std::make_shared<protocol::PublicPlayer>();
  pub->set_short_player(ShortOf(p));
  auto stats = std::make_shared<protocol::PlayerStats>();
  for (const ServerPlayer::Medal& m : p.medals) {
    auto medal = std::make_shared<protocol::SeasonMedal>();
    medal->set_season_id(m.season);
    auto start = std::make_shared<protocol::Timestamp>();
    start->set_value(m.start_ms);
    medal->set_season_start(start);
    medal->set_place(m.place);
    stats->get_season_medals().push_back(medal);
  }
  pub->set_player_stats(stats);
  // An empty profile leaves the field unset.
  if (!p.client_profile.empty()) pub->set_client_profile(p.client_profile);
  return pub;
}

std::shared_ptr<protocol::Player> PlayerBook::RecordOf(const ServerPlayer& p) {
  auto player = std::make_shared<protocol::Player>();
  player->set_public_player(PublicOf(p));
  player->set_gems(p.gems);
  player->set_permissions(p.permissions);
  player->set_tutorial(static_cast<std::int32_t>(p.tutorial));
  auto battle = std::make_shared<protocol::RaidBattleId>();
  battle->set_value(p.last_battle_id);
  player->set_last_battle_id(battle);
  // Copies the list in its order and keeps zero amounts, so a currency held at 0 still reaches the
  // client.
  const auto items = [](const std::vector<std::pair<std::string, std::int32_t>>& from,
                        std::vector<std::shared_ptr<protocol::CountableItem>>& to) {
    for (const auto& [name, value] : from) {
      auto item = std::make_shared<protocol::CountableItem>();
      item->set_name(name);
      item->set_value(value);
      to.push_back(std::move(item));
    }
  };
  items(p.currencies, player->get_currencies());
  items(p.consumables, player->get_consumables());
  // End times go out as stored, with -1 for a mute without end; mutes already over are not
  // filtered out.
  for (const auto& [channel, until] : p.mutes) {
    auto mute = std::make_shared<protocol::PlayerMute>();
    mute->set_type(static_cast<protocol::ChatMessageType>(channel));
    mute->set_millis(until);
    player->get_mute_info().push_back(std::move(mute));
  }
  player->set_quests(QuestModel::RecordOf(p));
  return player;
}

// A missing player leaves its fields unset, so an unknown user gets an empty record and not null.
// The lookups may load players from the store, which is why this is not const.
std::shared_ptr<protocol::ExtendedPlayer> PlayerBook::ExtendedOf(std::string_view user) {
  auto extended = std::make_shared<protocol::ExtendedPlayer>();
  if (ServerPlayer* own = Of(user)) {
    extended->set_primary_player(RecordOf(*own));
    auto account = std::make_shared<protocol::Account>();
    account->set_login(std::string(user));
    account->set_authType(protocol::AuthType::DEVICE);
    extended->set_primary_account(account);
  }
  if (ServerPlayer* linked = Linked(user)) {
    extended->set_secondary_player(RecordOf(*linked));
    auto account = std::make_shared<protocol::Account>();
    // Both accounts carry the same login; the auth type tells them apart.
    account->set_login(std::string(user));
    account->set_authType(protocol::AuthType::GAME_CENTER);
    extended->set_secondary_account(account);
  }
  return extended;
}

}  // namespace riposte::game_server
