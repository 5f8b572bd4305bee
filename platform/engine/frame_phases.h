#pragma once
// Named points of the frame where a kit runs its own pass (input before Update, tweens after
// LateUpdate, the canvas rebuild, the screenshot at the very end).
//
// Where each point runs inside PlayerLoop::RunFrame (see player_loop.h for the whole order):
//   BeforeUpdate     after the Start phase, before Update
//   AfterLateUpdate  right after LateUpdate
//   CanvasLayout     after AfterLateUpdate, before the end-of-frame coroutines
//   CanvasGraphics   right after CanvasLayout
//   EndOfFrame       the very end of the frame, after destroys and scene loads
// At one point, lower `order` runs first; equal orders run in registration order. Each
// callback runs behind its own exception boundary (logged with Debug::LogException). A
// callback added while its point runs waits for the next frame; one removed while its
// point runs is not called any more. Main thread only.
//
// Phases are not dropped by EngineHost::ResetForTests: whoever adds one removes it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class FramePoint { BeforeUpdate, AfterLateUpdate, CanvasLayout, CanvasGraphics, EndOfFrame };

class FramePhases {
 public:
  using Id = std::uint64_t;

  // Returns the id that removes the callback; an empty function is refused (id 0).
  static Id Add(FramePoint point, int order, std::string name, std::function<void()> fn);
  // Unknown ids and 0 are ignored.
  static void Remove(Id id);

  // The names at a point in the order they run (for tests and diagnostics).
  static std::vector<std::string> Names(FramePoint point);
  // Called by the player loop.
  static void Run(FramePoint point);
};

}  // namespace engine
