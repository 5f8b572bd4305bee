#pragma once
// What the clan, raid and season components read of the online features, over the running
// game's objects: the one client's connecting and connected flags, the notifier's flag and the
// player cache. The raid matcher keeps the features' defaults, which are the raid client's.
// The lobby's views and the season service have no owner yet: their offline defaults stand.
#include <cstdint>
#include <memory>
#include <optional>

#include "online/online_features.h"

namespace riposte::app {

class GameOnlineFeatureHost : public OnlineFeatureHost {
 public:
  bool IsConnecting() override;
  bool IsConnected() override;
  // The raid lobby's page content of that kind under a page of the lobby: the chat (default),
  // the clan chat (member) or the no-clan panel.
  engine::Ref<engine::GameObject> CreateLobbyView(LobbyViewKind kind, const engine::Ref<engine::Transform>& parent) override;
  bool NotifierFlag() override;
  // The cached short record's dan.
  std::optional<std::int64_t> CachedPlayerNumber(std::int64_t playerId) override;
};

std::shared_ptr<OnlineFeatureHost> MakeOnlineFeatureHost();

}  // namespace riposte::app
