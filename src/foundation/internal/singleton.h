#pragma once
// One persistent component of type T for the whole process: the live one found in the scene,
// else a new host object named T::kHostName carrying it, kept across scene loads. A destroyed
// instance counts as missing, so the next access finds or creates another.
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace riposte {

template <class T>
class Singleton {
 public:
  static engine::Ref<T> Instance() {
    engine::Ref<T>& cached = Cached();
    if (cached) return cached;
    cached = engine::Object::FindObjectOfType<T>();
    if (!cached) {
      auto host = engine::GameObject::Create(T::kHostName);
      cached = host->template AddComponent<T>();
      engine::Object::DontDestroyOnLoad(host);
    }
    return cached;
  }

 private:
  static engine::Ref<T>& Cached() {
    static engine::Ref<T> instance;
    return instance;
  }
};

}  // namespace riposte
