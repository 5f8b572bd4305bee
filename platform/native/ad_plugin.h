#pragma once
// The ads mediation plug-in: the game's calls go to its native side as JSON messages
// (platform/native/mediation_message.h) and the native side's answers come back through Deliver
// as the plug-in's six static callbacks. The headless native side has no ads: it answers every
// request with "ad not available" for the requested format, before the request returns. A test
// installs a recording side (tests/support/ad_kits_fake.h). Main thread.
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/event.h"
#include "platform/native/mediation_message.h"

namespace native {

class AdPlugin {
 public:
  static constexpr int kRewardedVideo = kRewardedVideoFormat;
  static constexpr int kInterstitial = kInterstitialFormat;

  class NativeSide {
   public:
    virtual ~NativeSide() = default;
    // One message of the game side.
    virtual void Receive(const std::string& message);
  };
  // Null puts the headless side back.
  static void Install(std::shared_ptr<NativeSide> side);

  static engine::Event<const MediationAd&>& AdAvailable();
  static engine::Event<int>& AdNotAvailable();
  static engine::Event<const std::string&>& RequestFailed();
  static engine::Event<const MediationAd&>& AdStarted();
  static engine::Event<const MediationResult&>& AdFinished();
  static engine::Event<const std::string&>& ErrorText();

  static void SetSetting(std::string_view name, bool on);
  // The builder's order: application id, user id, security token, then start.
  static void Start(std::string_view appId, std::string_view userId, std::string_view token);
  static bool IsStarted();
  static void RequestRewardedVideo() { RequestAd(kRewardedVideo); }
  static void RequestInterstitial() { RequestAd(kInterstitial); }
  static void RequestAd(int format);
  // Starts a held ad.
  static void ShowAd(const MediationAd& ad);
  static void SendUserData(std::string_view key, bool value);

  // A message of the native side, raised as its callback; false (logged) when it is not one.
  static bool Deliver(std::string_view message);

  static void ResetForTests();
};

}  // namespace native
