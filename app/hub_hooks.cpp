#include "app/hub_hooks.h"

#include <memory>

#include "profile/reward_grant.h"
#include "screens/hub/hub_navigation.h"

namespace riposte::app {

bool GameScreenHost::HubExists() { return HubNavigation::HubExists(); }
void GameScreenHost::NotifyHubLeftList() { HubNavigation::HideItemCountersIfPresent(false); }
void GameScreenHost::NotifyHubChange() { HubNavigation::RefreshOfferIfPresent(); }
void GameScreenHost::DestroyHub() { HubNavigation::DestroyIfPresent(); }
void GameScreenHost::RefreshHubState() {
  HubNavigation::RefreshToggleButtonIfPresent();
  HubNavigation::RefreshIfPresent();
  HubNavigation::UpdateIfPresent();
}

void InstallHubHooks() {
  ScreenHost::Install(std::make_shared<GameScreenHost>());
  RewardGrant::SetHubRefresh(&HubNavigation::RefreshIfPresent);
}

}  // namespace riposte::app
