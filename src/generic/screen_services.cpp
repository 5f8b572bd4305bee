#include "generic/screen_services.h"

#include <utility>

namespace riposte {
namespace {

std::shared_ptr<ScreenServices>& Installed() {
  static std::shared_ptr<ScreenServices> services = std::make_shared<ScreenServices>();
  return services;
}

}  // namespace

std::shared_ptr<ScreenServices> ScreenServices::Current() {
  return Installed();
}

void ScreenServices::Install(std::shared_ptr<ScreenServices> services) {
  Installed() = services ? std::move(services) : std::make_shared<ScreenServices>();
}

}  // namespace riposte
