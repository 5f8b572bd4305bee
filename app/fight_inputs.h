#pragma once
// A fight's recorded inputs: the set-up, the seed, every control step of either side that
// fed the fighter something or drew random numbers, with the draws the decision took, and every
// control a person pressed or let go (keys, touches, a second controller) at the tick it took
// effect, so that a replay can feed the fighters from the record and keep both generators in
// step, and every tick's state checksum, so that a replay that goes astray says where. Written
// and read as text, one record a line (see fight_inputs.cpp for the format).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace riposte::app {

// Generator draws a control step took before an entry (or after the last one).
struct ControlDraws {
  uint32_t engine = 0;  // engine::Random words
  uint32_t game = 0;    // RandomUtils core values
  friend bool operator==(const ControlDraws&, const ControlDraws&) = default;
};

// One input fed to a fighter or one move requested of it during its control step.
struct ControlEntry {
  enum class Kind { Feed, Move };
  Kind kind = Kind::Feed;
  ControlDraws before;
  // Feed: the input state.
  bool pressed = false;
  std::vector<int32_t> controls;
  // Both: the move (index in the fighter's move list, -1 when not in it; empty name: none).
  int32_t moveIndex = -1;
  std::string move;
  // Move: the request's arguments.
  int32_t direction = 0;
  bool relativeStart = false;
  int32_t startFrame = 0;
  friend bool operator==(const ControlEntry&, const ControlEntry&) = default;
};

// The control step of one fighter in one tick. `slot` numbers the tick's control steps in
// the order the fight ran them; tick -1 is the set-up before the first tick.
struct ControlStep {
  int32_t tick = 0;
  int32_t slot = 0;
  std::vector<ControlEntry> entries;
  ControlDraws after;
  friend bool operator==(const ControlStep&, const ControlStep&) = default;
};

// What a person did to the fight from outside it, taken at the start of tick `tick` (-1: the
// set-up before the first tick): a control pressed or let go (`player` the input side, 0 the
// player's, 1 the second; `code` the control as the fight's controls number it, stick sectors
// 1..8, buttons 9..13), the fight paused or resumed, or left from the pause panel.
struct ControlPressEntry {
  enum class Kind : uint8_t { Press, Release, Pause, Resume, Leave };
  int32_t tick = 0;
  Kind kind = Kind::Press;
  int32_t player = 0;
  int32_t code = 0;
  friend bool operator==(const ControlPressEntry&, const ControlPressEntry&) = default;
};

struct FightInputs {
  std::string setup;
  int32_t seed = 0;
  // The player's side was played by a person (under input, not the fight AI).
  bool playerUnderInput = false;
  std::vector<ControlStep> steps;  // by tick, then slot
  std::vector<ControlPressEntry> presses;  // by tick, in the order they took effect
  // The state checksum after each tick but the last (index = tick), so that a replay that
  // leaves the record says at which tick; a record without them is checked at its end only.
  std::vector<uint64_t> checks;
  int32_t ticks = 0;               // the fight's length
  uint64_t checksum = 0;           // the state checksum of its last tick
  friend bool operator==(const FightInputs&, const FightInputs&) = default;
};

// Bounds of a record file; the reader refuses anything larger before it allocates.
struct FightInputLimits {
  static constexpr size_t kMaxBytes = 32u << 20;
  static constexpr size_t kMaxSteps = 1'000'000;
  static constexpr size_t kMaxChecks = 1'000'000;
  static constexpr size_t kMaxPresses = 1'000'000;
  static constexpr int32_t kMaxPlayer = 1;
  static constexpr int32_t kMaxControlCode = 150;  // the input buffer's slots
  static constexpr size_t kMaxEntries = 32;    // in one step
  static constexpr size_t kMaxControls = 32;   // in one fed input
  static constexpr uint32_t kMaxDraws = 1u << 16;
  static constexpr int32_t kMaxTicks = 100'000'000;
  static constexpr int32_t kMaxSlot = 255;
  static constexpr size_t kMaxName = 256;
};

// The record's word of a press's kind: "press", "release", "pause", "resume", "leave".
std::string_view ControlPressWord(ControlPressEntry::Kind kind);

// The record as text. Empty with a reason when a name cannot be written (a line break in it).
std::optional<std::string> WriteFightInputs(const FightInputs& inputs, std::string& error);
// nullopt with the line and reason when the text is not a record within the bounds.
std::optional<FightInputs> ReadFightInputs(std::string_view text, std::string& error);

}  // namespace riposte::app
