/*
 * Holds one registry component in a static reference and passes keep and destroy requests through
 * it. Keep builds the registry on demand through Instance, while Destroy and DestroyAll act only
 * on one that already exists. The change event is independent of the list: keeping or destroying
 * an object does not raise it.
 */
#include "device/persistent_objects.h"

#include <algorithm>
#include <string>

#include "platform/engine/debug.h"

namespace riposte {

engine::Ref<PersistentObjects> PersistentObjects::Instance() {
  if (instance_) return instance_;
  auto host = engine::GameObject::Create(kHostName);
  engine::Object::DontDestroyOnLoad(host);
  auto registry = host->AddComponent<PersistentObjects>();
  registry->root_ = host->transform();
  registry->kept_.clear();
  instance_ = registry;
  return instance_;
}

bool PersistentObjects::IsKept(const engine::Ref<engine::GameObject>& obj) const {
  return std::any_of(kept_.begin(), kept_.end(),
                     [&](const auto& k) { return k.identity() == obj.identity(); });
}

void PersistentObjects::Keep(const engine::Ref<engine::GameObject>& obj, bool underRoot) {
  if (!obj) return;
  auto registry = Instance();
  // Leaving here also means that a second call with another underRoot does not move the object.
  if (registry->IsKept(obj)) return;
  if (underRoot) {
    obj->transform()->SetParent(registry->root_, true);
  } else {
    engine::Object::DontDestroyOnLoad(obj);
  }
  // "Music" becomes "_Music", while "_Music" stays as it is.
  if (!obj->name().starts_with('_')) obj->set_name(std::string(kNamePrefix) + obj->name());
  registry->kept_.push_back(obj);
}

void PersistentObjects::Destroy(const engine::Ref<engine::GameObject>& obj) {
  if (!instance_ || !obj) return;
  auto& kept = instance_->kept_;
  auto it = std::find_if(kept.begin(), kept.end(),
                         [&](const auto& k) { return k.identity() == obj.identity(); });
  if (it == kept.end()) return;
  kept.erase(it);
  engine::Object::Destroy(obj);
}

void PersistentObjects::DestroyAll() {
  if (!instance_) return;
  for (const auto& obj : instance_->kept_) {
    // An entry can outlive its object, because destruction elsewhere does not remove it from the
    // list.
    if (obj) engine::Object::Destroy(obj);
  }
  instance_->kept_.clear();
  if (auto host = instance_->gameObject()) engine::Object::Destroy(host);
  instance_ = nullptr;
}

engine::Event<>& PersistentObjects::Changed() {
  // Never deleted, so handlers can still be removed while other statics are destroyed at exit.
  static auto* changed = new engine::Event<>;
  return *changed;
}

void PersistentObjects::RaiseChanged() {
  for (const auto& handler : Changed().GetInvocationList()) {
    try {
      if (handler.target_alive()) handler();
    } catch (const std::exception& e) {
      engine::Debug::LogException(e);
    } catch (...) {
      engine::Debug::LogException(std::current_exception());
    }
  }
}

// Forgets the registry without destroying its host or the kept objects.
void PersistentObjects::ResetForTests() {
  instance_ = nullptr;
  Changed().Clear();
}

}  // namespace riposte
