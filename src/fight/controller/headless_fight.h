#pragma once
// One fight played to its end without presentation: the headless presenter reports banners and
// the clock, a seeded input script drives the player side, and every tick's state checksum is
// kept. Tests, benchmarks and the runner share it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fight/controller/fight_controller.h"

namespace riposte {

// A move the player's fighter started: the fight's tick count then, the engine's frame count
// (the one the runner's frame options count) and the move's name.
struct PlayedMove {
  int32_t tick = 0;
  int64_t frame = 0;
  std::string move;
};

struct HeadlessFightResult {
  std::vector<uint64_t> checksums;  // one per tick, when kept
  uint64_t lastChecksum = 0;        // of the last tick played, kept or not
  int32_t ticks = 0;
  bool finished = false;  // the result reached the game rules
  bool leftWithoutArena = false;  // no arena could be shown: the fight was left untouched
  LoadoutPtr winner;
  int32_t rounds = 0;
  FightTally tally;
  std::vector<PlayedMove> playerMoves;  // in the order they started
};

// Follows the player's fighter of a fight (a new one when the controller makes another) and
// writes down every move it starts. Presentation only: it reads the fighter's event.
class PlayerMoveLog {
 public:
  explicit PlayerMoveLog(std::vector<PlayedMove>& into) : into_(into) {}
  ~PlayerMoveLog();
  PlayerMoveLog(const PlayerMoveLog&) = delete;
  PlayerMoveLog& operator=(const PlayerMoveLog&) = delete;
  // Before each tick: listens to the controller's player fighter from now on.
  void Follow(FightController& controller);

 private:
  void Stop();
  std::vector<PlayedMove>& into_;
  std::weak_ptr<Fighter> fighter_;
  const FightController* controller_ = nullptr;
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
