#pragma once
// The one place where a screen change is asked for, and the input blocker. One instance at a
// time, created on first access and dropped by ResetInstance. Main thread.
#include <any>
#include <functional>
#include <memory>

#include "core/screens/screen_ids.h"
#include "generic/game_screen.h"
#include "platform/engine/event.h"
#include "platform/engine/routine.h"

namespace riposte {

class GameScreenBase;

struct ScreenState {
  int previous = ScreenIds::kNone;
  int current = ScreenIds::kNone;
  std::any args;
  std::function<void(const std::any&)> onOpened;
};

class ScreenManager {
 public:
  using OpenedCallback = std::function<void(const std::any&)>;

  static ScreenManager& Instance();
  static void ResetInstance();
  // The live instance, or null; never creates one.
  static ScreenManager* Existing();

  int GetCurrentScreen() const { return state_.current; }
  bool IsHubOrFight() const { return state_.current == 2 || state_.current == 5; }
  bool IsOnScreen2or5() const { return IsHubOrFight(); }
  GameScreenBase* CurrentScreen() const { return currentScreen_.get(); }
  const ScreenState& State() const { return state_; }
  const ScreenState& CurrentRequest() const { return state_; }

  // False when the loader cannot load now or a script took the change over.
  bool Show(int id, std::any args = {}, OpenedCallback onOpened = nullptr, bool checkScripts = true);
  bool Reopen();
  void OnScreenOpened(GameScreenBase& screen);
  void OnScreenClosed(GameScreenBase& screen);
  // The tutorial has just been done: the raid lobby is shown where it belongs and refreshed.
  void OnTutorialDone();
  // The raid lobby's steps for the raid screens: each puts the lobby where the current screen
  // wants it (shown, hidden, its sections made sure of).
  void ShowRaidLobby() { UpdateLobby(); }
  void UpdateRaidLobby() { UpdateLobby(); }
  void ResetRaidLobby() { UpdateLobby(); }

  void SetOnlineLock(bool locked, bool variant);
  // The connecting overlay over the online lock; also known as SetOnlineBlocker.
  void SetOnlineBlocker(bool locked) { SetOnlineLock(locked, false); }
  void SetBlocking(bool on, bool animated) { SetOnlineLock(on, animated); }
  void ShowConnectingOverlay(int mode);
  void HideConnectingOverlay();
  void SetRulesLock(bool locked, bool variant);
  // A lock with a delay takes effect only when nothing changes the delayed lock before it ends;
  // an unlock acts at once and cancels a waiting lock.
  void SetDelayedLock(bool locked, bool variant, int delayMs);
  void RefreshBlocker(bool variant);
  bool BlockerShown() const { return blockerShown_; }

  // True without a profile; otherwise true when the named record's text differs from kRecordText.
  static bool CheckProfileRecord();
  static constexpr const char* kRecordText = "off";

  engine::Event<const ScreenState&> ShowRequested;
  engine::Event<int> ScreenLoading;
  engine::Event<int> ScreenChanged;
  engine::Event<int> ScreenClosing;
  engine::Event<> ScreenReady;

  ~ScreenManager();

 private:
  void BeginSwitch();
  void UpdateLobby();
  void ApplyBlocker(bool variant);

  ScreenState state_;
  engine::Ref<GameScreenBase> currentScreen_;
  bool blockerShown_ = false;
  bool blockerVariant_ = false;
  bool rulesLock_ = false;
  bool delayedLock_ = false;
  bool onlineLock_ = false;
  engine::Routine pendingDelayed_;
  // Guards the pending change's callback against a dropped manager.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Scene loading by screen id.
class SceneLoader {
 public:
  static int CurrentScreenId();
  static void SetCurrentScreenId(int id);
  static int LastScreenId() { return CurrentScreenId(); }
  static bool CanLoad();
  static void Load(int id);
  // The first screen of a process must be the loader's; any other restarts through it.
  static bool CheckFirstScreen(int id);
  static bool CheckStartScreen(int id) { return CheckFirstScreen(id); }
  static void Restart();
  static void ResetForTests();
};

}  // namespace riposte
