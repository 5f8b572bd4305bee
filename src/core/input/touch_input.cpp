/*
 * Answers questions about taps and pointers from the engine's current touches. The rectangle tests
 * look only at touches in the Began phase and share IsOutsideAll, while the pointer tests fall
 * back to the mouse when there are no touches.
 */
#include "core/input/touch_input.h"

#include <algorithm>

#include "core/util/transform_extensions.h"
#include "platform/engine/game_object.h"

namespace riposte {
namespace {

using engine::Input;
using engine::TouchPhase;

engine::Vector3 At(const engine::Touch& touch) {
  return {touch.position().x, touch.position().y, 0.0f};
}

}  // namespace

// The caller supplies corners as a working buffer, so one allocation serves all rectangles and
// touches. Null entries are passed over.
bool TouchInput::IsOutsideAll(const Rects& rects, Corners& corners, bool skip_inactive,
                              const engine::Vector3& point) {
  for (const engine::Ref<engine::RectTransform>& rect : rects) {
    if (!rect) continue;
    if (skip_inactive && !rect->gameObject()->activeInHierarchy()) continue;
    if (TransformExtensions::WorldRectContains(*rect, &corners, point.x, point.y)) return false;
  }
  return true;
}

bool TouchInput::TouchBeganOutside(const Rects& rects, bool skip_inactive) {
  Corners corners(4);
  for (const engine::Touch& touch : Input::touches()) {
    if (touch.phase() != TouchPhase::Began) continue;
    if (IsOutsideAll(rects, corners, skip_inactive, At(touch))) return true;
  }
  return false;
}

// Not the opposite of TouchBeganOutside: with two new touches, one inside and one outside, both
// are true, and with no new touch both are false.
bool TouchInput::IsInsideAny(const Rects& rects, bool skip_inactive) {
  Corners corners(4);
  for (const engine::Touch& touch : Input::touches()) {
    if (touch.phase() != TouchPhase::Began) continue;
    if (!IsOutsideAll(rects, corners, skip_inactive, At(touch))) return true;
  }
  return false;
}

bool TouchInput::PointerPressed(int button) {
  const int count = Input::touchCount();
  if (count == 0) return Input::GetMouseButtonDown(button);
  return count == 1 && Input::GetTouch(0).phase() == TouchPhase::Began;
}

// The button matters only for the mouse. A touch in its Began phase counts as pressed and not yet
// as held.
bool TouchInput::PointerHeld(int button) {
  const int count = Input::touchCount();
  if (count == 0) return Input::GetMouseButton(button);
  if (count != 1) return false;
  const TouchPhase phase = Input::GetTouch(0).phase();
  return phase == TouchPhase::Moved || phase == TouchPhase::Stationary;
}

bool TouchInput::PointerReleased(int button) {
  const int count = Input::touchCount();
  if (count == 0) return Input::GetMouseButtonUp(button);
  if (count != 1) return false;
  const TouchPhase phase = Input::GetTouch(0).phase();
  // A canceled touch counts as released, so a caller tracking a press still sees its end.
  return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

bool TouchInput::AnyTouchInPhase(std::initializer_list<TouchPhase> phases) {
  for (const engine::Touch& touch : Input::touches()) {
    if (std::find(phases.begin(), phases.end(), touch.phase()) != phases.end()) return true;
  }
  return false;
}

}  // namespace riposte
