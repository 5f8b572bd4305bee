#pragma once
// What the game state calls above profile: the pause handling's fight HUD, busy overlay and
// service times, the purchases' online state, store, pack shop, sound and refreshes, the raid
// battle's data for a raid fight's loadout, the fight HUD's control scale, the definition
// list's item count, reset and slot sound, the rules' collection table, the raid map's server
// currencies, the reward grant's hub refresh, the timer check's process completion, the
// settings request, the rules' effect records, the statistic trees' reset, the reload
// wait's sign-in and the game services (the screens' and the script runtime's answers). The
// runner installs them all at once at start-up (app/host_install.cpp); a
// default-made part takes the absent path, as each did before (each member may be empty; no
// collection table, nothing held, nothing refreshed or completed, a request that ends at once,
// every effect key unknown, no tree reset, no wait, game services that answer as a game
// without scripts or screens).
#include <cstdint>
#include <functional>
#include <memory>

#include "profile/game_data.h"
#include "profile/item_job_host.h"
#include "profile/profile_service.h"
#include "profile/reload_waiter.h"

namespace riposte {

class CollectionHooks;
class GameServices;

struct ProfileHosts {
  GameData::PauseHooks pause;
  GameData::PurchaseHooks purchases;
  GameData::RaidDataHook raidData;
  // Where the fight HUD learns the full scale of the controls.
  std::function<void(bool)> fullScale;
  // The definition list's count of the fixed profile item, the calls after its reset (shop
  // lists, active list) and the sound of an applied slot.
  std::function<std::int32_t()> definitionItemCount;
  std::function<void()> definitionListReset;
  std::function<void()> slotSound;
  // Null: no collection table.
  std::shared_ptr<CollectionHooks> collection;
  // The server-held amount of a currency (the online player state) for the raid map.
  std::function<std::int64_t(const std::string&)> raidCurrency;
  // Told of every change of the profile's tutorial step, with its force flag (the online player
  // state mirrors it to the server); null: nobody.
  std::function<void(int state, bool force)> tutorialSender;
  // The hub's refresh of its first panel after a granted currency change.
  std::function<void()> hubRefresh;
  // What the once-a-second timer check runs for due item processes.
  std::function<void()> processCompletion;
  ProfileService::Requester settingsRequester;
  GameData::EffectLookup effectLookup;
  // Resets every statistic definition's test tree after a load.
  std::function<void()> statisticTreeReset;
  ReloadWaiter::Host reloadWait;
  // The item jobs' purchase and application (the rules'); null: a fresh default that makes,
  // sells and applies nothing.
  std::shared_ptr<ItemJobHost> itemJobs;
  // The server clock in whole seconds that the packs' sales run on; null: the game clock.
  std::function<std::int64_t()> serverNowSeconds;
  // What the game state asks of the screens and the script runtime, read through
  // GameServices::Current(); null: the defaults (no stage, no screen, nothing refreshed).
  std::shared_ptr<GameServices> gameServices;

  // The item jobs' host and the game services are always set.
  static const ProfileHosts& Current();
  // Replaces every part; `ProfileHosts{}` puts the defaults back.
  static void Install(ProfileHosts hosts);
  // Replaces the parts `change` sets, keeping the others (owners and tests that install one).
  template <class Change>
  static void Modify(Change&& change) {
    ProfileHosts hosts = Current();
    change(hosts);
    Install(std::move(hosts));
  }
};

}  // namespace riposte
