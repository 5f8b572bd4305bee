#include "ui/widgets/controller_slots.h"

#include "ui/ui_hosts.h"

namespace riposte {

// The current hosts must hold a slots object: the pointer is dereferenced unchecked.
const ControllerSlots& ControllerSlots::Current() { return *UiHosts::Current().controllerSlots; }

}  // namespace riposte
