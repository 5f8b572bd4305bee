#pragma once
// The per-fight object that turns a fight set-up's typed entries into behaviour: it files the
// entries by kind when it is made, switches them on for each round and the player's level,
// routes the controller's fight events (types 1..13, each with a side) to the entries that
// listen, applies what a firing entry does through the controller, and runs its passes at round
// set-up, round start, every tick and round end.
//
// Sides: 1 the player, 2 the opponent, 3 both. A side-3 entry of a split kind is registered as
// two clones, one per side, that remember the entry they came from.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/config/fight_modifier.h"
#include "fight/loadout/fighter_loadout.h"
#include "fight/internal/tracking/fight_event_types.h"
#include "fight/internal/tracking/tracked_entry.h"

namespace riposte {

class FightController;
class FightSetup;
class RandomChoiceEntry;
struct FightResult;

class FightEventTracker {
 public:
  using Entries = std::vector<FightModifierPtr>;

  // Files every entry of the setup's active entry list; takes the seed of the setup's progress.
  // The controller may be null (no fight: the side operations do nothing).
  FightEventTracker(FightController* controller, FightSetup& setup);

  // ---- Round control (the controller calls these).
  // Resets the round effects, stores the round, activates entries, re-picks random choices and
  // rebuilds the per-side lists.
  void StartRound(int32_t round);
  void ApplyRoundSetup();
  void ApplyRoundStart(const RoundContext& context);
  void EndRound();
  // Clears the grants and resets every side-bound entry.
  void ResetState();

  // ---- Events: routed only while enabled.
  void OnEvent(int32_t type, int32_t side, FightResult& payload);

  // ---- Passes over other objects.
  void ApplyRoundSettings(FightSetup& setup);
  void ApplyLoadoutTexts(FighterLoadout* loadout);
  void ApplyNameEntries(FighterLoadout* loadout);
  void ApplyExclusions(FighterLoadout* loadout, const Entries& entries);
  void RefreshOwnedItems(const Entries& entries);
  void ApplyHudSwitches();
  void UpdateInvulnerability(int32_t side);
  void ApplyRequirementFactors();

  // ---- Per-side lists.
  const Entries& GetItemEntries() const { return itemEntries; }
  const Entries& GetPlayerItemEntries() const { return itemEntriesPlayer; }
  const Entries& GetOpponentItemEntries() const { return itemEntriesOpponent; }
  const std::vector<EffectPtr>& GetPlayerGrants() const { return grantsPlayer; }
  const std::vector<EffectPtr>& GetOpponentGrants() const { return grantsOpponent; }
  const Entries& GetPlayerExclusions() const { return exclusionsPlayer; }
  const Entries& GetOpponentExclusions() const { return exclusionsOpponent; }
  const Entries& GetRegistered() const { return registered; }
  const Entries& GetTriggered() const { return triggered; }
  // The list of an event type (9 and 13 share one); null for a type without one.
  const Entries* GetEventList(int32_t type) const;
  // The entry a clone was split from; null for an entry that is not a clone.
  FightModifierPtr GetOrigin(const FightModifier* entry) const;

  // ---- Registration (also used for the random picks).
  void Register(const FightModifierPtr& entry);
  void Unregister(const FightModifierPtr& entry);

  // ---- Fields (written directly by the controller: enabled, round).
  FightController* controller = nullptr;
  std::vector<EffectPtr> grantsPlayer, grantsOpponent;
  Entries exclusionsPlayer, exclusionsOpponent;
  Entries triggered;
  Entries itemEntries, itemEntriesPlayer, itemEntriesOpponent;
  Entries hudSwitches, nameEntries, roundSettings;
  Entries choiceEntries;  // kind 21
  Entries textCEntries, textAEntries;
  Entries registered;
  bool enabled = false;
  int32_t round = 1;
  int32_t seed = 0;
  bool hasSeed = false;

  // The seed of the per-round random choices: a draw of the fight's own generator (tests pin it).
  static int64_t (*drawSeed)();

  // The side of an entry (1, 2 or 3; 0 for an unknown side; 3 for an entry without one).
  static int32_t SideOf(const FightModifier& entry);

 private:
  void RegisterSideBound(const FightModifierPtr& entry);
  void RegisterTriggered(const FightModifierPtr& entry);
  void ActivateForRound();
  void PickRandomChoices();
  void BuildSideLists();
  void Fire(const FightModifierPtr& entry);
  void TickEntries();
  // The event lists of types 1, 2, 4, 5, 6, 7, 8, 9 (with 13), 10, 11 and 12.
  Entries* ListFor(int32_t type);
  Entries eventLists_[11];
  // (clone, the entry it was split from), in split order.
  std::vector<std::pair<FightModifierPtr, FightModifierPtr>> origins_;
};

}  // namespace riposte
