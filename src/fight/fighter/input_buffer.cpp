/*
 * Collects slot presses for a fighter and reports presses and releases to listeners. An accepted
 * press sets its slot flag, joins two capped lists (recent presses, and those no move has used
 * yet) and copies the first list into the state sent along. Idle time empties the lists but not
 * the flags, so a held control still counts after its press is forgotten.
 */
#include "fight/fighter/input_buffer.h"

#include <algorithm>

namespace riposte {

void InputBuffer::Tick() {
  ++ticks_;
  if (ticks_ % kRefreshTicks == 0) snapshot_ = state_;
  ++idleTicks_;
  // The count is raised before the test, so the lists empty on the 15th tick after a press; slots_
  // and state_ stay as they are.
  if (idleTicks_ > kIdleTicks) {
    pressedList_.clear();
    fresh_.clear();
  }
}

void InputBuffer::Clear() {
  slots_.fill(false);
  pressedList_.clear();
  fresh_.clear();
  state_.Clear();
}

void InputBuffer::Press(int kind) {
  if (kind < 1 || kind > kSlots || slots_[static_cast<std::size_t>(kind)]) return;
  slots_[static_cast<std::size_t>(kind)] = true;
  PressAgain(kind);
}

void InputBuffer::PressAgain(int kind) {
  if (kind < 1 || kind > kSlots) return;
  // A player pressing on and on never idles: the list keeps its newest presses only.
  if (pressedList_.size() >= kKeptPresses) pressedList_.erase(pressedList_.begin());
  if (fresh_.size() >= kKeptPresses) fresh_.erase(fresh_.begin());
  pressedList_.push_back(kind);
  fresh_.push_back(kind);
  idleTicks_ = 0;
  state_.controls = pressedList_;
  state_.pressed = true;
  // Raised last, so listeners receive a state that already holds this press.
  RaisePressed();
}

int InputBuffer::HeldDirection() const {
  for (auto it = pressedList_.rbegin(); it != pressedList_.rend(); ++it) {
    if (*it >= 1 && *it <= 8 && slots_[static_cast<std::size_t>(*it)]) return *it;
  }
  // Finds a direction still held whose press has left the list, for example after idling.
  for (int kind = 1; kind <= 8; ++kind) {
    if (slots_[static_cast<std::size_t>(kind)]) return kind;
  }
  return 0;
}

void InputBuffer::Release(int kind) {
  if (kind < 1 || kind > kSlots) return;
  slots_[static_cast<std::size_t>(kind)] = false;
  Raise(kReleased, &state_);
}

const InputCombo& InputBuffer::GetLiveCombo() {
  live_.pressed = pressedList_;
  live_.fresh = fresh_;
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
