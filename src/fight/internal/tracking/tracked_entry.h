#pragma once
// What the event tracker asks of a set-up entry beyond the entry classes of the game data: the
// round hooks below and the per-kind values of `TrackedEntryValues` (content/fight); an entry
// without them answers the neutral value.
#include <cstdint>
#include <memory>
#include <string>

#include "content/fight/tracked_entry_values.h"
#include "fight/loadout/fighter_loadout.h"

namespace riposte {

class Fighter;
struct FightArena;
struct FightResult;

// The record the controller builds for the round-start pass, fields in the controller's order.
struct RoundContext {
  Fighter* opponent = nullptr;
  Fighter* player = nullptr;
  FighterLoadout* playerLoadout = nullptr;
  FighterLoadout* opponentLoadout = nullptr;
  const FightArena* arena = nullptr;
  FightResult* result = nullptr;
};

// What the tracker asks of an entry beyond the side-bound entries' own round hooks.
class TrackedEntry {
 public:
  virtual ~TrackedEntry() = default;
  // Kind 2: finds its owned-item record again in the current inventory.
  virtual void RefreshOwned() {}
};

}  // namespace riposte
