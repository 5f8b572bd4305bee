#pragma once
// The mediation plug-in's side of the offer-wall service: starts the plug-in with the ad
// settings' application id and security token and the player's user id, then registers its two
// placements (services/mediation_placements.h): the rewarded video under keys 7, 8 and 9, one
// object whose close gives that key's reward, and the interstitial under 10 and 11. A video
// that closes, watched or skipped, gives its reward: the plug-in is not asked whether it was
// watched to the end. Main thread.
#include <string>

namespace riposte {

class OfferwallService;
struct AdSettings;

class AdPluginProvider {
 public:
  static constexpr int kVideoKeys[3] = {7, 8, 9};
  static constexpr int kInterstitialKeys[2] = {10, 11};
  static constexpr int kInterstitialType = kInterstitialKeys[0];

  static void Register(OfferwallService& service, const AdSettings& settings, const std::string& userId);
};

}  // namespace riposte
