#pragma once
// The cache of other players' short records by id (the online services' players slot). Features ask
// for a set of ids and read names, dans and clans by id once their callback has run. Missing
// ids travel in one GetShortPlayers request; pushed ShortPlayerUpdated records replace cached
// ones; going offline empties the cache. Records are the received objects, shared with every
// reader. Every callback runs exactly once: with the answer's records, or with none when the
// answer failed or the request could not be sent. Main thread.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "generic/id_registry.h"
#include "online/session/request_result.h"
#include "platform/engine/event.h"
#include "protocol/player_messages.h"

namespace riposte {

using PlayersCallback = engine::Delegate<void(std::shared_ptr<const protocol::ShortPlayers>)>;

class OnlinePlayers : public IdRegistry<PlayersCallback> {
 public:
  // Sends the request with its answer handler and state; the request id, -1 when unsent.
  using Sender = std::function<std::int32_t(const protocol::PlayerIds& ids, ResultHandler answer, std::any state)>;
  // What a GetShortPlayers request carries back.
  struct RequestState {
    std::shared_ptr<const protocol::PlayerIds> ids;
    std::int32_t callbackId = 0;
  };
  static constexpr std::string_view kFallbackName = "???";

  // Null sender: the one online client's.
  explicit OnlinePlayers(Sender sender = nullptr);
  ~OnlinePlayers() override;
  OnlinePlayers(const OnlinePlayers&) = delete;
  OnlinePlayers& operator=(const OnlinePlayers&) = delete;

  // The slot's cache; null without one.
  static std::shared_ptr<OnlinePlayers> Current();

  // The cached ids at once; otherwise the missing ones are asked for and the callback gets their records.
  void Get(const protocol::PlayerIds& ids, PlayersCallback callback);
  // Asks for every id, cached or not; the request id, -1 when nothing was sent.
  std::int32_t Request(std::shared_ptr<const protocol::PlayerIds> ids, PlayersCallback callback);
  std::int32_t RequestOne(std::int64_t playerId, PlayersCallback callback);
  std::shared_ptr<const protocol::ShortPlayer> Find(std::int64_t playerId) const;
  // The cached display name; without one the fallback text when asked for, else none.
  std::optional<std::string> GetDisplayName(std::int64_t playerId, bool fallback) const;
  // A cached record drawn from the game's shared generator; none when empty.
  std::shared_ptr<const protocol::ShortPlayer> GetRandom() const;
  void Store(std::shared_ptr<const protocol::ShortPlayer> player);
  void StoreAll(const protocol::ShortPlayers& players);
  // The cached records of the ids in their order (an id twice gives its record twice).
  std::shared_ptr<protocol::ShortPlayers> CollectCached(const protocol::PlayerIds& ids) const;
  // Keeps only the records of the ids.
  void Retain(const protocol::PlayerIds& ids);
  // Empties the records; waiting callbacks stay.
  void Clear() { players_.clear(); }
  std::size_t CachedCount() const { return players_.size(); }
  std::size_t WaitingCount() const { return size(); }
  // The target's waiting callbacks are cut out: their answers call nothing.
  template <class O>
  void RemoveListener(const O* target) {
    RemoveByTarget(target);
  }

  void OnPlayers(const RequestResult& result);
  void OnShortPlayer(const RequestResult& result);
  void OnOffline() { Clear(); }

 private:
  void Complete(std::int32_t callbackId, std::shared_ptr<const protocol::ShortPlayers> records);

  Sender sender_;
  std::map<std::int64_t, std::shared_ptr<const protocol::ShortPlayer>> players_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace riposte
