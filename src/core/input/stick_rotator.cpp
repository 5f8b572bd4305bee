/*
 * Turns its object with the active controller's left stick, and leaves it still when no device is
 * active.
 */
#include "core/internal/input/stick_rotator.h"

#include "core/input/gamepad_input.h"
#include "platform/controllers/input_control_type.h"
#include "platform/engine/time.h"
#include "platform/engine/vector3.h"

namespace riposte {

void StickRotator::Update() {
  const GamepadDevice device = GamepadInput::ActiveDevice();
  if (!device) return;
  using Type = engine::controllers::InputControlType;
  // Scaling by frame time keeps the speed independent of frame rate; a stick value of 0.5 turns at
  // half of kDegreesPerSecond.
  const float step = engine::Time::deltaTime() * kDegreesPerSecond;
  transform()->Rotate(engine::Vector3(0.0f, -1.0f, 0.0f), step * device->GetControl(Type::LeftStickX).Value(),
                      engine::Space::World);
  transform()->Rotate(engine::Vector3(1.0f, 0.0f, 0.0f), step * device->GetControl(Type::LeftStickY).Value(),
                      engine::Space::World);
}

}  // namespace riposte
