#pragma once
// What the screen manager and the scene loader use of the folders above core: the UI manager's
// scene name, the script context and triggers, the hub, the windows, the scene transition
// controller, the offer wall, the raid lobby, the fight, the player's tutorial state, the
// inventory screen's state, the blocker overlay and the profile. The owners install their
// implementation at start-up; the defaults stand for a game without them (no script takes a
// change over, nothing exists, no profile is loaded).
#include <any>
#include <memory>
#include <optional>
#include <string>

#include "generic/screen_services.h"
#include "platform/engine/game_object.h"

namespace riposte {

class ScreenHost {
 public:
  virtual ~ScreenHost() = default;

  // The user-interface manager's target scene name.
  virtual void SetUiSceneName(const std::string& name) { (void)name; }
  // The script context: copies its current scene name into the previous one and stores the next.
  virtual void SetNextSceneName(const std::string& name) { (void)name; }
  virtual void SetCurrentSceneName(const std::string& name) { (void)name; }
  // The code of the script context's name in the game rules' name table (0 without one).
  virtual int TransitionFromCode() { return 0; }
  virtual void SetTransitionCodes(int from, int to) {
    (void)from;
    (void)to;
  }
  // True when the trigger started a stage.
  virtual bool FireTrigger(int kind) {
    (void)kind;
    return false;
  }
  virtual void RunPendingScripts() {}

  // The hub screen.
  virtual bool HubExists() { return false; }
  virtual void NotifyHubLeftList() {}
  virtual void NotifyHubChange() {}
  virtual void DestroyHub() {}
  virtual void RefreshHubState() {}

  // The window stack.
  virtual void CloseWindowsUntilPinned() {}
  virtual void WindowsScreenClosed() {}

  // The scene transition controller.
  virtual bool HasTransitionController() { return false; }
  virtual bool IsTransitionLoading() { return false; }
  virtual void SetTransitionIds(int previous, int next) {
    (void)previous;
    (void)next;
  }
  virtual void StartTransition(int next) { (void)next; }
  // The screen of the transition has shown itself.
  virtual void TransitionScreenShown(int screenId) { (void)screenId; }
  // Root objects that carry one of the two marker components survive a scene switch.
  virtual bool IsKeptOnSwitch(const engine::GameObject& root) {
    (void)root;
    return false;
  }

  // The offer wall's placement request and display.
  virtual void RequestOfferPlacement(int kind) { (void)kind; }
  virtual void ShowOfferPlacement(int kind, bool blocking) {
    (void)kind;
    (void)blocking;
  }

  // The raid lobby.
  virtual bool HasRaidLobby() { return false; }
  virtual bool RaidLobbyFlag() { return false; }
  virtual bool LobbyModeAllowsList() { return false; }
  virtual void EnsureLobbySections() {}
  virtual void SetLobbyVisible(bool visible) { (void)visible; }
  // The screen manager's notice to the raid lobby, and the lobby's own refresh (asked only while
  // HasRaidLobby).
  virtual void NotifyRaidLobby() {}
  virtual void RefreshRaidLobby() {}
  // The lobby brought up on the page (its drawer opened when closed or moving); nothing without one.
  virtual void ShowRaidLobbyPage(int page) { (void)page; }

  // The fight scene; the fight kind of an argument (nothing when it is no fight set-up).
  virtual bool FightStarted() { return false; }
  virtual std::optional<int> FightKind(const std::any& args) {
    (void)args;
    return std::nullopt;
  }
  // PlayerState.IsTutorialDone.
  virtual bool IsTutorialDone() { return false; }

  // The inventory screen's list kind and item, for reopening screen 3.
  virtual int InventoryListKind() { return 0; }
  virtual int InventoryItem() { return 0; }

  // The online client's connecting overlay (the screen manager has set the input blocker
  // already): its cancel button shown when the mode is not 0.
  virtual void ShowConnectingOverlay(int mode) { (void)mode; }
  virtual void HideConnectingOverlay() {}

  // The persistent blocker overlay.
  virtual void SetOverlay(bool shown, bool variant) {
    (void)shown;
    (void)variant;
  }

  // The text of the profile's named record; nothing while no profile is loaded.
  virtual std::optional<std::string> ProfileRecordText() { return std::nullopt; }

  // KeyInput's key-down event.
  virtual void AddKeyDown(const ScreenServices::KeyHandler& handler) { (void)handler; }
  virtual void RemoveKeyDown(const ScreenServices::KeyHandler& handler) { (void)handler; }

  static std::shared_ptr<ScreenHost> Current();
  // Null restores the defaults.
  static void Install(std::shared_ptr<ScreenHost> host);
};

}  // namespace riposte
