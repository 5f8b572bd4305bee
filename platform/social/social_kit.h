#pragma once
// Our own layer for the social network's kit, which has no kit on this platform. The kit is
// initialised with the application's settings (set by the composition root; the shipped ones
// are placeholders), activates the application, logs in with read permissions, logs out,
// shares a link to the feed, reads the user's data as a raw reply text, reports purchases and
// sends app requests. Headless it is never initialised and nobody logs in: an initialisation
// ends without it, a log-in ends logged out, a share, a user-data read and a request fail, each
// answered at once (one log line for the failures); activation and purchase reports log. Each
// callback is called exactly once. A test installs a recording kit in its place. Main thread.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/event.h"

namespace social {

// The application's identity with the network; texts of a setting, never built in.
struct KitSettings {
  std::string appId;
  std::string clientToken;
};

// A link to share: the two addresses are made URIs by the kit.
struct FeedShare {
  std::string pictureUrl;
  std::string linkName;
  std::string linkCaption;
  std::string linkDescription;
  std::string linkUrl;
};

// What the network answered: an error text (empty on success) and the raw reply.
struct KitReply {
  std::string error;
  std::string raw;
};

class SocialKit {
 public:
  using Done = std::function<void()>;
  using Replied = std::function<void(const KitReply&)>;

  virtual ~SocialKit() = default;
  virtual bool IsInitialized() { return false; }
  virtual bool IsLoggedIn() { return false; }
  // `done` runs once the kit has tried; IsInitialized tells how it went. StateChanged is raised
  // when the kit's state changed.
  virtual void Initialize(const KitSettings& settings, Done done);
  virtual void Activate();
  // `done` runs once the log-in has ended; IsLoggedIn tells how it went.
  virtual void LogInWithReadPermissions(Done done);
  // The kit logs out in its own time; IsLoggedIn tells when it has.
  virtual void LogOut() {}
  virtual void Share(const FeedShare& share, Replied replied);
  virtual void RequestUserData(const std::string& query, Replied replied);
  virtual void ReportPurchase(float amount, const std::string& currency);
  // An app request with the message under the title; `done` gets the outcome.
  virtual void AppRequest(const std::string& message, const std::string& title, std::function<void(bool)> done);

  // The installed kit (the headless one until a test installs another); null puts it back.
  static SocialKit& Current();
  static void Install(std::shared_ptr<SocialKit> kit);
  // The application's settings the kit is initialised with.
  static const KitSettings& Settings();
  static void Configure(KitSettings settings);
  // Raised by a kit when its state changed, and by the game after a log-in or log-out.
  static engine::Event<>& StateChanged();
  static void ResetForTests();
};

}  // namespace social
