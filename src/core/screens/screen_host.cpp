#include "core/screens/screen_host.h"

#include "foundation/host_registry.h"

namespace riposte {
namespace {

// Known to the host registry as soon as this file is linked in.
RegisteredHost& ScreenHostHostRegistration() {
  static RegisteredHost host("ScreenHost", [] { ScreenHost::Install(nullptr); });
  return host;
}
[[maybe_unused]] const bool kScreenHostHostRegistered = (ScreenHostHostRegistration(), true);

std::shared_ptr<ScreenHost>& ScreenHostInstalled() {
  static std::shared_ptr<ScreenHost> host;
  return host;
}

}  // namespace

std::shared_ptr<ScreenHost> ScreenHost::Current() {
  auto& host = ScreenHostInstalled();
  if (!host) host = std::make_shared<ScreenHost>();
  return host;
}

void ScreenHost::Install(std::shared_ptr<ScreenHost> host) {
  ScreenHostHostRegistration().MarkInstalled(host != nullptr);
  ScreenHostInstalled() = std::move(host);
}

}  // namespace riposte
