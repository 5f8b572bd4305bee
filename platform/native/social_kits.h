#pragma once
// Our own layers for the two platform kits the settings window reaches that have no kit on this
// platform: the social network (initialised or not, and an event when that changes) and the
// customer-support help pages. Headless, the social network is never initialised and the help
// pages open nothing (one log line each). A test installs a recording kit in their place.
// Main thread.
#include <memory>
#include <string>

#include "platform/engine/event.h"

namespace native {

class SocialKit {
 public:
  virtual ~SocialKit() = default;
  virtual bool IsInitialized() { return false; }

  // The installed kit (the headless one until a test installs another); null puts it back.
  static SocialKit& Current();
  static void Install(std::shared_ptr<SocialKit> kit);
  // Raised by a kit when its state changed.
  static engine::Event<>& StateChanged();
  static void ResetForTests();
};

class SupportKit {
 public:
  virtual ~SupportKit() = default;
  // The help pages, with the caller's metadata (may be empty).
  virtual void ShowFaqs(const std::string& metadata);

  static SupportKit& Current();
  static void Install(std::shared_ptr<SupportKit> kit);
  static void ResetForTests();
};

}  // namespace native
