#pragma once
// Our own layer for the social network's sign-in kit, which has no kit on this platform: it is
// initialised or not (with an event when that changes), and it logs in, logs out and sends app
// requests, each reported once through one result event with a success flag. Headless it is
// never initialised: a log-in or a request fails and a log-out is done, each reported at once
// (one log line for the failures). A test installs a recording kit in its place. Main thread.
#include <memory>
#include <string>

#include "platform/engine/event.h"

namespace social {

class SocialKit {
 public:
  virtual ~SocialKit() = default;
  virtual bool IsInitialized() { return false; }
  // Asks the kit to initialise; StateChanged is raised when it is. Headless nothing happens.
  virtual void Initialize() {}
  virtual void LogIn();
  virtual void LogOut();
  // An app request with the message under the title.
  virtual void AppRequest(const std::string& message, const std::string& title);

  // The installed kit (the headless one until a test installs another); null puts it back.
  static SocialKit& Current();
  static void Install(std::shared_ptr<SocialKit> kit);
  // Raised by a kit when its state changed, and with the outcome of each action.
  static engine::Event<>& StateChanged();
  static engine::Event<bool>& Result();
  static void ResetForTests();
};

}  // namespace social
