#pragma once
// The game's social network service over the platform's social kit: whether it is initialised,
// and the kit's state event. Main thread.
#include "platform/engine/event.h"

namespace riposte {

class FacebookService {
 public:
  static FacebookService& get_Instance();
  bool get_IsInitialized() const;
  // Raised when the kit's state changed.
  engine::Event<>& StateChanged() const;
};

}  // namespace riposte
