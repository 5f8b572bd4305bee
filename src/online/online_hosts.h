#pragma once
// What the online folder calls above it: the clan, raid and season features behind the lobby,
// the raid matcher's window and the clan entries (`OnlineFeatureHost`), and the store, hub and
// fight the online client reaches (`OnlineHost`). The runner installs them at start-up
// (app/host_install.cpp), with the server session's journal entries. A null part gets a fresh
// default at each install, as it did before: offline, nothing cached, no views, requests that go
// nowhere; no journal entry; no store, hub or fight.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "online/online_features.h"
#include "online/session/server_session.h"

namespace riposte {

// What the online client asks of the layers above it.
class OnlineHost {
 public:
  virtual ~OnlineHost() = default;
  // From now on every completed store purchase calls the action (one action; null: none).
  virtual void SetPurchaseHandler(std::function<void()> onPurchase) { (void)onPurchase; }
  // The hub refreshes itself when it is shown.
  virtual void RefreshHub() {}
  // A fight has started on the fight screen.
  virtual bool FightRunning() { return false; }
  // The kind of the fight the fight screen holds; none without a fight controller.
  virtual std::optional<int> FightKind() { return std::nullopt; }
  // The kind of the inventory screen's open tab; none when that screen is not open.
  virtual std::optional<int> InventoryTabKind() { return std::nullopt; }
  // The profile's rules are asked again after the server changed the player.
  virtual void RequestRulesRefresh() {}
  // The game's current player name.
  virtual void SetPlayerName(const std::string& name) { (void)name; }

  // The hosts' (`OnlineHosts::client`); a null part is a fresh default.
  static OnlineHost& Current();
};

struct OnlineHosts {
  // Null: the offline default.
  std::shared_ptr<OnlineFeatureHost> features;
  // Null: no journal entries.
  std::shared_ptr<SessionHost> session;
  // Null: no store, hub or fight.
  std::shared_ptr<OnlineHost> client;

  static const OnlineHosts& Current();
  // Replaces every part; `OnlineHosts{}` puts the defaults back.
  static void Install(OnlineHosts hosts);
  // Replaces the parts `change` sets, keeping the others (owners and tests that install one).
  template <class Change>
  static void Modify(Change&& change) {
    OnlineHosts hosts = Current();
    change(hosts);
    Install(std::move(hosts));
  }
};

}  // namespace riposte
