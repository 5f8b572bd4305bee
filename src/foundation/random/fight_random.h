#pragma once
// The generators of one fight: the game's seeded generator and the engine's xorshift, both
// seeded from the fight's seed when the fight starts, held by the fight that owns them. That
// fight makes them current while it lives; the fight's own draws (hits, the AI, the move
// choice, rule chances) come from the current ones and nothing else draws from them, so what a
// screen shows never changes what the fight does. Outside a fight those draws fall back to the
// shared generators (RandomUtils, engine::Random).
#include <cstdint>

#include "foundation/random/seeded_random.h"
#include "platform/engine/random.h"

namespace riposte {

class FightRandom {
 public:
  explicit FightRandom(int32_t seed) : game_(seed), engine_(seed) {}
  ~FightRandom();
  FightRandom(const FightRandom&) = delete;
  FightRandom& operator=(const FightRandom&) = delete;

  // Both generators restart from the seed.
  void Seed(int32_t seed) {
    game_.SetSeed(seed);
    engine_.InitState(seed);
  }
  SeededRandom& Game() { return game_; }
  const SeededRandom& Game() const { return game_; }
  engine::RandomStream& Engine() { return engine_; }
  const engine::RandomStream& Engine() const { return engine_; }

  // The running fight's generators, null outside a fight.
  static FightRandom* Current();
  // The owning fight sets its own when it starts and null when it ends.
  static void SetCurrent(FightRandom* random);

  // The fight's draws: the current fight's generators, else the shared ones.
  static SeededRandom& GameGenerator();
  static float GameValue() { return GameGenerator().Value(); }
  static float EngineRange(float min, float max);
  static int EngineRange(int min, int max);

 private:
  SeededRandom game_;
  engine::RandomStream engine_;
  static FightRandom* current_;
};

}  // namespace riposte
