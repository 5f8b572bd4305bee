#pragma once
// The engine's events for UI callbacks: UnityEvent<> and UnityEvent<T>.
//
// Two kinds of listeners:
// - persistent ones, the calls "set in the scene": added by builders, each with a call state
//   (Off, EditorAndRuntime, RuntimeOnly; at run time only Off is skipped), an optional target
//   object and a method name the tree dump and tests can read;
// - run-time ones, added and removed by code. RemoveAllListeners removes only these.
// Invoke runs the persistent listeners in their order, then the run-time ones in the order
// they were added, over a snapshot taken at the call: a listener added or removed while the
// event runs takes effect from the next Invoke. A listener whose target or owner engine object
// is destroyed is skipped. An exception from a listener ends that Invoke (the caller catches).
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/object.h"

namespace engine {

enum class UnityEventCallState { Off = 0, EditorAndRuntime = 1, RuntimeOnly = 2 };

template <class... Args>
class UnityEvent {
 public:
  using Action = std::function<void(Args...)>;
  using ListenerId = std::uint64_t;

  UnityEvent() = default;
  virtual ~UnityEvent() = default;

  // --- run-time listeners ---
  // A plain callable; RemoveListener(id) takes it off again.
  ListenerId AddListener(Action action) {
    return AddRuntime(std::move(action), nullptr, {}, nullptr);
  }
  // A method of an object: equal (object, method) pairs are the same listener for
  // RemoveListener, as the engine compares delegates. Adding one twice makes it run twice.
  template <class T>
  ListenerId AddListener(T* object, void (T::*method)(Args...)) {
    auto call = [object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); };
    return AddRuntime(call, object, MethodKey(method), LivenessOf(object));
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(runtime_, [id](const Listener& l) { return l.id == id; });
  }
  // Removes the first listener with this object and method, as the engine removes one
  // delegate.
  template <class T>
  void RemoveListener(T* object, void (T::*method)(Args...)) {
    std::string key = MethodKey(method);
    for (auto it = runtime_.begin(); it != runtime_.end(); ++it) {
      if (it->owner == object && it->method_key == key) {
        runtime_.erase(it);
        return;
      }
    }
  }
  // The persistent listeners stay.
  void RemoveAllListeners() { runtime_.clear(); }
  int runtimeListenerCount() const { return static_cast<int>(runtime_.size()); }

  // --- persistent listeners (builders) ---
  // `target` (optional) is the object the call is made on; a destroyed target skips the call.
  void AddPersistentListener(Action action, std::string methodName, const Object* target = nullptr,
                             UnityEventCallState state = UnityEventCallState::RuntimeOnly) {
    Persistent p;
    p.action = std::move(action);
    p.method = std::move(methodName);
    p.target = target ? target->liveness() : nullptr;
    p.has_target = target != nullptr;
    p.state = state;
    persistent_.push_back(std::move(p));
  }
  int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }
  // "" / null / Off for an index out of range.
  std::string GetPersistentMethodName(int index) const {
    return InRange(index) ? persistent_[static_cast<size_t>(index)].method : std::string();
  }
  Object* GetPersistentTarget(int index) const {
    if (!InRange(index)) return nullptr;
    const Persistent& p = persistent_[static_cast<size_t>(index)];
    return p.target ? p.target->target : nullptr;
  }
  UnityEventCallState GetPersistentListenerState(int index) const {
    return InRange(index) ? persistent_[static_cast<size_t>(index)].state
                          : UnityEventCallState::Off;
  }
  // Off switches a persistent listener off without removing it.
  void SetPersistentListenerState(int index, UnityEventCallState state) {
    if (InRange(index)) persistent_[static_cast<size_t>(index)].state = state;
  }

  void Invoke(Args... args) {
    std::vector<Action> calls;
    for (const Persistent& p : persistent_) {
      if (p.state == UnityEventCallState::Off) continue;
      if (p.has_target && (!p.target || !p.target->target)) continue;
      calls.push_back(p.action);
    }
    std::vector<std::pair<Action, std::shared_ptr<detail::Liveness>>> runtime;
    for (const Listener& l : runtime_) runtime.emplace_back(l.action, l.life);
    for (const Action& call : calls) {
      if (call) call(args...);
    }
    for (const auto& [call, life] : runtime) {
      if (life && !life->target) continue;
      if (call) call(args...);
    }
  }

 private:
  struct Listener {
    ListenerId id;
    Action action;
    const void* owner;
    std::string method_key;
    std::shared_ptr<detail::Liveness> life;  // set for engine objects
  };
  struct Persistent {
    Action action;
    std::string method;
    std::shared_ptr<detail::Liveness> target;
    bool has_target = false;
    UnityEventCallState state = UnityEventCallState::RuntimeOnly;
  };

  ListenerId AddRuntime(Action action, const void* owner, std::string key,
                        std::shared_ptr<detail::Liveness> life) {
    ListenerId id = ++next_id_;
    runtime_.push_back({id, std::move(action), owner, std::move(key), std::move(life)});
    return id;
  }
  template <class M>
  static std::string MethodKey(M method) {
    std::string key(sizeof(M), '\0');
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
  }
  template <class T>
  static std::shared_ptr<detail::Liveness> LivenessOf(T* object) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return object ? static_cast<const Object*>(object)->liveness() : nullptr;
    } else {
      return nullptr;
    }
  }
  bool InRange(int index) const {
    return index >= 0 && index < static_cast<int>(persistent_.size());
  }

  std::vector<Persistent> persistent_;
  std::vector<Listener> runtime_;
  ListenerId next_id_ = 0;
};

}  // namespace engine
