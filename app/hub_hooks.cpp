#include "app/hub_hooks.h"

#include <memory>

#include "online/connecting_overlay.h"
#include "online/player_state.h"
#include "screens/hub/hub_navigation.h"
#include "ui/windows/scene_transition.h"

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

bool GameScreenHost::HasTransitionController() {
  return SceneTransition::Current() &&
         (SceneTransition::IsRunning() || SceneTransition::ToScene() == SceneTransition::kFightScreen);
}

bool GameScreenHost::IsTransitionLoading() { return SceneTransition::IsRunning(); }

void GameScreenHost::SetTransitionIds(int previous, int next) {
  SceneTransition::SetFromScene(previous);
  SceneTransition::SetToScene(next);
}

void GameScreenHost::StartTransition(int next) {
  SceneTransition::SetToScene(next);
  if (const engine::Ref<SceneTransition> transition = SceneTransition::Current()) transition->StartTransition();
}

void GameScreenHost::TransitionScreenShown(int screenId) {
  if (const engine::Ref<SceneTransition> transition = SceneTransition::Current()) transition->OnScreenShown(screenId);
}

void GameScreenHost::ShowConnectingOverlay(int mode) { ConnectingOverlay::Show(mode); }
bool GameScreenHost::IsTutorialDone() { return PlayerState::IsTutorialDone(); }
void GameScreenHost::HideConnectingOverlay() { ConnectingOverlay::Hide(); }

void InstallHubHooks() {
  ScreenHost::Install(std::make_shared<GameScreenHost>());
}

}  // namespace riposte::app
