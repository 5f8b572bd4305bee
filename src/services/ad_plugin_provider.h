#pragma once
// The offer wall's placements over the ads plug-in (platform/native/ad_plugin.h): type 10 its
// interstitial ads, type 11 its rewarded ones. The provider hears the plug-in's five callbacks
// from its construction to its destruction and hands each to the placement it concerns.
// Main thread.
#include <memory>
#include <optional>

#include "services/offerwall_service.h"

namespace riposte {

class AdPluginProvider {
 public:
  static constexpr int kInterstitialType = 10;
  static constexpr int kRewardedType = 11;

  AdPluginProvider();
  ~AdPluginProvider();
  AdPluginProvider(const AdPluginProvider&) = delete;
  AdPluginProvider& operator=(const AdPluginProvider&) = delete;

  // The two placements, for OfferwallService::Create.
  OfferwallService::Placements Placements() const;

 private:
  class Placement;
  void OnAvailable();
  void OnNotAvailable(int format);
  void OnRequestFailed(const std::string& error);
  void OnStarted();
  void OnFinished(int result);
  Placement* ForFormat(int format) const;

  std::shared_ptr<Placement> interstitial_;
  std::shared_ptr<Placement> rewarded_;
  // The format last requested and last shown: the plug-in's answers name neither.
  std::optional<int> requested_;
  std::optional<int> shown_;
  engine::Delegate<void()> available_;
  engine::Delegate<void(int)> not_available_;
  engine::Delegate<void(const std::string&)> request_failed_;
  engine::Delegate<void()> started_;
  engine::Delegate<void(int)> finished_;
};

}  // namespace riposte
