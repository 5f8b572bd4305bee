#pragma once
// The fight's controller slots as the interface reads them: a slot's binding id and the index
// of the input device that drives it. The fight installs the source at start-up; without one
// no slot is found (widgets keep their prefab looks).
#include <cstdint>
#include <memory>
#include <optional>

namespace riposte {

struct ControllerSlot {
  int32_t id = -1;
  int32_t kind = 0;
  int32_t deviceIndex = -1;
};

class ControllerSlots {
 public:
  virtual ~ControllerSlots() = default;
  virtual std::optional<ControllerSlot> Find(int32_t id) const {
    (void)id;
    return std::nullopt;
  }

  // The installed one (`UiHosts::controllerSlots`).
  static const ControllerSlots& Current();
};

// The name other callers use.
using SlotRegistry = ControllerSlots;

}  // namespace riposte
