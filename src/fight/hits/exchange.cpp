/*
 * Writes one landed hit into both halves of a fight result, as dealt damage for the hitting side
 * and taken damage for the other.
 */
#include "fight/internal/hits/exchange.h"

#include "foundation/log.h"

namespace riposte {

bool RecordExchange(const HitInfo& hit, int side, FightResult& result) {
  if (side != 1 && side != 2) {
    Log::ErrorFormat("Exchange recorded for side {0}", side);
    return false;
  }
  FightSideResult& dealer = side == 1 ? result.player : result.opponent;
  FightSideResult& taker = side == 1 ? result.opponent : result.player;
  // Values are assigned, not added, so these fields describe only the latest exchange.
  dealer.damageDealt = hit.damage;
  dealer.damageTaken = 0.0f;
  dealer.dealtLast = true;
  dealer.blocked = hit.blocked;
  dealer.critical = hit.critical;
  dealer.headHit = hit.headHit;
  taker.damageDealt = 0.0f;
  taker.damageTaken = hit.damage;
  taker.dealtLast = false;
  taker.blocked = hit.blocked;
  return true;
}

}  // namespace riposte
