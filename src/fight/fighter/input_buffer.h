#pragma once
// A fighter's input buffer: 150 numbered input slots with a pressed flag each, and the current
// input state. Notification 0 reports a press (data: the input state), 1 a release.
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "content/config/input_combo.h"
#include "generic/event_map.h"

namespace riposte {

class MoveData;

// What the buffer hands on with a press: the controls pressed, in order, and for input chosen
// by the AI the move it chose.
struct InputState {
  std::vector<int> controls;
  std::shared_ptr<MoveData> move;
  bool pressed = false;

  void Clear() {
    controls.clear();
    move = nullptr;
    pressed = false;
  }
};

class InputBuffer : public EventMap<const InputState*> {
 public:
  static constexpr int kSlots = 150;
  static constexpr int kPressed = 0;
  static constexpr int kReleased = 1;
  static constexpr int kRefreshTicks = 30;  // the state is refreshed this often
  static constexpr int kIdleTicks = 14;     // more idle ticks than this empty the pressed list
  static constexpr std::size_t kKeptPresses = 32;  // the pressed list keeps the newest this many

  // One tick: every kRefreshTicks ticks the snapshot is refreshed; after more than kIdleTicks
  // ticks without a press the pressed list empties, and with it the presses still waiting.
  void Tick();
  // Every slot released, the state emptied.
  void Clear();
  // Slots 1..150; other numbers are ignored. A slot already held is not pressed again: a held
  // stick's repeats and a finger resting on it add nothing.
  void Press(int kind);
  // The held slot pressed once more, as if let go and taken again (a walk going on after a move).
  void PressAgain(int kind);
  void Release(int kind);
  // Presses that have started no move yet (oldest first): a press made while the fighter's move
  // could not be cut waits here until a move takes it or the pressed list empties.
  const std::vector<int>& GetFreshPresses() const { return fresh_; }
  // A move was started by the waiting presses: they are used up.
  void TakeFreshPresses() { fresh_.clear(); }
  // The direction (1..8) held most recently pressed, else the lowest held; 0 for none.
  int HeldDirection() const;
  bool IsPressed(int kind) const;
  void SetInputState(const InputState& state);
  // Raises notification 0 with the current state.
  void RaisePressed();

  const InputState& GetInputState() const { return state_; }
  // Refreshes the snapshot from the current state and returns it.
  const InputState& GetSnapshot();
  const std::vector<int>& GetPressedList() const { return pressedList_; }
  // What the player pressed (oldest first) and holds now, as the moves' input definitions
  // read it.
  const InputCombo& GetLiveCombo();
  int GetIdleTicks() const { return idleTicks_; }

 private:
  std::array<bool, kSlots + 1> slots_{};
  std::vector<int> pressedList_;
  std::vector<int> fresh_;
  InputState state_;
  InputState snapshot_;
  InputCombo live_;
  int ticks_ = 0;
  int idleTicks_ = 0;
};

}  // namespace riposte
