/*
 * Keeps one shared list of interface components, which Awake adds to, OnDestroy removes from and
 * the lookups search from the front.
 */
#include "ui/ui_behaviour_base.h"

#include <algorithm>

namespace riposte {

std::vector<engine::Ref<UiBehaviourBase>>& UiBehaviourBase::Registry() {
  // Built on first use, so it exists whenever a component registers.
  static std::vector<engine::Ref<UiBehaviourBase>> list;
  return list;
}

void UiBehaviourBase::Prune() {
  auto& list = Registry();
  list.erase(std::remove_if(list.begin(), list.end(), [](const auto& e) { return !e; }), list.end());
}

// The reference is to the list itself, so components that wake or are destroyed during a loop over
// it can invalidate the iterators.
const std::vector<engine::Ref<UiBehaviourBase>>& UiBehaviourBase::Registered() {
  Prune();
  return Registry();
}

void UiBehaviourBase::Register(const engine::Ref<UiBehaviourBase>& component) {
  if (!component) return;
  auto& list = Registry();
  // A repeated registration keeps the first position.
  if (std::find(list.begin(), list.end(), component) != list.end()) return;
  list.push_back(component);
}

void UiBehaviourBase::Unregister(const UiBehaviourBase* component) {
  auto& list = Registry();
  // Clears out dead entries in the same sweep.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [component](const auto& e) { return !e || e.get() == component; }),
             list.end());
}

void UiBehaviourBase::ClearRegistryForTests() { Registry().clear(); }

engine::Ref<UiBehaviourBase> UiBehaviourBase::FindByName(std::string_view name) {
  for (const auto& entry : Registry()) {
    if (entry && entry->name() == name) return entry;
  }
  return nullptr;
}

void UiBehaviourBase::Awake() { Register(engine::Ref<UiBehaviourBase>(this)); }

void UiBehaviourBase::Start() { Setup(); }

void UiBehaviourBase::OnDestroy() { Unregister(this); }

}  // namespace riposte
