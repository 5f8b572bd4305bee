/*
 * Answers the lower folders' calls about the hub, the fight's scene transition, the connecting
 * overlay and the raid lobby by passing them on to the objects that own those things. The host has
 * no fields here: it looks its targets up afresh on each call, so it can be installed before they
 * exist. InstallHubHooks registers the host and asks for a lobby update when the online client
 * reports ready.
 */
#include "app/hub_hooks.h"

#include <memory>

#include "core/screens/screen_manager.h"
#include "online/connecting_overlay.h"
#include "online/lobby/raid_lobby.h"
#include "online/online_session.h"
#include "online/raids/raid_client.h"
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
  // A transition aimed at the fight screen counts before it runs, so setting the ids first is
  // enough to turn this true. An idle transition aimed elsewhere does not count.
  return SceneTransition::Current() &&
         (SceneTransition::IsRunning() || SceneTransition::ToScene() == SceneTransition::kFightScreen);
}

bool GameScreenHost::IsTransitionLoading() { return SceneTransition::IsRunning(); }

void GameScreenHost::SetTransitionIds(int previous, int next) {
  SceneTransition::SetFromScene(previous);
  SceneTransition::SetToScene(next);
}

void GameScreenHost::StartTransition(int next) {
  // The target is set even when there is no current transition; only the start is skipped then.
  SceneTransition::SetToScene(next);
  if (const engine::Ref<SceneTransition> transition = SceneTransition::Current()) transition->StartTransition();
}

void GameScreenHost::TransitionScreenShown(int screenId) {
  if (const engine::Ref<SceneTransition> transition = SceneTransition::Current()) transition->OnScreenShown(screenId);
}

void GameScreenHost::ShowConnectingOverlay(int mode) { ConnectingOverlay::Show(mode); }
bool GameScreenHost::IsTutorialDone() { return PlayerState::IsTutorialDone(); }
void GameScreenHost::HideConnectingOverlay() { ConnectingOverlay::Hide(); }

// An existing online client is enough, so this can be true before there is a lobby instance.
bool GameScreenHost::HasRaidLobby() { return RaidLobby::HasInstance() || OnlineClient::Existing() != nullptr; }

bool GameScreenHost::RaidLobbyFlag() { return RaidLobby::ShownOnce(); }

bool GameScreenHost::LobbyModeAllowsList() {
  const RaidClient* raids = RaidClient::Existing();
  // With no raid client the lobby is asked as if raids were offline.
  return RaidLobby::IsAvailable(RaidLobby::kListScreen, raids && raids->IsOnline());
}

void GameScreenHost::EnsureLobbySections() {
  if (RaidLobby* lobby = RaidLobby::Instance()) {
    lobby->AddPage(RaidLobby::kClanPage, true);
    lobby->AddPage(RaidLobby::kRaidPage, false);
  }
}

void GameScreenHost::SetLobbyVisible(bool visible) {
  // Hiding looks only for a lobby that already exists, so a hide without one does nothing.
  RaidLobby* lobby = visible ? RaidLobby::Instance() : RaidLobby::Existing();
  if (!lobby) return;
  if (visible) {
    lobby->Show();
  } else {
    lobby->Hide();
  }
}

void GameScreenHost::NotifyRaidLobby() {
  if (RaidLobby* lobby = RaidLobby::Existing()) lobby->Refresh();
}

void GameScreenHost::RefreshRaidLobby() {
  if (RaidLobby* lobby = RaidLobby::Existing()) lobby->Refresh();
}

void GameScreenHost::ShowRaidLobbyPage(int page) {
  RaidLobby* lobby = RaidLobby::Existing();
  if (!lobby) return;
  lobby->StopCloseCheck();
  lobby->Show();
  // A drawer that is still moving is told to open as well, since it may be on its way shut. The
  // page is selected after that.
  if (!lobby->IsOpen() || lobby->IsDrawerMoving()) lobby->Open();
  lobby->SelectPage(page);
}

void InstallHubHooks() {
  ScreenHost::Install(std::make_shared<GameScreenHost>());
  // The lobby comes with the first time the game is online, on the screen that is shown then.
  static bool lobbyHooked = false;
  // A repeated call installs a fresh host but must not add the ready handler twice. The handler
  // captures nothing and finds the screen manager when it fires.
  if (!lobbyHooked) {
    lobbyHooked = true;
    OnlineClient::Ready().Add(static_cast<const void*>(nullptr), [] {
      if (ScreenManager* screens = ScreenManager::Existing()) screens->UpdateRaidLobby();
    });
  }
}

}  // namespace riposte::app
