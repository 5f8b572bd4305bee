#pragma once
// Keyed pools of interface objects: layout containers take cell objects from the pool of a key
// and give them back instead of creating and destroying them. Each pool remembers the objects
// pushed into it and keeps the idle ones on a stack (last in, first out); idle objects are
// parked under one inactive container below the interface root.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

namespace riposte {

struct PoolEntry {
  engine::Ref<engine::GameObject> object;
  engine::Ref<engine::Component> component;
};

class PrefabPool {
 public:
  static constexpr size_t kInitialCapacity = 8;

  PrefabPool() { idle_.reserve(kInitialCapacity); }

  bool Contains(const engine::Ref<engine::GameObject>& object) const;
  // Pushes the entry in every case; true when the object was not known before.
  bool Push(const engine::Ref<engine::GameObject>& object,
            const engine::Ref<engine::Component>& component);
  // Parks a handed-back object under the container. A destroyed object, or one that is
  // already idle, is not stored. A null object is the caller's error (null reference).
  void Return(const engine::Ref<engine::GameObject>& object,
              const engine::Ref<engine::Component>& component,
              const engine::Ref<engine::Transform>& container);

  // An idle object (the last one parked), or a new clone of the prefab under the parent when
  // none is idle; its local scale is set to one. The object is neither moved nor activated.
  template <class T>
  engine::Ref<T> Get(const engine::Ref<engine::GameObject>& prefab,
                     const engine::Ref<engine::Transform>& parent) {
    PoolEntry entry = TakeEntry(prefab, parent, [](const engine::Ref<engine::GameObject>& clone) {
      return engine::Ref<engine::Component>(clone ? clone->GetComponent<T>() : engine::Ref<T>());
    });
    if (!entry.component) return nullptr;
    return engine::Ref<T>(dynamic_cast<T*>(entry.component.get()));
  }
  template <class T>
  engine::Ref<T> Get(const engine::Ref<T>& prefab, const engine::Ref<engine::Transform>& parent) {
    return Get<T>(prefab ? prefab->gameObject() : engine::Ref<engine::GameObject>(), parent);
  }

  size_t IdleCount() const { return idle_.size(); }
  size_t InstanceCount() const { return instances_.size(); }
  const std::vector<PoolEntry>& Idle() const { return idle_; }

 private:
  using ComponentOf =
      std::function<engine::Ref<engine::Component>(const engine::Ref<engine::GameObject>&)>;
  PoolEntry TakeEntry(const engine::Ref<engine::GameObject>& prefab,
                      const engine::Ref<engine::Transform>& parent, const ComponentOf& componentOf);

  void PushIdle(PoolEntry entry);
  PoolEntry PopIdle();

  std::set<int> instances_;  // instance ids: stable while the object lives, no address order
  std::vector<PoolEntry> idle_;  // the back is the top of the stack
  // How often each object stands on the idle stack, by its reference's identity (kept alive by
  // the entry): a hand-back finds an object already idle without walking the stack. Only looked
  // up, never walked, so no order comes from addresses.
  std::unordered_map<const void*, int> idle_ids_;
};

class PoolManager {
 public:
  static constexpr const char* kContainerName = "PoolContainer";

  // The one manager, made on first use with its container: an inactive object stretched over
  // the interface root (a root object kept across scene loads when there is no root).
  static PoolManager& Instance();
  static void ResetForTests();

  // A manager with its own container (tests, or a screen of its own).
  explicit PoolManager(engine::Ref<engine::Transform> container);

  PrefabPool& GetPool(const std::string& key);
  // Drops every pool, then destroys the container's children.
  void Clear();
  engine::Ref<engine::Transform> Container() const { return container_; }
  size_t PoolCount() const { return pools_.size(); }

  template <class T>
  engine::Ref<T> Get(const engine::Ref<engine::GameObject>& prefab, const std::string& key) {
    return GetPool(key).Get<T>(prefab, container_);
  }
  template <class T>
  engine::Ref<T> Get(const engine::Ref<T>& prefab, const std::string& key) {
    return GetPool(key).Get<T>(prefab, container_);
  }
  // Hands the component's object back to the pool of the key. A null component is the
  // caller's error (null reference).
  template <class T>
  void Release(const engine::Ref<T>& component, const std::string& key) {
    // Throws the engine's null-reference error for a null or destroyed component.
    engine::Ref<engine::GameObject> object = component->gameObject();
    GetPool(key).Return(object, engine::Ref<engine::Component>(component.get()),
                        container_);
  }
  // Takes objects until `count` have been taken beyond the idle ones: nothing when the pool
  // already holds `count` idle; the taken objects stay under the container.
  template <class T, class P>
  void Spawn(const engine::Ref<P>& prefab, const std::string& key, int count) {
    PrefabPool& pool = GetPool(key);
    const int idle = static_cast<int>(pool.IdleCount());
    for (int i = idle; i < count; ++i) pool.Get<T>(prefab, container_);
  }

 private:
  std::map<std::string, std::unique_ptr<PrefabPool>> pools_;
  engine::Ref<engine::Transform> container_;
};

// The name other code uses for the same store.
using UiObjectPool = PoolManager;

// The one holder of the interface's pooled prefabs: the keyed pools and the hidden root they
// park under (the pool manager's inactive container over the interface root). Made on first
// use and kept for the process.
class PrefabPoolHolder {
 public:
  static PrefabPoolHolder& Instance();
  UiObjectPool& Pools() { return UiObjectPool::Instance(); }
  engine::Ref<engine::Transform> Root() { return Pools().Container(); }
  PrefabPool& GetPool(const std::string& key) { return Pools().GetPool(key); }
  void Clear() { Pools().Clear(); }
};

}  // namespace riposte
