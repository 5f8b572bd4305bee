#pragma once
// The values the fight's event tracker reads from the set-up entries of the kinds it acts on.
// Entry classes that carry such values implement this; an entry without them answers the
// neutral value of each getter. Kept here, below the tracker, so the entry classes of the game
// data can carry them.
#include <cstdint>
#include <memory>
#include <string>

namespace riposte {

class ItemDefinition;

class TrackedEntryValues {
 public:
  virtual ~TrackedEntryValues() = default;
  // Kinds 9 and 14: the health change of a fired entry.
  virtual float Amount() const { return 0.0f; }
  // Kind 24: the effect granted to the side.
  virtual std::shared_ptr<ItemDefinition> GrantedEffect() const { return nullptr; }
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
  // Kind 32: the zone's opacity (0..255) and the step of its cycle run by the every-tick pass.
  virtual float ZoneAlpha() const { return 255.0f; }
  virtual void TickZone() {}
};

}  // namespace riposte
