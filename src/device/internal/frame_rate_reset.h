#pragma once
// The notice that the frame rate was set back to the game's 60: Restore sets the engine's
// target and tells every subscriber, in subscription order. Main thread.
#include <functional>
#include <vector>

#include "platform/engine/event.h"

namespace riposte {

class FrameRateReset {
 public:
  static constexpr int kFrameRate = 60;

  // Subscribers may also be added and removed one by one.
  static engine::Event<>& Notice();
  // Adds each callback of the list, in list order.
  static void Subscribe(const std::vector<std::function<void()>>& callbacks);
  static void Raise();
  static void Restore();

  static void ResetForTests();
};

}  // namespace riposte
