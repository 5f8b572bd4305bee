#pragma once
// The plain records of a running fight: round state, round result and intro, the per-side
// fight result, the arena and the carry-over of a replaced fighter.
#include <cstdint>
#include <memory>
#include <vector>

#include "base/points.h"
#include "fight/loadout/fighter_loadout.h"

namespace riposte {

class MoveData;

// 0 not started, 1 ready, 2 fighting, 3 round over.
enum FightState : int32_t {
  kFightNotStarted = 0,
  kFightReady = 1,
  kFightFighting = 2,
  kFightRoundOver = 3,
};

// Read by the HUD's round clock.
struct RoundState {
  int32_t roundSeconds = 0;
  int32_t roundNumber = 0;
  int32_t winsNeeded = 0;
  bool clockRunning = false;
};

struct RoundResult {
  LoadoutPtr winner;
  LoadoutPtr loser;
  int32_t outcome = 0;  // 1 player won, 0 player lost, 3 raid round lost on time
};

// What a fight amounted to, counted as it is played (never read by the fight itself): the
// quality checks and the runner's totals read it. Side 0 is the player's, side 1 the opponent's,
// each counting the hits it landed.
struct FightTally {
  struct Side {
    int32_t hits = 0;
    int32_t blocked = 0;
    int32_t criticals = 0;
    float damage = 0.0f;  // of the unblocked hits
  };
  Side sides[2];
  int32_t roundsEnded = 0;
  int32_t knockOuts = 0;
  int32_t timeOuts = 0;
  // Rounds that began with a fighter at no health.
  int32_t roundsStartedWithoutHealth = 0;
};

struct RoundIntro {
  std::vector<LoadoutPtr> opponents;
  int32_t position = 0;
  bool stageList = false;
  bool introFlagA = true;
  bool introFlagB = true;
  bool sidePanelFlag = true;
  bool specialEntry = false;
};

// One side's view of the last recorded fight event and of the last exchange.
struct FightSideResult {
  const MoveData* move = nullptr;  // a move of the shared library
  int32_t eventType = 0;
  int32_t stateIndex = 0;
  int32_t comboValue = 0;
  float damageDealt = 0.0f;
  float damageTaken = 0.0f;
  bool blocked = false;
  bool ownItemActive = false;
  bool otherItemActive = false;
  bool ownStaggered = false;
  bool critical = false;
  bool otherStaggered = false;
  bool headHit = false;
  bool dealtLast = false;

  void Clear() { *this = FightSideResult{}; }
};

struct FightResult {
  FightSideResult player;
  FightSideResult opponent;
  int32_t timeDivisor = 1;
};

struct CarryOver {
  int32_t charges = 0;
  float meter = 0.0f;
};

// The arena of a fight: both sides' start points and the left and right bounds.
struct FightArena {
  Point3 playerStart{-150.0f, 0.0f, 0.0f};
  Point3 opponentStart{150.0f, 0.0f, 0.0f};
  float left = -500.0f;
  float right = 500.0f;
};

// Per-side values taken at round start, from which a round is played again.
struct RoundSnapshot {
  float health = 0.0f;
  float meter = 0.0f;
  int32_t meterCharges = 0;
  int32_t chargeCounter = 0;
  float damageFactor = 1.0f;
  int32_t roundWins = 0;
};

}  // namespace riposte
