#pragma once
// The links between a fight set-up and the game state: its saved progress record and the typed
// entry it was read for. The set-up holds both opaquely (the fight sits below the game state);
// these are the one place that puts them in and takes them out.
#include <cstdint>
#include <memory>

#include "fight/setup/fight_setup.h"

namespace riposte {

class MapNode;
using ItemEntry = MapNode;
class ProgressRecord;

// The record (may be null to unlink); the record keeps the set-up too when it can.
void SetSetupRecord(FightSetup& setup, const std::shared_ptr<ProgressRecord>& record);
std::shared_ptr<ProgressRecord> GetSetupRecord(const FightSetup& setup);

void SetSetupOwner(FightSetup& setup, const std::shared_ptr<ItemEntry>& entry);
std::shared_ptr<ItemEntry> GetSetupOwner(const FightSetup& setup);

// Seconds until a set-up may be played again from its saved record: a kind-7 fight waits its
// cool-down since its last result, a timed one its duration since it opened. Without a record,
// a wait or a recorded moment it is ready (0).
int64_t SecondsUntilSetupReady(const FightSetup& setup);

}  // namespace riposte
