#include "core/screens/screen_host.h"

namespace riposte {
namespace {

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

void ScreenHost::Install(std::shared_ptr<ScreenHost> host) { Installed() = std::move(host); }

}  // namespace riposte
