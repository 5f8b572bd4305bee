#pragma once
// The lower folders reach the hub through their hooks: the screen manager's and scene
// loader's (GameScreenHost answers the hub's members, the fight's scene transition and the online
// client's connecting overlay), the reward grant's refresh. The
// start-up host shows screen 2 once after the start-up unless a screen was asked for first.
#include "core/screens/screen_host.h"

namespace riposte::app {

class GameScreenHost : public ScreenHost {
 public:
  bool HubExists() override;
  // Leaving screen 3 hides the item counters at once.
  void NotifyHubLeftList() override;
  void NotifyHubChange() override;
  void DestroyHub() override;
  // The rules' three hub refreshes: toggle button, currencies and the full refresh.
  void RefreshHubState() override;

  // The scene transition runs the way into the fight screen (its fight sequence); the other
  // screens load their scene directly.
  bool HasTransitionController() override;
  bool IsTransitionLoading() override;
  void SetTransitionIds(int previous, int next) override;
  void StartTransition(int next) override;
  void TransitionScreenShown(int screenId) override;

  // The online client's connecting overlay.
  void ShowConnectingOverlay(int mode) override;
  void HideConnectingOverlay() override;

  // The online player state's tutorial (the lobby waits for it).
  bool IsTutorialDone() override;

  // The raid lobby: there is one once the game goes online (offline runs keep the hub as it is).
  bool HasRaidLobby() override;
  bool RaidLobbyFlag() override;
  bool LobbyModeAllowsList() override;
  // The clan page first and selected, then the raid page.
  void EnsureLobbySections() override;
  void SetLobbyVisible(bool visible) override;
  void NotifyRaidLobby() override;
  void RefreshRaidLobby() override;
  void ShowRaidLobbyPage(int page) override;
};

void InstallHubHooks();

}  // namespace riposte::app
