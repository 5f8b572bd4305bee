#pragma once
// Stateless tests over the engine's touches and mouse: whether a touch that began this frame lies
// outside every given user-interface rectangle (a tap outside closes a popup), the inside
// question for callers that ask it, and pointer pressed, held and released that treat one touch
// and the mouse alike (two or more touches answer false). Main thread.
#include <initializer_list>
#include <vector>

#include "platform/engine/input.h"
#include "platform/engine/object.h"
#include "platform/engine/vector3.h"
#include "platform/ui/rect_transform.h"

namespace riposte {

class TouchInput {
 public:
  using Rects = std::vector<engine::Ref<engine::RectTransform>>;
  using Corners = std::vector<engine::Vector3>;

  // Some touch that began this frame lies outside every rectangle.
  static bool TouchBeganOutside(const Rects& rects, bool skip_inactive);
  // Some touch that began this frame lies inside some rectangle.
  static bool IsInsideAny(const Rects& rects, bool skip_inactive);
  // No rectangle contains the point (an empty collection: true). Inactive ones are passed over
  // when skip_inactive is set.
  static bool IsOutsideAll(const Rects& rects, Corners& corners, bool skip_inactive,
                           const engine::Vector3& point);

  static bool PointerPressed(int mouse_button);
  static bool PointerHeld(int mouse_button);
  static bool PointerReleased(int mouse_button);
  static bool AnyTouchInPhase(std::initializer_list<engine::TouchPhase> phases);
};

}  // namespace riposte
