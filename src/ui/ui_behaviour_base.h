#pragma once
// The game's base of user-interface components. Every live one is on one registry list (in the
// order they woke), so code can find a panel by type or by object name without holding it.
// The hooks are empty here; subclasses override them and call the base first.
#include <string_view>
#include <vector>

#include "platform/engine/object.h"
#include "platform/ui/ui_behaviour.h"

namespace riposte {

class UiBehaviourBase : public engine::UIBehaviour {
 public:
  // The set-up hook, run once when the component starts.
  virtual void Setup() {}

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The registry: live components in registration order.
  static const std::vector<engine::Ref<UiBehaviourBase>>& Registered();
  // The first registered component whose object's name equals the text (ordinal); null when
  // none.
  static engine::Ref<UiBehaviourBase> FindByName(std::string_view name);
  // The first registered component that is a T; null when none.
  template <class T>
  static engine::Ref<T> Find() {
    for (const auto& entry : Registry()) {
      if (!entry) continue;
      if (auto* t = dynamic_cast<T*>(entry.get())) return engine::Ref<T>(t);
    }
    return nullptr;
  }
  // FindByName when that component is a T; null otherwise (also for a wrong type).
  template <class T>
  static engine::Ref<T> FindByName(std::string_view name) {
    engine::Ref<UiBehaviourBase> found = FindByName(name);
    if (!found) return nullptr;
    auto* t = dynamic_cast<T*>(found.get());
    return t ? engine::Ref<T>(t) : engine::Ref<T>();
  }

  static void Register(const engine::Ref<UiBehaviourBase>& component);
  static void Unregister(const UiBehaviourBase* component);
  static void ClearRegistryForTests();

 private:
  static std::vector<engine::Ref<UiBehaviourBase>>& Registry();
  // Destroyed entries that missed their OnDestroy (never awakened) are dropped here.
  static void Prune();
};

// The lookups other code calls through this name.
struct UiLookup {
  template <class T>
  static engine::Ref<T> Find() {
    return UiBehaviourBase::Find<T>();
  }
  template <class T>
  static engine::Ref<T> FindByName(std::string_view name) {
    return UiBehaviourBase::FindByName<T>(name);
  }
};

}  // namespace riposte
