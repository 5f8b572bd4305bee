#pragma once
// What the game state calls above profile: the pause handling's fight HUD, busy overlay and
// service times, the purchases' online state, store, pack shop, sound and refreshes, the raid
// battle's data for a raid fight's loadout, the fight HUD's control scale, the definition
// list's item count, reset and slot sound, and the rules' collection table. The runner installs
// them all at once at start-up (app/host_install.cpp); a default-made part takes the absent
// path, as each did before (each member may be empty; no collection table).
#include <cstdint>
#include <functional>
#include <memory>

#include "profile/game_data.h"

namespace riposte {

class CollectionHooks;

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
