#pragma once
// The offer wall's placements over the ads plug-in (platform/native/ad_plugin.h): type 10 its
// interstitial ads, types 11 and the rewarded videos 7, 8 and 9 its rewarded ones. The provider
// hears the plug-in's five callbacks from its construction to its destruction and hands each to
// the placement it concerns. A rewarded video that finishes, watched or skipped, earns its
// placement's reward: the plug-in is not asked whether the player watched it to the end.
// Main thread.
#include <map>
#include <memory>
#include <optional>

#include "services/offerwall_service.h"

namespace riposte {

class AdPluginProvider {
 public:
  static constexpr int kInterstitialType = 10;
  static constexpr int kRewardedType = 11;
  static constexpr int kVideoTypes[3] = {OfferwallService::kLimitedVideo, OfferwallService::kGemVideo,
                                         OfferwallService::kTicketVideo};

  AdPluginProvider();
  ~AdPluginProvider();
  AdPluginProvider(const AdPluginProvider&) = delete;
  AdPluginProvider& operator=(const AdPluginProvider&) = delete;

  // The placements by type, for OfferwallService::Create.
  OfferwallService::Placements Placements() const;

 private:
  class Placement;
  void OnAvailable();
  void OnNotAvailable(int format);
  void OnRequestFailed(const std::string& error);
  void OnStarted();
  void OnFinished(int result);
  // The plug-in's answers name a format at most: the placement last requested or shown of it.
  Placement* Requested(std::optional<int> format = std::nullopt) const;

  std::map<int, std::shared_ptr<Placement>> placements_;
  // The placement last requested and last shown.
  Placement* requested_ = nullptr;
  Placement* shown_ = nullptr;
  engine::Delegate<void()> available_;
  engine::Delegate<void(int)> not_available_;
  engine::Delegate<void(const std::string&)> request_failed_;
  engine::Delegate<void()> started_;
  engine::Delegate<void(int)> finished_;
};

}  // namespace riposte
