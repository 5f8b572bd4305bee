#pragma once
// What the online folder calls above it: the clan, raid and season features behind the lobby,
// the raid matcher's window and the clan entries (`OnlineFeatureHost`), and the store, hub and
// fight the online client reaches (`OnlineHost`). The runner installs them at start-up
// (app/host_install.cpp), with the server session's journal entries. A null part gets a fresh
// default at each install, as it did before: offline, nothing cached, no views, requests that go
// nowhere; no journal entry; no store, hub or fight.
#include <cstdint>
#include <functional>
#include <map>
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
  // Where the hub screen's object sits among its siblings; none without a hub.
  virtual std::optional<int> HubSiblingIndex() { return std::nullopt; }
  // A raid cool-down was skipped for gems (the analytics event).
  virtual void ReportGemSkip(int gems) { (void)gems; }
  // The four flags of the hub's panel state as bits 0 to 3 (none without a hub).
  virtual int HubPanelFlags() { return 0; }
  // Registers an object of the raid lobby as a hub button (it takes no clicks while the hub is
  // busy).
  virtual void BindHubButton(const engine::Ref<engine::GameObject>& object) { (void)object; }
  // The chat drawer's panel opened or closed (the hub's side-area flags).
  virtual void SetHubSidePanelOpen(bool open) { (void)open; }
  // A clan window shows the hub behind it while open and is bound as its panel button; at its
  // close a plain hub button again (nothing without a hub).
  virtual void ShowHubFor(const engine::Ref<engine::GameObject>& window, const engine::Ref<engine::Transform>& parent) {
    (void)window;
    (void)parent;
  }
  // The window lets the hub go back to its place.
  virtual void ReleaseHubFrom(const engine::Ref<engine::GameObject>& window) { (void)window; }
  // The hub's league panel shows its new-season badge; false when there is no hub or panel.
  virtual bool ShowHubSeasonBadge() { return false; }
  // The hub learns whether a window stands over it (the profile popup's top-window changes).
  virtual void SetHubWindowOnTop(bool onTop) { (void)onTop; }

  // The hosts' (`OnlineHosts::client`); a null part is a fresh default.
  static OnlineHost& Current();
};

class ClanManager;
class ClanRaidClient;
namespace protocol {
class Clan;
}

// The clan manager's raid client: made with the manager, told of each own clan, asked whether
// the player is in a clan raid (the manager's `RaidClient`). Empty parts: no raid client, in no
// clan raid.
struct ClanRaidHosts {
  std::function<std::shared_ptr<ClanRaidClient>(ClanManager& clans)> make;
  std::function<void(ClanManager& clans, const std::shared_ptr<protocol::Clan>& clan)> setClan;
  // In a clan raid whose battle has not started.
  std::function<bool(const ClanManager& clans)> isInOpenRaid;
  std::function<bool(const ClanManager& clans)> isInAnyRaid;
};

struct OnlineHosts {
  // Null: the offline default.
  std::shared_ptr<OnlineFeatureHost> features;
  // Null: no journal entries.
  std::shared_ptr<SessionHost> session;
  // Null: no store, hub or fight.
  std::shared_ptr<OnlineHost> client;
  // Empty parts: no clan raid client.
  ClanRaidHosts clanRaids;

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
