#pragma once
// What the event tracker asks of a set-up entry beyond the entry classes of the game data: the
// values of the kinds it acts on that no entry class carries yet. Entry classes that carry such
// values implement the interfaces below; an entry without one answers the neutral value.
#include <cstdint>
#include <memory>
#include <string>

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

// The values the tracker reads from the kinds it acts on. Each getter answers its neutral value
// unless the entry class carries it.
class TrackedEntryValues {
 public:
  virtual ~TrackedEntryValues() = default;
  // Kinds 9 and 14: the health change of a fired entry.
  virtual float Amount() const { return 0.0f; }
  // Kind 24: the effect granted to the side.
  virtual EffectPtr GrantedEffect() const { return nullptr; }
  // Kinds 4, 25, 38, 39: the entry's text (a name, the excluded effect, a loadout text).
  virtual std::string Text() const { return {}; }
  // Kind 3: the HUD element the entry hides.
  virtual int32_t ElementIndex() const { return -1; }
  // Kind 29: a round count and a round time in seconds; -1 leaves the setup's value.
  virtual int32_t RoundCount() const { return -1; }
  virtual int32_t RoundSeconds() const { return -1; }
  // Kind 18: the panel's set-up values, its current values and whether a fire decides the round.
  virtual int32_t PanelSetupA() const { return 0; }
  virtual int32_t PanelSetupB() const { return 0; }
  virtual int32_t PanelValueA() const { return 0; }
  virtual int32_t PanelValueB() const { return 0; }
  virtual bool Decides() const { return false; }
  // Kind 6: the view effect value; kind 5: the view effect and its numbers.
  virtual float EffectValue() const { return 0.0f; }
  virtual std::shared_ptr<void> ViewEffect() const { return nullptr; }
  // Kind 7: a count to show on the side panel, once, when pending.
  virtual bool CountPending() const { return false; }
  virtual void ClearCountPending() {}
  virtual int32_t Count() const { return 0; }
  // Kind 13, 16, 34: the entry makes the other side's fighter invulnerable.
  virtual bool Invulnerable() const { return false; }
  // Kind 30: the name of the controller that replaces the opponent's.
  virtual std::string ControllerName() const { return {}; }
  // Kind 32: the zone's texts, width and placement.
  virtual std::string ZoneTextA() const { return {}; }
  virtual std::string ZoneTextB() const { return {}; }
  virtual float ZoneWidth() const { return 0.0f; }
  virtual uint8_t ZoneSide() const { return 0; }
  virtual float ZoneX() const { return 0.0f; }
  virtual float ZoneY() const { return 0.0f; }
};

}  // namespace riposte
