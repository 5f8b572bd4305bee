/*
 * Holds one process-wide hook pointer that each scoped installer saves and restores, so nested
 * installers must end in reverse order.
 */
#include "fight/fighter/control_hook.h"

namespace riposte {
namespace {
ControlHook* current_hook = nullptr;
}  // namespace

ControlHook* ControlHook::Current() {
  return current_hook;
}

ScopedControlHook::ScopedControlHook(ControlHook* hook) : previous_(current_hook) {
  current_hook = hook;
}

ScopedControlHook::~ScopedControlHook() {
  current_hook = previous_;
}

}  // namespace riposte
