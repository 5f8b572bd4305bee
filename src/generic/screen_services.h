#pragma once
// What the screen base uses of the layers above it: the scene loader, screen manager, key input
// and scene transition of the game core, the screen fitting of the UI framework, the navigation
// view of the hub screens, and the problem-report service. Those layers sit above this folder, so
// the runner installs their implementation at start-up (`GenericHosts::screen`). Until then the
// defaults stand for a game
// without them: every screen passes the start check, there is no scene transition, nothing is
// recorded, and the developer switches are the build's (both off in the shipped build).
#include <any>
#include <memory>
#include <string>

#include "device/build_config.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/input.h"

namespace riposte {

class GameScreenBase;

// The problem-report service (SupportManager) as the developer report check sees it.
class ScreenReportService {
 public:
  virtual ~ScreenReportService() = default;
  virtual bool SkipScreenReport() const = 0;
  virtual bool IsPanelVisible() const = 0;
  virtual void TrySend(const std::string& report) = 0;
  virtual void SetStatus(bool shown, bool interactive) = 0;
  virtual void RestartStatusJob() = 0;
};

class ScreenServices {
 public:
  using KeyHandler = engine::Delegate<void(engine::KeyCode)>;

  virtual ~ScreenServices() = default;

  // SceneLoader: false when the game was started in another scene than the loader's (the loader
  // then loads the first screen instead).
  virtual bool CheckFirstScreen(int screenId) {
    (void)screenId;
    return true;
  }
  // SceneLoader.CurrentScreenId.
  virtual void SetCurrentScreenId(int screenId) { (void)screenId; }

  // ActiveView: the current navigation view.
  virtual void ActivateView(GameScreenBase& screen) { (void)screen; }
  virtual void ClearView() {}

  // ScreenManager: the argument object of the current screen change (possibly empty).
  virtual std::any CurrentRequestArgs() { return {}; }
  virtual void OnScreenOpened(GameScreenBase& screen) { (void)screen; }
  virtual void OnScreenClosed(GameScreenBase& screen) { (void)screen; }

  // ScreenFit.SetupCamera on the screen's screen-fitting component.
  virtual void SetupCamera(engine::Component& screenFit) { (void)screenFit; }

  // SceneTransition: whether the controller exists, and its two steps.
  virtual bool HasSceneTransition() { return false; }
  virtual void PrepareScreen(int screenId) { (void)screenId; }
  virtual void ScreenShown(int screenId) { (void)screenId; }

  // KeyInput's key-down event.
  virtual void AddKeyDown(const KeyHandler& handler) { (void)handler; }
  virtual void RemoveKeyDown(const KeyHandler& handler) { (void)handler; }

  // The developer build switches (BuildConfig), both off in the shipped build.
  virtual bool IsDebugMode() { return BuildConfig::IsDebugMode(); }
  virtual bool IsSecondSwitch() { return false; }
  // SupportManager (null when it could not be created) and UiManager's report flag.
  virtual ScreenReportService* SupportManager() { return nullptr; }
  virtual bool ScreenReportEnabled() { return false; }

  // The installed services, `GenericHosts::screen` (the defaults until something is installed).
  static std::shared_ptr<ScreenServices> Current();
};

}  // namespace riposte
