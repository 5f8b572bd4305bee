// The benchmark programs of the online libraries and above own one set of online services, the
// standing five, for the whole program, as a test program does; a benchmark that needs other
// services sets their makers on it, and one that boots the runner gets the runner's own set.
#include "online/online_services.h"

namespace {

riposte::OnlineServicesOwner online;

}  // namespace
