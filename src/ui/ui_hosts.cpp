#include "ui/ui_hosts.h"

#include "foundation/host_registry.h"
#include "ui/widgets/controller_slots.h"
#include "ui/widgets/selectors.h"
#include "ui/windows/fight_screen.h"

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
  Default(hosts.fightScreen);
  Default(hosts.localization);
  Default(hosts.windowStack);
  Default(hosts.windowHelpers);
  return hosts;
}

// Kept past the statics' destruction: windows and labels may ask while the process ends.
UiHosts& Installed() {
  static auto* hosts = new UiHosts(WithDefaults({}));
  return *hosts;
}

// Known to the host registry as soon as this file is linked in.
RegisteredHost& HostRegistration() {
  static RegisteredHost host("UiHosts", [] {
    UiHosts::Install({});
    HostRegistration().MarkInstalled(false);
  });
  return host;
}
[[maybe_unused]] const bool kHostRegistered = (HostRegistration(), true);

}  // namespace

const UiHosts& UiHosts::Current() {
  return Installed();
}

void UiHosts::Install(UiHosts hosts) {
  Installed() = WithDefaults(std::move(hosts));
  HostRegistration().MarkInstalled(true);
}

}  // namespace riposte
