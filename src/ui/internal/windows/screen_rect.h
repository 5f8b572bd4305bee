#pragma once
// The screen's usable rectangle (the safe area), cached: read at start and again a moment
// after the layout may have changed (the platform reports the new safe area a little late).
#include "platform/engine/rect.h"
#include "platform/engine/routine.h"

namespace riposte {

class ScreenRect {
 public:
  static constexpr float kRefreshDelaySeconds = 0.1f;

  static const engine::Rect& Get();
  static void Refresh();
  // Waits the delay, then refreshes the cache and ends. Disposed before the wait ends, it
  // refreshes nothing; a routine runs once.
  static engine::Routine RefreshLater();
  static void ResetForTests();
};

}  // namespace riposte
