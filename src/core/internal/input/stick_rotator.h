#pragma once
// Turns its object with the active controller's left stick: the stick's x turns it about the
// world's downward axis, its y about the world's right axis, 500 degrees a second at full tilt.
#include "platform/engine/behaviour.h"

namespace riposte {

class StickRotator : public engine::MonoBehaviour {
 public:
  static constexpr float kDegreesPerSecond = 500.0f;
  void Update() override;
};

}  // namespace riposte
