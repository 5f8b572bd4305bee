/*
 * Starts the mediation plug-in, then hands its video and interstitial placements to the service.
 */
#include "services/ad_plugin_provider.h"

#include <memory>

#include "services/ad_settings.h"
#include "services/mediation_placements.h"
#include "services/offerwall_service.h"

namespace riposte {

void AdPluginProvider::Register(OfferwallService& service, const AdSettings& settings, const std::string& userId) {
  MediationVideoPlacement::StartSdk(settings.mediationAppId, settings.mediationToken, userId);
  auto video = std::make_shared<MediationVideoPlacement>();
  // The listener holds the service by reference, so the service must outlive the placement; the
  // key passed on selects the reward.
  service.Register({kVideoKeys[0], kVideoKeys[1], kVideoKeys[2]}, video,
                   [&service](int key) { service.OnRewardedClosed(key); });
  service.Register({kInterstitialKeys[0], kInterstitialKeys[1]}, std::make_shared<MediationInterstitialPlacement>());
}

}  // namespace riposte
