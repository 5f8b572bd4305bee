#pragma once
// The last-exchange values of a resolved hit in the fight result's side records.
#include "fight/controller/fight_records.h"
#include "fight/internal/hits/hit_info.h"

namespace riposte {

// side 2: the defender is the player's fighter, side 1: the opponent's. The attacker's record
// dealt the damage, the defender's took it; the defender keeps its critical and head values.
// Any other side logs an error and writes nothing (false).
bool RecordExchange(const HitInfo& hit, int side, FightResult& result);

}  // namespace riposte
