#pragma once
// Generic bases that give a component class T (naming itself as the argument) one shared
// instance:
//   - AutoSingleton<T> finds the instance in the loaded scenes or creates it on first access,
//     and answers none for good once the instance is destroyed or the application quits (so
//     teardown does not create new objects);
//   - SceneSingleton<T> only finds an instance that already exists, under a lock, and reports a
//     missing or duplicated one in the log. A destroyed instance reads as none.
#include <mutex>
#include <string>
#include <vector>

#include "foundation/log.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace riposte {

namespace detail {
// The class name without namespaces, as the log texts show it.
template <class T>
std::string ShortTypeName() {
  std::string name = engine::Debug::TypeName(typeid(T));
  const auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}
}  // namespace detail

template <class T>
class AutoSingleton : public engine::MonoBehaviour {
 public:
  static engine::Ref<T> Instance() {
    if (quitting_) return nullptr;
    if (!instance_) instance_ = engine::Object::FindObjectOfType<T>();
    if (!instance_) {
      engine::Ref<engine::GameObject> host = engine::GameObject::Create();
      instance_ = host->template AddComponent<T>();
      host->set_name(instance_->TypeName());
    }
    return instance_;
  }
  static bool HasInstance() { return static_cast<bool>(instance_); }
  static bool IsMissing() { return !instance_; }

  void OnDestroy() override {
    // Only the shared instance ends the class's life; a stray copy going away does not.
    if (instance_ && instance_.get() != static_cast<T*>(this)) return;
    instance_ = nullptr;
    quitting_ = true;
  }
  void OnApplicationQuit() override {
    instance_ = nullptr;
    quitting_ = true;
  }

  // For tests: forget the instance and the quitting mark.
  static void ResetForTests() {
    instance_ = nullptr;
    quitting_ = false;
  }

 private:
  static inline engine::Ref<T> instance_;
  static inline bool quitting_ = false;
};

template <class T>
class SceneSingleton : public engine::MonoBehaviour {
 public:
  // Never searches.
  static engine::Ref<T> Instance() {
    std::lock_guard lock(lock_);
    return instance_;
  }
  static void set_Instance(engine::Ref<T> instance) {
    std::lock_guard lock(lock_);
    instance_ = std::move(instance);
  }

  static void FindInstance() {
    std::lock_guard lock(lock_);
    if (instance_) return;
    const std::vector<engine::Ref<T>> found = engine::Object::FindObjectsOfType<T>();
    if (found.empty()) {
      Log::Error("No instance of " + detail::ShortTypeName<T>() + " in the loaded scenes");
      return;
    }
    instance_ = found.front();
    if (found.size() > 1) {
      Log::Warning("More than one instance of " + detail::ShortTypeName<T>() +
                   " in the loaded scenes");
    }
  }

 private:
  static inline std::mutex lock_;
  static inline engine::Ref<T> instance_;
};

// The name other parts of the game use for SceneSingleton.
template <class T>
using GameSingleton = SceneSingleton<T>;

}  // namespace riposte
