#include "core/screens/screen_host.h"

#include "foundation/host_registry.h"

namespace riposte {
namespace {

// Known to the host registry as soon as this file is linked in.
RegisteredHost& HostRegistration() {
  static RegisteredHost host("ScreenHost", [] { ScreenHost::Install(nullptr); });
  return host;
}
[[maybe_unused]] const bool kHostRegistered = (HostRegistration(), true);

std::shared_ptr<ScreenHost>& Installed() {
  static std::shared_ptr<ScreenHost> host;
  return host;
}

}  // namespace

std::shared_ptr<ScreenHost> ScreenHost::Current() {
  auto& host = Installed();
  if (!host) host = std::make_shared<ScreenHost>();
  return host;
}

void ScreenHost::Install(std::shared_ptr<ScreenHost> host) {
  HostRegistration().MarkInstalled(host != nullptr);
  Installed() = std::move(host);
}

}  // namespace riposte
