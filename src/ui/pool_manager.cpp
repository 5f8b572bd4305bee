/*
 * Reuses prefab clones through one pool per string key. TakeEntry hands out the idle object stored
 * last, or clones the prefab when none is left, and Return puts an object under the container and
 * makes it idle again. Each pool keeps its idle entries as a stack, with a count by identity
 * beside it that has to change together with the stack. Clearing the manager drops the pools and
 * destroys what is under the container.
 */
#include "ui/pool_manager.h"

#include <utility>

#include "core/util/transform_extensions.h"
#include "platform/ui/rect_transform.h"
#include "ui/windows/ui_root.h"

namespace riposte {

namespace {

std::unique_ptr<PoolManager>& InstanceSlot() {
  static std::unique_ptr<PoolManager> instance;
  return instance;
}

engine::Ref<engine::Transform> PoolManagerMakeContainer() {
  engine::Ref<engine::Transform> parent = UiRoot::Instance().transform();
  auto object = engine::GameObject::CreateWith<engine::RectTransform>(PoolManager::kContainerName,
                                                                      parent);
  // Objects parented here go inactive in the hierarchy while their own active flags stay
  // unchanged.
  object->SetActive(false);
  if (auto rect = object->GetComponent<engine::RectTransform>()) {
    rect->set_anchorMin(engine::Vector2(0.0f, 0.0f));
    rect->set_anchorMax(engine::Vector2(1.0f, 1.0f));
    rect->set_pivot(engine::Vector2(0.5f, 0.5f));
    rect->set_offsetMin(engine::Vector2(0.0f, 0.0f));
    rect->set_offsetMax(engine::Vector2(0.0f, 0.0f));
    rect->set_localScale(engine::Vector3(1.0f, 1.0f, 1.0f));
  }
  // Without a UI root the container stands at the top of the scene, where a scene load would
  // destroy it.
  if (!parent) engine::Object::DontDestroyOnLoad(object);
  return object->transform();
}

}  // namespace

bool PrefabPool::Contains(const engine::Ref<engine::GameObject>& object) const {
  return object && instances_.count(object->GetInstanceID()) > 0;
}

void PrefabPool::PushIdle(PoolEntry entry) {
  // A count and not a flag, since Push stores an object without checking whether it is already
  // idle.
  if (const void* id = entry.object.identity()) ++idle_ids_[id];
  idle_.push_back(std::move(entry));
}

PoolEntry PrefabPool::PopIdle() {
  // Needs a non-empty stack; TakeEntry checks or fills it first.
  PoolEntry entry = std::move(idle_.back());
  idle_.pop_back();
  if (const void* id = entry.object.identity()) {
    auto it = idle_ids_.find(id);
    if (it != idle_ids_.end() && --it->second == 0) idle_ids_.erase(it);
  }
  return entry;
}

bool PrefabPool::Push(const engine::Ref<engine::GameObject>& object,
                      const engine::Ref<engine::Component>& component) {
  PushIdle(PoolEntry{object, component});
  if (!object) return false;
  // True only the first time this pool sees the object; the entry is stored either way.
  return instances_.insert(object->GetInstanceID()).second;
}

void PrefabPool::Return(const engine::Ref<engine::GameObject>& object,
                        const engine::Ref<engine::Component>& component,
                        const engine::Ref<engine::Transform>& container) {
  // A destroyed or null object fails here, before anything is stored.
  engine::Ref<engine::Transform> transform = object->transform();
  transform->SetParent(container, false);
  // A second return of an idle object stores nothing, or two callers could be handed the same
  // object.
  if (idle_ids_.count(object.identity()) != 0) return;
  PushIdle(PoolEntry{object, component});
}

PoolEntry PrefabPool::TakeEntry(const engine::Ref<engine::GameObject>& prefab,
                                const engine::Ref<engine::Transform>& parent,
                                const ComponentOf& componentOf) {
  // Idle objects destroyed behind the pool's back are dropped, never handed out.
  while (!idle_.empty() && !idle_.back().object) PopIdle();
  if (idle_.empty()) {
    engine::Ref<engine::GameObject> clone = engine::Object::Instantiate(prefab, parent, false);
    if (!clone) return PoolEntry{};
    // The new clone passes through the stack so that Contains knows it, and is popped again just
    // below.
    Push(clone, componentOf(clone));
  }
  PoolEntry entry = PopIdle();
  // Only the scale is reset. A reused object keeps the parent it has, because the parent argument
  // serves new clones alone.
  entry.object->transform()->set_localScale(engine::Vector3(1.0f, 1.0f, 1.0f));
  return entry;
}

PoolManager& PoolManager::Instance() {
  auto& slot = InstanceSlot();
  // When the container has been destroyed, a new manager with empty pools takes over, so
  // references from earlier calls must not be kept.
  if (!slot || !slot->container_) slot = std::make_unique<PoolManager>(PoolManagerMakeContainer());
  return *slot;
}

void PoolManager::ResetForTests() {
  InstanceSlot().reset();
}

PoolManager::PoolManager(engine::Ref<engine::Transform> container)
    : container_(std::move(container)) {}

PrefabPool& PoolManager::GetPool(const std::string& key) {
  auto& pool = pools_[key];
  // Pools are held by pointer, so a returned reference stays valid as keys are added, until Clear.
  if (!pool) pool = std::make_unique<PrefabPool>();
  return *pool;
}

void PoolManager::Clear() {
  pools_.clear();
  if (container_) TransformExtensions::DestroyChildren(*container_);
}

PrefabPoolHolder& PrefabPoolHolder::Instance() {
  static PrefabPoolHolder holder;
  return holder;
}

}  // namespace riposte
