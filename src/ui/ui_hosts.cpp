#include "ui/ui_hosts.h"

#include "foundation/host_registry.h"
#include "ui/widgets/controller_slots.h"
#include "ui/widgets/selectors.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

template <class T>
void Default(std::shared_ptr<T>& part) {
  if (!part) part = std::make_shared<T>();
}

template <class T>
void Default(std::shared_ptr<const T>& part) {
  if (!part) part = std::make_shared<T>();
}

UiHosts WithDefaults(UiHosts hosts) {
  Default(hosts.controllerSlots);
  Default(hosts.seenTexts);
  Default(hosts.screenMenu);
  Default(hosts.localization);
  Default(hosts.windowStack);
  Default(hosts.windowHelpers);
  Default(hosts.windows);
  return hosts;
}

// Never destroyed: windows and labels may ask while the process ends. Known to the host registry as
// soon as this file is linked in.
PartsHostSlot<UiHosts>& UiHostsSlot() {
  static auto* slot = new PartsHostSlot<UiHosts>("UiHosts", WithDefaults);
  return *slot;
}
[[maybe_unused]] const bool kUiHostsHostRegistered = (UiHostsSlot(), true);

}  // namespace

const UiHosts& UiHosts::Current() {
  return UiHostsSlot().Current();
}

void UiHosts::Install(UiHosts hosts) {
  UiHostsSlot().Install(std::move(hosts));
}

}  // namespace riposte
