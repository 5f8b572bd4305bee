#include "ui/widgets/controller_slots.h"

namespace riposte {
namespace {

std::shared_ptr<const ControllerSlots>& Installed() {
  static auto* source = new std::shared_ptr<const ControllerSlots>(std::make_shared<ControllerSlots>());
  return *source;
}

}  // namespace

const ControllerSlots& ControllerSlots::Current() { return *Installed(); }

void ControllerSlots::Install(std::shared_ptr<const ControllerSlots> source) {
  Installed() = source ? std::move(source) : std::make_shared<ControllerSlots>();
}

}  // namespace riposte
