#pragma once
// Our own layer for the customer-support help pages, which have no kit on this platform: headless
// they open nothing (one log line). A test installs a recording kit in its place. The social
// network's kit lives in platform/social/. Main thread.
#include <memory>
#include <string>

#include "platform/engine/event.h"
#include "platform/social/social_kit.h"

namespace native {

// The social network's kit is platform/social's; the name stays here for its callers.
using SocialKit = social::SocialKit;

class SupportKit {
 public:
  virtual ~SupportKit() = default;
  // The help pages, with the caller's metadata (may be empty).
  virtual void ShowFaqs(const std::string& metadata);
  // Whether there are help pages to show; the stand-in has none.
  virtual bool HasPages() const { return false; }
  // The player's metadata as a JSON object, registered with the service (the game does it
  // once a process).
  virtual void RegisterMetadata(const std::string& json);
  // The conversation screen, configured by a JSON object of metadata.
  virtual void ShowConversation(const std::string& config);
  // The service's rate-the-app alert for the store page's address.
  virtual void ShowRateAlert(const std::string& address);

  static SupportKit& Current();
  static void Install(std::shared_ptr<SupportKit> kit);
  static void ResetForTests();
};

}  // namespace native
