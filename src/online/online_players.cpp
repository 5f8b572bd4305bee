/*
 * Keeps other players' short records in a map by id and fetches the ones asked for. Get answers
 * from the map when it can; otherwise Request registers the callback under an id and sends that id
 * along with the player ids as the request's state. OnPlayers reads the state back, stores the
 * answer, and Complete looks the callback up and runs it. Going offline empties the map but leaves
 * the registered callbacks waiting for their answers.
 */
#include "online/online_players.h"

#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

#include "online/online_services.h"
#include "foundation/log.h"
#include "foundation/random/random_utils.h"
#include "online/online_session.h"
#include "platform/engine/number_format.h"
#include "protocol/command_table.h"

namespace riposte {
namespace {

}  // namespace

// The delegate is tied to this object as its target, which is what lets the destructor take it out
// with RemoveAll(this).
OnlinePlayers::OnlinePlayers(Sender sender) : sender_(std::move(sender)) {
  OnlineClient::WentOffline().Add(engine::Delegate<void()>(this, [this] { OnOffline(); }));
}

OnlinePlayers::~OnlinePlayers() {
  *alive_ = false;
  OnlineClient::WentOffline().RemoveAll(this);
}

std::shared_ptr<OnlinePlayers> OnlinePlayers::Current() {
  return OnlineServices::Current().Players();
}

void OnlinePlayers::Get(const protocol::PlayerIds& ids, PlayersCallback callback) {
  auto cached = CollectCached(ids);
  // CollectCached gives one record for each cached id in the list, repeats included, so equal
  // sizes mean nothing is missing. For 7, 7, 9 with only 7 cached it finds 2 of 3: just 9 is
  // requested, and the callback's list holds 9 alone. The caller reads 7 through Find.
  if (cached->get_values().size() >= ids.get_values().size()) {
    if (callback) callback(std::move(cached));
    return;
  }
  auto missing = std::make_shared<protocol::PlayerIds>();
  for (const std::int64_t id : ids.get_values()) {
    if (!players_.contains(id)) missing->get_values().push_back(id);
  }
  Request(std::move(missing), std::move(callback));
}

std::int32_t OnlinePlayers::Request(std::shared_ptr<const protocol::PlayerIds> ids,
                                    PlayersCallback callback) {
  if (!ids) ids = std::make_shared<protocol::PlayerIds>();
  // Registered before sending, because the state must carry the callback's id and an answer must
  // find the callback in place.
  const std::int32_t callbackId = Add(std::move(callback));
  RequestState state{ids, callbackId};
  std::weak_ptr<bool> alive = alive_;
  ResultHandler answer = [this, alive](const RequestResult& result) {
    if (alive.lock()) OnPlayers(result);
  };
  const std::int32_t requestId =
      sender_ ? sender_(*ids, std::move(answer), state)
              : OnlineClient::Instance()->SendRequest(protocol::Command::GetShortPlayers, *ids,
                                                      std::move(answer), state);
  // Unsent, no answer will ever come: the caller hears it now instead of waiting for ever.
  if (requestId < 0) Complete(callbackId, nullptr);
  return requestId;
}

std::int32_t OnlinePlayers::RequestOne(std::int64_t playerId, PlayersCallback callback) {
  auto ids = std::make_shared<protocol::PlayerIds>();
  ids->get_values().push_back(playerId);
  return Request(std::move(ids), std::move(callback));
}

// A null result means only that the record is not cached; nothing is requested.
std::shared_ptr<const protocol::ShortPlayer> OnlinePlayers::Find(std::int64_t playerId) const {
  const auto it = players_.find(playerId);
  return it == players_.end() ? nullptr : it->second;
}

std::optional<std::string> OnlinePlayers::GetDisplayName(std::int64_t playerId,
                                                         bool fallback) const {
  const auto player = Find(playerId);
  if (player && player->get_display_name()) return *player->get_display_name();
  if (fallback) return std::string(kFallbackName);
  return std::nullopt;
}

std::shared_ptr<const protocol::ShortPlayer> OnlinePlayers::GetRandom() const {
  if (players_.empty()) return nullptr;
  const std::int32_t n = RandomUtils::Next(static_cast<std::int32_t>(players_.size()));
  auto it = players_.begin();
  // The clamp keeps the iterator short of end(). With 3 records the index stays within 0 to 2,
  // counted in ascending id order.
  std::advance(it, std::clamp<std::int32_t>(n, 0, static_cast<std::int32_t>(players_.size()) - 1));
  return it->second;
}

void OnlinePlayers::Store(std::shared_ptr<const protocol::ShortPlayer> player) {
  if (!player) return;
  // Read before the pointer is moved from. A record already cached under this id is replaced,
  // while readers who hold the old one keep it unchanged.
  const std::int64_t id = player->get_player_id();
  players_[id] = std::move(player);
}

void OnlinePlayers::StoreAll(const protocol::ShortPlayers& players) {
  for (const auto& player : players.get_values()) Store(player);
}

std::shared_ptr<protocol::ShortPlayers> OnlinePlayers::CollectCached(
    const protocol::PlayerIds& ids) const {
  auto records = std::make_shared<protocol::ShortPlayers>();
  for (const std::int64_t id : ids.get_values()) {
    const auto it = players_.find(id);
    // The records are shared; nobody writes a cached one.
    if (it != players_.end())
      records->get_values().push_back(std::const_pointer_cast<protocol::ShortPlayer>(it->second));
  }
  return records;
}

void OnlinePlayers::Retain(const protocol::PlayerIds& ids) {
  const std::unordered_set<std::int64_t> kept(ids.get_values().begin(), ids.get_values().end());
  // The ids are gathered first, since erasing inside the loop over the map would invalidate the
  // iterator it stands on.
  std::vector<std::int64_t> dropped;
  for (const auto& [id, player] : players_) {
    if (!kept.contains(id)) dropped.push_back(id);
  }
  for (const std::int64_t id : dropped) players_.erase(id);
}

void OnlinePlayers::OnPlayers(const RequestResult& result) {
  const auto* state = std::any_cast<RequestState>(&result.GetUserState());
  if (!state) {
    Log::Error("A short players answer without its request state: no callback to call");
    return;
  }
  std::shared_ptr<const protocol::ShortPlayers> records;
  if (result.IsOk()) {
    if (const auto answer = result.GetPayload<protocol::ShortPlayers>()) StoreAll(*answer);
    // Collected from the cache after storing, so the list follows the requested order and leaves
    // out ids the server did not return. A successful answer thus gives a list, perhaps an empty
    // one; a null pointer means failure.
    records = CollectCached(*state->ids);
  } else {
    Log::Error("The short players request failed (" + engine::FormatInt(result.GetCode()) + ")");
  }
  Complete(state->callbackId, std::move(records));
}

void OnlinePlayers::OnShortPlayer(const RequestResult& result) {
  if (!result.IsOk()) return;
  // An answer without a record arrives as null, which Store ignores.
  Store(result.GetPayload<protocol::ShortPlayer>());
}

void OnlinePlayers::Complete(std::int32_t callbackId,
                             std::shared_ptr<const protocol::ShortPlayers> records) {
  const PlayersCallback callback = IdRegistry<PlayersCallback>::Find(callbackId);
  // Removed before the call, so the callback runs at most once and can start a new request from
  // inside. A callback whose target is gone is dropped without being called.
  Remove(callbackId);
  if (callback && callback.target_alive()) callback(std::move(records));
}

}  // namespace riposte
