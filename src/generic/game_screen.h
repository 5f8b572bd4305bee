#pragma once
// The base of every screen: each screen is one scene with one root screen component, whose class
// T derives from GameScreen<T>. The base gives each screen class
//   - a static Instance: the live screen of that class, or null while its scene is not loaded;
//   - the start-up when its scene wakes: the start-scene check, registration as the current
//     screen and navigation view, and Open with the arguments of the screen change;
//   - the show sequence that Open starts with BeginShow: a frame later the old scenes are dropped,
//     the new scene becomes the active one and OnShown runs;
//   - the teardown when the scene goes away.
// Screens must expect OnShown one or more frames after Open.
//
// The developer key handler is subscribed once, at wake, and unsubscribed when the screen is
// destroyed, so a screen that is opened many times does not pile up handlers.
#include <any>
#include <string>

#include "generic/screen_services.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace riposte {

class GameScreenBase : public engine::MonoBehaviour {
 public:
  using KeyHandler = ScreenServices::KeyHandler;

  // The screen ids the developer report check reports.
  static bool IsReportedScreen(int screenId) {
    return screenId == 2 || screenId == 3 || screenId == 4 || screenId == 6;
  }
  static constexpr const char* kReportLead = "Screen ";
  static constexpr const char* kReportTrail = " opened";
  // The delay before Show, in seconds of real time (in practice: a following frame).
  static constexpr float kShowDelay = 0.001f;

  // The screen's constant id, 0 to 8.
  virtual int ScreenId() const = 0;

  // Starts the show sequence; screens call it from Open once they are set up.
  void BeginShow();
  // The screen's content is ready.
  void SetReady() { isReady_ = true; }
  // The base closing step (a mark the screens read).
  void Close() { isClosed_ = true; }

  bool isShowing() const { return isShowing_; }
  bool isReady() const { return isReady_; }
  bool reportChecked() const { return reportChecked_; }
  bool isClosed() const { return isClosed_; }
  // Set by the destroy callback.
  bool isDestroyed() const { return isDestroyed_; }

  // The screen-fitting component set up in the scene (may be absent).
  engine::Ref<engine::Component> screenFit;

  void Awake() override;
  void OnDestroy() override;
  // Does nothing; screens that override it call it first.
  void Update() override {}
  // Carries the developer report check.
  void LateUpdate() override { CheckDeveloperReport(); }

 protected:
  GameScreenBase() = default;

  // Reads the argument object of the screen change (possibly empty).
  virtual void Open(const std::any& args) = 0;
  virtual void OnShown() = 0;
  // The screen went away during its show: drop what the show started.
  virtual void OnShowCancelled() = 0;

  // The per-class parts, given by GameScreen<T>.
  virtual void SetInstance(bool live) = 0;
  virtual KeyHandler DeveloperKeyHandler() const = 0;

 private:
  void Show();
  engine::Routine ShowRoutine();
  void CheckDeveloperReport();

  bool isShowing_ = false;
  bool isReady_ = false;
  bool reportChecked_ = false;
  bool isClosed_ = false;
  bool isDestroyed_ = false;
  bool keySubscribed_ = false;
};

template <class T>
class GameScreen : public GameScreenBase {
 public:
  // The live screen of class T, or null.
  static engine::Ref<T> Instance() { return instance_; }

 protected:
  GameScreen() = default;

  void SetInstance(bool live) override {
    T* self = static_cast<T*>(this);
    if (live) {
      instance_ = self;
    } else if (instance_.get() == self) {
      instance_ = nullptr;
    }
  }
  KeyHandler DeveloperKeyHandler() const override { return KeyHandler(&DeveloperKeyDown); }

 private:
  // One fixed function per screen class, without an object.
  static void DeveloperKeyDown(engine::KeyCode key) { LogDeveloperKey(key, instance_.get()); }

  static inline engine::Ref<T> instance_;
};

// The developer key handler's work: names the key and the screen in the log.
void LogDeveloperKey(engine::KeyCode key, const GameScreenBase* screen);

// The names other parts of the game use.
template <class T>
using ScreenBase = GameScreen<T>;

}  // namespace riposte
