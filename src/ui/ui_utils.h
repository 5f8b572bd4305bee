#pragma once
// Making interface parts from templates: clone, take the component, set it up, place it.
#include <utility>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace riposte {

class CaptionOverlay;

struct UiUtils {
  // The caption overlay of a new instance of its prefab; null when the prefab gives none.
  static engine::Ref<CaptionOverlay> InstantiateResource();
  // Asks the raid lobby through the screen manager.
  static void NotifyLobby();
  // Tells the raid lobby directly, when there is one.
  static void NotifyLobbyIfPresent();

  // Null when the prefab is missing or destroyed; else the clone's T, set up with the argument
  // through its Init.
  template <class T, class Owner, class Arg>
  static engine::Ref<T> InstantiateAndInit(Owner& owner, const engine::Ref<T>& prefab, Arg&& argument) {
    (void)owner;
    if (!prefab) return nullptr;
    engine::Ref<T> component = engine::Object::Instantiate(prefab);
    if (component) component->Init(std::forward<Arg>(argument));
    return component;
  }

  // Null when the prefab is missing or destroyed; else the clone, placed (local placement
  // kept) under the owner's container when it has one, else under the owner itself.
  template <class T, class Owner>
  static engine::Ref<T> InstantiateUnder(const engine::Ref<Owner>& owner, const engine::Ref<T>& prefab) {
    if (!prefab) return nullptr;
    engine::Ref<engine::Transform> parent;
    if constexpr (requires(Owner& o) { o.Container(); }) parent = owner->Container();
    if (!parent) parent = owner->transform();
    engine::Ref<T> clone = engine::Object::Instantiate(prefab);
    if (!clone) return nullptr;
    clone->transform()->SetParent(parent, false);
    return clone;
  }

  // A new T with the three values stored in it.
  template <class T, class Data, class Owner>
  static T CreateAndInit(Data data, Owner owner, int value) {
    T made{};
    made.Store(std::move(data), std::move(owner), value);
    return made;
  }
};

}  // namespace riposte
