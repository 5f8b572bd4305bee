/*
 * Fetches the screen services from the current hosts on each call, caching nothing.
 */
#include "generic/screen_services.h"

#include "generic/generic_hosts.h"

namespace riposte {

std::shared_ptr<ScreenServices> ScreenServices::Current() {
  return GenericHosts::Current().screen;
}

}  // namespace riposte
