#pragma once
// The online services of a fuzz target that makes none: the set is empty but for what the target
// hands it. One stub file of each target includes this and adds the accessors its code calls.
#include "online/online_services.h"

namespace riposte {

struct OnlineServices::Made {};
OnlineServices::OnlineServices() = default;
OnlineServices::~OnlineServices() = default;
OnlineServices& OnlineServices::Current() {
  static OnlineServices services;
  return services;
}

}  // namespace riposte
