/*
 * Starts vibration routines for devices that have an entry in one shared table, the device number
 * travelling to it packed with a second number.
 */
#include "core/internal/input/device_feedback.h"

namespace riposte {

std::map<int32_t, float>& DeviceFeedback::Values() {
  static std::map<int32_t, float> values;
  return values;
}

// The unsigned casts keep a negative first from filling the device half with ones; Pack(0, 2)
// gives 8589934592.
int64_t DeviceFeedback::Pack(int32_t first, int32_t device) {
  return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(device)) << 32) |
                              static_cast<uint32_t>(first));
}

bool DeviceFeedback::Start(engine::MonoBehaviour* runner, int64_t packed, const Play& play) {
  const auto bits = static_cast<uint64_t>(packed);
  const auto first = static_cast<int32_t>(static_cast<uint32_t>(bits));
  const auto device = static_cast<int32_t>(static_cast<uint32_t>(bits >> 32));
  const auto it = Values().find(device);
  if (it == Values().end() || !runner || !play) return false;
  runner->StartCoroutine(play(first, device, it->second));
  return true;
}

}  // namespace riposte
