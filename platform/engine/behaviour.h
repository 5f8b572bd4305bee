#pragma once
// Behaviours: components that can be enabled and disabled, and MonoBehaviour, the base
// of every game component, with the engine's callbacks.
//
// Callback order (see docs/engine.md):
// - Awake once, when the object is first active in hierarchy (inside AddComponent or
//   Instantiate when it already is; even when the behaviour is disabled).
// - OnEnable / OnDisable on every change of "enabled and active in hierarchy".
// - Start once, in the Start phase of the next frame loop, before the first Update; only
//   while active and enabled (a behaviour disabled before its Start gets it when enabled).
// - Update, LateUpdate every frame while started, active and enabled.
// - OnDestroy when destroyed, only if Awake ran.
// Every callback runs behind an exception boundary: an exception is logged with
// Debug::LogException and the frame goes on.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/coroutine_scheduler.h"
#include "platform/engine/routine.h"

namespace engine {

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  // Enabled, and its game object is active in hierarchy.
  bool isActiveAndEnabled() const;

 protected:
  Behaviour() = default;

 private:
  friend struct detail::Lifecycle;
  bool enabled_ = true;
};

class MonoBehaviour : public Behaviour {
 public:
  using MessageHandler = std::function<void(const std::string&)>;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationFocus(bool focused) { (void)focused; }
  virtual void OnApplicationQuit() {}
  // This object, or one of its parents, moved to another parent (see transform.h).
  virtual void OnTransformParentChanged() {}
  // This object's list of children changed: one added, removed or moved to another index.
  virtual void OnTransformChildrenChanged() {}
  // The debug GUI's callback: once per GUI pass (after the canvas rebuild) while enabled and
  // active. A behaviour that keeps this default is dropped from the pass after its first
  // call (so an override must not call it).
  virtual void OnGUI() { gui_default_ = true; }

  // Runs the routine's first step inside the call, then on the main scheduler with this
  // behaviour as owner. Refused (error log, empty handle) while the object is inactive.
  // Disabling the behaviour does not stop its coroutines; deactivating or destroying
  // its object does.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(const Coroutine& coroutine);
  void StopCoroutine(const Routine& routine);
  void StopAllCoroutines();

  // Declares a method that SendMessage and native messages can call on this behaviour.
  // A second registration of the same method replaces the first.
  void RegisterMessage(std::string method, MessageHandler handler);
  void UnregisterMessage(const std::string& method);
  bool AnswersMessage(std::string_view method) const;

  bool awakened() const { return awakened_; }
  bool started() const { return started_; }

  ~MonoBehaviour() override;

 protected:
  MonoBehaviour() = default;

 private:
  friend struct detail::Lifecycle;
  friend class detail::World;
  friend class GameObject;
  friend class GUI;
  bool awakened_ = false;
  bool on_enabled_ = false;  // OnEnable sent without its OnDisable yet
  bool started_ = false;
  bool start_queued_ = false;
  bool gui_default_ = false;  // OnGUI not overridden: the GUI pass skips it
  size_t loop_index_ = static_cast<size_t>(-1);  // slot in the frame loop's list
  int execution_order_ = 0;                      // ExecutionOrder of the type, when attached
  std::vector<std::pair<std::string, MessageHandler>> messages_;
};

}  // namespace engine
