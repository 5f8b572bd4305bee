#pragma once
// The game input's feedback to one device: two values packed for the device (the first in the
// low 32 bits, the device key in the high 32 bits), played by a routine on the component that
// runs it with the value the game input holds for that device. A device without a held value
// gets nothing. Main thread.
#include <cstdint>
#include <functional>
#include <map>

#include "platform/engine/behaviour.h"
#include "platform/engine/routine.h"

namespace riposte {

class DeviceFeedback {
 public:
  using Play = std::function<engine::Routine(int32_t first, int32_t device, float value)>;

  // The value held per device key.
  static std::map<int32_t, float>& Values();
  static int64_t Pack(int32_t first, int32_t device);
  // Starts the routine on the runner when the packed device key has a value; false otherwise,
  // and without a runner or a routine.
  static bool Start(engine::MonoBehaviour* runner, int64_t packed, const Play& play);
  static void ResetForTests() { Values().clear(); }
};

}  // namespace riposte
