#pragma once
// What the clan, raid and season components ask of the online features: the client's
// connecting and connected flags, the notifier's flag, the season service's four events and its
// cache, the player cache, the public-profile request and its window, the raid lobby's views
// and the raid matcher. The clan, raid and season features install theirs
// (`OnlineHosts::features`); the default is offline: never connecting or connected, nothing
// cached, no views, the profile popup, requests that go nowhere but the profile request, which
// goes to the online services' profile service.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "online/session/request_result.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace riposte {

namespace protocol {
class PublicPlayer;
}  // namespace protocol

class PushRegistry;

class OnlineFeatureHost {
 public:
  // The raid lobby's view kinds.
  enum class LobbyViewKind { Default = 0, Member = 1, NonMember = 2 };
  static constexpr int kSeasonEventCount = 4;

  virtual ~OnlineFeatureHost() = default;

  virtual bool IsConnecting() { return false; }
  virtual bool IsConnected() { return false; }
  // The online notifier's flag (something the lobby waits for).
  virtual bool NotifierFlag() { return false; }
  virtual bool PlayerInClan();

  // The season service's four events; the default's are never raised.
  virtual engine::Event<>& SeasonEvent(int which);
  // The season service's value of an index (empty when it has none).
  virtual std::string SeasonValue(int index) {
    (void)index;
    return {};
  }
  // The sprite path of the season service's cached entry of a player.
  virtual std::optional<std::string> SeasonSpritePath(std::int64_t playerId) {
    (void)playerId;
    return std::nullopt;
  }
  // The number of the player cache's short record of a player.
  virtual std::optional<std::int64_t> CachedPlayerNumber(std::int64_t playerId) {
    (void)playerId;
    return std::nullopt;
  }
  // Asks the profile synchronisation for a player's public profile (the online services' sync when
  // there is one).
  virtual void RequestPublicProfile(std::int64_t playerId);
  // Opens the public profile on a received profile: the player profile popup.
  virtual void ShowPublicProfile(const std::shared_ptr<protocol::PublicPlayer>& player);

  // A new view of the raid lobby under the parent (none offline).
  virtual engine::Ref<engine::GameObject> CreateLobbyView(LobbyViewKind kind, const engine::Ref<engine::Transform>& parent) {
    (void)kind;
    (void)parent;
    return nullptr;
  }
  // Resets the clan screen's view state before clan window 35 opens.
  virtual void ResetClanViewState() {}

  // The raid matcher: the join request for a raid with its answer's handler, the wait in
  // milliseconds before the window gives up (the online settings'), the raid half of the
  // waiting window's showing and of its failure, and the leave: with `send` the leave request
  // goes to the server, without it only the raid client's matcher flag is cleared. The
  // defaults are the raid client's.
  virtual void JoinRaidMatcher(int raidId, ResultHandler answer);
  virtual std::int64_t MatcherTimeoutMs();
  virtual void RaidWaitShown() {}
  // The server error dialog for a client code (one box per code).
  virtual void ShowServerError(int code);
  virtual void RaidWaitFailed() {}
  virtual void LeaveRaidMatcher(bool send);
  // The online client's push handlers; null before the client exists.
  virtual PushRegistry* Pushes();

  // The installed features (`OnlineHosts::features`).
  static std::shared_ptr<OnlineFeatureHost> Current();

 private:
  std::array<engine::Event<>, kSeasonEventCount> seasonEvents_;
  engine::Event<> spareEvent_;
};

}  // namespace riposte
