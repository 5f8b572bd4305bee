#pragma once
// One fight played to its end without presentation: the headless presenter reports banners and
// the clock, a seeded input script drives the player side, and every tick's state checksum is
// kept. Tests, benchmarks and the runner share it.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "fight/controller/fight_controller.h"

namespace riposte {

struct HeadlessFightResult {
  std::vector<uint64_t> checksums;  // one per tick, when kept
  uint64_t lastChecksum = 0;        // of the last tick played, kept or not
  int32_t ticks = 0;
  bool finished = false;  // the result reached the game rules
  bool leftWithoutArena = false;  // no arena could be shown: the fight was left untouched
  LoadoutPtr winner;
  int32_t rounds = 0;
  FightTally tally;
};

struct HeadlessFightOptions {
  int32_t seed = 1;
  // Ticks after which an unfinished fight is stopped.
  int32_t maxTicks = 60 * 60 * 10;
  bool keepChecksums = true;
  // Called before each tick with the controller and the tick's number.
  std::function<void(FightController&, int32_t)> input;
};

// Builds the controller with its generators seeded from the seed, sets up the first round and ticks
// until the fight's result was handed over (or maxTicks), then leaves the fight.
HeadlessFightResult RunHeadlessFight(FightSetupPtr setup, LoadoutPtr player, std::vector<LoadoutPtr> opponents,
                                     const HeadlessFightOptions& options);

// The same on a controller made elsewhere (the game rules' fight entry), its generators seeded
// by whoever made it.
HeadlessFightResult RunHeadlessController(FightController& controller, const HeadlessFightOptions& options);

// After the last tick: how the fight ended (and the last tick's checksum) goes into the result,
// then the controller leaves it.
void FinishHeadlessFight(FightController& controller, HeadlessFightResult& result);

}  // namespace riposte
