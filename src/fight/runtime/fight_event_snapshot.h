#pragma once
// The values of both main fighters that the fight controller hands to the event tracker with
// each event. Made empty (all values 0) by the controller's constructor and filled before use.
#include <cstdint>

namespace riposte {

class Fighter;

struct FighterSnapshot {
  float health = 0.0f;
  float maxHealth = 0.0f;
  float meter = 0.0f;
  int32_t meterCharges = 0;
  int32_t specialCharges = 0;
  int32_t hitsReceived = 0;
  int32_t roundsWon = 0;

  // The fighter's current values; a null fighter (or one without loadout) gives zeros there.
  void Take(const Fighter* fighter);
};

struct FightEventSnapshot {
  FighterSnapshot player;
  FighterSnapshot opponent;

  void Take(const Fighter* playerFighter, const Fighter* opponentFighter) {
    player.Take(playerFighter);
    opponent.Take(opponentFighter);
  }
};

}  // namespace riposte
