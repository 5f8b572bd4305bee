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

// A press of side 1's that reached the fight: the tick it takes effect in (its move can start
// in the next one at the earliest), the engine's frame count and the control's name.
struct PlayedPress {
  int32_t tick = 0;
  int64_t frame = 0;
  std::string control;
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
  std::vector<PlayedPress> playerPresses;  // in the order they came
};

// Told of each move and press as the log writes it down (a live log of a fight in the window).
struct PlayerLogListener {
  std::function<void(const PlayedMove&)> movePlayed;
  std::function<void(const PlayedPress&)> pressTaken;
};

// Follows the player's fighter of a fight (a new one when the controller makes another) and
// writes down every move it starts, and every press of side 1's the fight takes. Presentation
// only: it reads the fighter's event and the presses waiting for the update.
class PlayerMoveLog {
 public:
  PlayerMoveLog(HeadlessFightResult& into, const PlayerLogListener& listener) : into_(into), listener_(listener) {}
  ~PlayerMoveLog();
  PlayerMoveLog(const PlayerMoveLog&) = delete;
  PlayerMoveLog& operator=(const PlayerMoveLog&) = delete;
  // Right before each update: the presses waiting for it are written down at the tick they take
  // effect in, and the controller's player fighter is listened to from now on.
  void Follow(FightController& controller);

 private:
  void Stop();
  HeadlessFightResult& into_;
  const PlayerLogListener& listener_;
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
  PlayerLogListener log;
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
