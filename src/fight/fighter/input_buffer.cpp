#include "fight/fighter/input_buffer.h"

#include <algorithm>

namespace riposte {

void InputBuffer::Tick() {
  ++ticks_;
  if (ticks_ % kRefreshTicks == 0) snapshot_ = state_;
  ++idleTicks_;
  if (idleTicks_ > kIdleTicks) pressedList_.clear();
}

void InputBuffer::Clear() {
  slots_.fill(false);
  pressedList_.clear();
  state_.Clear();
}

void InputBuffer::Press(int kind) {
  if (kind < 1 || kind > kSlots) return;
  slots_[static_cast<std::size_t>(kind)] = true;
  pressedList_.push_back(kind);
  idleTicks_ = 0;
  state_.controls = pressedList_;
  state_.pressed = true;
  RaisePressed();
}

void InputBuffer::Release(int kind) {
  if (kind < 1 || kind > kSlots) return;
  slots_[static_cast<std::size_t>(kind)] = false;
  Raise(kReleased, &state_);
}

const InputCombo& InputBuffer::GetLiveCombo() {
  live_.pressed = pressedList_;
  live_.held.clear();
  for (int kind = 1; kind <= kSlots; ++kind) {
    if (slots_[static_cast<std::size_t>(kind)]) live_.held.push_back(kind);
  }
  live_.released.clear();
  live_.UpdateMode();
  return live_;
}

bool InputBuffer::IsPressed(int kind) const {
  return kind >= 1 && kind <= kSlots && slots_[static_cast<std::size_t>(kind)];
}

void InputBuffer::SetInputState(const InputState& state) { state_ = state; }

void InputBuffer::RaisePressed() { Raise(kPressed, &state_); }

const InputState& InputBuffer::GetSnapshot() {
  snapshot_ = state_;
  return snapshot_;
}

}  // namespace riposte
