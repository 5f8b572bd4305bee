#pragma once
// The game's social network service over the platform's social kit: whether it is initialised
// and the kit's state event; logging in and out and app requests, each reported once through
// Completed with its outcome (the kit's result). Main thread.
#include <string>

#include "platform/engine/event.h"

namespace riposte {

class FacebookService {
 public:
  static FacebookService& get_Instance();
  bool get_IsInitialized() const;
  // Raised when the kit's state changed.
  engine::Event<>& StateChanged() const;
  // Log-in, log-out and an app request (message under the title); each ends in one Completed.
  void Init();
  void LogOut();
  void AppRequest(const std::string& message, const std::string& title);
  engine::Event<bool>& Completed() const;
};

}  // namespace riposte
