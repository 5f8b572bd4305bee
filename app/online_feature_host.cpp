/*
 * Answers the online features' questions from the game's current objects, looked up again on every
 * call, and keeps nothing itself. A missing client, player cache, lobby or page gives false,
 * nullopt or a null reference.
 */
#include "app/online_feature_host.h"

#include "online/lobby/lobby_page.h"
#include "online/lobby/raid_lobby.h"
#include "online/online_notifier.h"
#include "online/online_players.h"
#include "online/online_session.h"

namespace riposte::app {

bool GameOnlineFeatureHost::IsConnecting() {
  const auto client = OnlineClient::Existing();
  return client && client->IsConnectingNow();
}

bool GameOnlineFeatureHost::IsConnected() {
  return ServerSession::IsConnected();
}

bool GameOnlineFeatureHost::NotifierFlag() {
  return OnlineNotifier::IsOnlineMode();
}

std::optional<std::int64_t> GameOnlineFeatureHost::CachedPlayerNumber(std::int64_t playerId) {
  const auto cache = OnlinePlayers::Current();
  // No cache and a player not in it both end as nullopt, so a cached dan of 0 stays distinct from
  // an unknown player.
  const auto player = cache ? cache->Find(playerId) : nullptr;
  if (!player) return std::nullopt;
  return player->get_dan();
}

engine::Ref<engine::GameObject> GameOnlineFeatureHost::CreateLobbyView(LobbyViewKind kind,
                                                                      const engine::Ref<engine::Transform>& parent) {
  RaidLobby* lobby = RaidLobby::Existing();
  auto page = parent ? parent->gameObject()->GetComponent<LobbyPage>() : nullptr;
  if (!lobby || !page) return nullptr;
  // Kinds other than Member and NonMember fall through to 1, and so would a kind added to the enum
  // later.
  const int prefab = kind == LobbyViewKind::Member ? 4 : kind == LobbyViewKind::NonMember ? 2 : 1;
  return lobby->CreateSubPanel(prefab, page.get());
}

std::shared_ptr<OnlineFeatureHost> MakeOnlineFeatureHost() {
  return std::make_shared<GameOnlineFeatureHost>();
}

}  // namespace riposte::app
