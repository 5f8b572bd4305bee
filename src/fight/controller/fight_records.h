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

// The round's clock is the fight's own, counted in ticks, so that the round ends at the same
// tick whatever draws it; the HUD's clock only shows it.
struct RoundState {
  int32_t roundSeconds = 0;
  int32_t roundNumber = 0;
  int32_t winsNeeded = 0;
  bool clockRunning = false;
  int32_t framesLeft = 0;

  int32_t RoundFrames() const { return roundSeconds * 60; }
  // A full round and the tick it starts on.
  void ResetClock() {
    framesLeft = RoundFrames() + 1;
    clockRunning = false;
  }
  void TickClock() {
    if (clockRunning && framesLeft > 0) --framesLeft;
  }
  int32_t SecondsLeft() const { return framesLeft / 60; }
  bool IsTimeOver() const { return SecondsLeft() <= 0; }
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
  // Hits landed with one move of the shared library; a fixed table, so counting never allocates.
  struct MoveHits {
    const MoveData* move = nullptr;
    int32_t hits = 0;
  };
  static constexpr int kMovesCounted = 8;
  struct Side {
    int32_t hits = 0;
    int32_t blocked = 0;
    int32_t criticals = 0;
    float damage = 0.0f;  // of the unblocked hits
    // The first kMovesCounted moves that landed, in the order they first did; the rest in
    // otherMoveHits.
    MoveHits byMove[kMovesCounted];
    int32_t otherMoveHits = 0;
    void CountMove(const MoveData* move) {
      for (MoveHits& entry : byMove) {
        if (entry.move == move || entry.move == nullptr) {
          entry.move = move;
          ++entry.hits;
          return;
        }
      }
      ++otherMoveHits;
    }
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
