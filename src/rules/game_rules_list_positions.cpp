/*
 * Hands out one list position store, built on the first call and shared by every caller.
 */
#include "rules/game_rules.h"
#include "rules/list_position_store.h"

namespace riposte {

ListPositionStore& GameRules::ListPositions() {
  static ListPositionStore store;
  return store;
}

}  // namespace riposte
