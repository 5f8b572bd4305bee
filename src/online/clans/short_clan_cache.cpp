/*
 * Serves lists of clan records from a map by id and sends a request only for the ids not in it. A
 * request carries the full id list and the callback's registry id as its state; the answer fills
 * the map first, then the list is collected again and handed to the callback. The map is shared by
 * every request, so one answer can also serve later calls. Going offline empties the map but
 * leaves the waiting callbacks registered.
 */
#include "online/clans/short_clan_cache.h"

#include <utility>

#include "online/online_services.h"
#include "foundation/log.h"
#include "online/online_session.h"
#include "protocol/command_table.h"

namespace riposte {

ShortClanCache::ShortClanCache(Sender sender) : sender_(std::move(sender)) {
  OnlineClient::WentOffline().Add(this, &ShortClanCache::Clear);
}

ShortClanCache::~ShortClanCache() { OnlineClient::WentOffline().RemoveAll(this); }

std::shared_ptr<ShortClanCache> ShortClanCache::Current() { return OnlineServices::Current().ShortClans(); }

std::shared_ptr<protocol::ShortClans> ShortClanCache::Collect(const protocol::ClanIdList& ids) const {
  auto answer = std::make_shared<protocol::ShortClans>();
  for (const std::int64_t id : ids.get_id()) {
    if (const auto clan = Get(id)) answer->get_values().push_back(clan);
  }
  return answer;
}

int ShortClanCache::GetShortClans(const protocol::ClanIdList& ids, Callback callback) {
  auto answer = Collect(ids);
  // Collect leaves out unknown ids, so equal sizes mean that nothing is missing: ids 5 and 7 with
  // only 5 cached give 1 against 2. An empty list gives 0 against 0 and is answered at once.
  if (answer->get_values().size() >= ids.get_id().size()) {
    if (callback) callback(std::move(answer));
    return 0;
  }
  protocol::ClanIdList missing;
  for (const std::int64_t id : ids.get_id()) {
    if (!Get(id)) missing.get_id().push_back(id);
  }
  // The state keeps all the ids, not only the missing ones, so the answer can be put together in
  // the caller's order. The callback is registered before sending because its id travels in the
  // state.
  RequestState state{std::make_shared<protocol::ClanIdList>(ids), waiting_.Add(std::move(callback))};
  const ResultHandler answerHandler = [this](const RequestResult& r) { OnShortClans(r); };
  std::int32_t id = -1;
  if (sender_) {
    id = sender_(missing, answerHandler, state);
  } else if (OnlineClient::Existing()) {
    id = OnlineClient::SendWithTimeout(protocol::Command::GetShortClans, missing, answerHandler, state, 0.0f);
  }
  if (id < 0) {
    // Nothing was sent: the caller still hears once, with what the cache has.
    Log::Error("Short clans: the request could not be sent");
    const Callback waiting = waiting_.Find(state.callbackId);
    waiting_.Remove(state.callbackId);
    if (waiting) waiting(Collect(ids));
    return 0;
  }
  return state.callbackId;
}

std::shared_ptr<protocol::ShortClan> ShortClanCache::Get(std::int64_t clanId) const {
  const auto it = clans_.find(clanId);
  return it == clans_.end() ? nullptr : it->second;
}

void ShortClanCache::Put(std::shared_ptr<protocol::ShortClan> clan) {
  if (!clan) return;
  clans_[clan->get_clan_id()] = std::move(clan);
}

void ShortClanCache::PutAll(const protocol::ShortClans& clans) {
  for (const auto& clan : clans.get_values()) Put(clan);
}

void ShortClanCache::OnShortClans(const RequestResult& result) {
  const auto* state = std::any_cast<RequestState>(&result.GetUserState());
  if (!state) {
    Log::Error("Short clans: an answer without its request");
    return;
  }
  std::shared_ptr<const protocol::ShortClans> answer;
  if (result.IsOk()) {
    if (const auto clans = result.GetPayload<protocol::ShortClans>()) PutAll(*clans);
    // Collected from the map, not taken from the payload, so records cached earlier are included.
    // An id the server gave no record for is simply absent.
    answer = Collect(state->ids ? *state->ids : protocol::ClanIdList());
  } else {
    Log::Error("Short clans: the request failed with " + result.GetCodeText());
    answer = std::make_shared<protocol::ShortClans>();
  }
  const Callback callback = waiting_.Find(state->callbackId);
  // Removal fails for a forgotten callback, and taking it out before the call lets it run once
  // only.
  if (!waiting_.Remove(state->callbackId) || !callback) return;
  callback(answer);
}

}  // namespace riposte
