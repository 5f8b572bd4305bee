#pragma once
// Short records of clans by id: lists of clans arrive as ids, and the cache answers from memory
// what it has seen and asks the server only for the ids it lacks. Emptied when the client goes
// offline. One for the process (the online services' short clan slot). Main thread.
#include <cstdint>
#include <functional>
#include <any>
#include <map>
#include <memory>
#include <string_view>

#include "generic/id_registry.h"
#include "online/session/request_result.h"
#include "protocol/clan_messages.h"

namespace riposte {

class ShortClanCache {
 public:
  using Callback = std::function<void(std::shared_ptr<const protocol::ShortClans>)>;
  using Sender = std::function<std::int32_t(const protocol::ClanIdList& ids, ResultHandler answer, std::any state)>;
  // What a request carries back: every id asked for and the callback's registry id.
  struct RequestState {
    std::shared_ptr<const protocol::ClanIdList> ids;
    int callbackId = 0;
  };

  // Null sender: the one online client's.
  explicit ShortClanCache(Sender sender = nullptr);
  ~ShortClanCache();
  ShortClanCache(const ShortClanCache&) = delete;
  ShortClanCache& operator=(const ShortClanCache&) = delete;

  // The online services' cache; null without one.
  static std::shared_ptr<ShortClanCache> Current();

  // The records of the ids in their order (an id twice gives its record twice): at once when all
  // are cached, else after the server answered for the missing ones (an empty list on failure).
  // Answers the waiting callback's id (0 when it was called at once), for `Forget`.
  int GetShortClans(const protocol::ClanIdList& ids, Callback callback);
  // The waiting callback is dropped: the server's later answer calls nothing.
  void Forget(int callbackId) { if (callbackId > 0) waiting_.Remove(callbackId); }
  std::shared_ptr<protocol::ShortClan> Get(std::int64_t clanId) const;
  void Put(std::shared_ptr<protocol::ShortClan> clan);
  void PutAll(const protocol::ShortClans& clans);
  void Clear() { clans_.clear(); }
  std::size_t CachedCount() const { return clans_.size(); }
  std::size_t WaitingCount() const { return waiting_.size(); }

  void OnShortClans(const RequestResult& result);

 private:
  std::shared_ptr<protocol::ShortClans> Collect(const protocol::ClanIdList& ids) const;

  Sender sender_;
  std::map<std::int64_t, std::shared_ptr<protocol::ShortClan>> clans_;
  IdRegistry<Callback> waiting_;
};

// The slot's name.
class Service15 : public ShortClanCache {
 public:
  using ShortClanCache::ShortClanCache;
};

}  // namespace riposte
