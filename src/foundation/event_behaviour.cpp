/*
 * Keeps listener lists in a map by integer key and calls them synchronously when a key is
 * dispatched. Removals raise a counter, which a running dispatch compares with its starting value
 * to learn whether its copied list may be out of date. The log helpers pass messages on only while
 * the developer log is on, and delayed calls run as coroutines of the component.
 */
#include "foundation/event_behaviour.h"

#include <algorithm>

#include "foundation/diagnostic_switches.h"
#include "platform/engine/debug.h"
#include "platform/engine/routine.h"

namespace riposte {

namespace {

engine::Routine WaitThenCall(std::function<void()> action, float seconds) {
  co_yield engine::WaitForSeconds{seconds};
  action();
}

}  // namespace

void EventBehaviour::AddListener(int32_t key, Listener listener) {
  listeners_[key].push_back(std::move(listener));
}

void EventBehaviour::AddListeners(std::span<const int32_t> keys, const Listener& listener) {
  for (int32_t key : keys) AddListener(key, listener);
}

void EventBehaviour::RemoveListener(int32_t key, const Listener& listener) {
  auto it = listeners_.find(key);
  if (it == listeners_.end()) return;
  // Erases all equal entries; the counter moves only when one was there, so a vain removal causes
  // no extra lookups in a running dispatch.
  if (std::erase(it->second, listener) != 0) ++removals_;
}

bool EventBehaviour::RemoveListeners(int32_t key) {
  if (listeners_.erase(key) == 0) return false;
  ++removals_;
  return true;
}

void EventBehaviour::RemoveAllListeners() {
  listeners_.clear();
  ++removals_;
}

void EventBehaviour::Dispatch(int32_t key, std::any data) {
  auto it = listeners_.find(key);
  if (it == listeners_.end()) return;
  // Copied because a listener that adds to or removes from this key would invalidate iterators
  // into the live list.
  const std::vector<Listener> snapshot = it->second;
  const uint64_t removals = removals_;
  const engine::Ref<EventBehaviour> self(this);
  for (const Listener& listener : snapshot) {
    if (!self) return;  // a listener destroyed this component at once
    if (!listener) continue;
    // Only after a removal can a listener of the snapshot be gone: look it up again then.
    if (removals_ != removals) {
      // With A and B registered, A removing B raises the counter, so B is searched for in the live
      // list, not found and skipped.
      auto current = listeners_.find(key);
      if (current == listeners_.end()) continue;
      const auto& list = current->second;
      if (std::find(list.begin(), list.end(), listener) == list.end()) continue;
    }
    // The data is copied into each event, so a listener calling set_data changes nothing for the
    // next.
    HubEvent event(key, data, self);
    listener(event);
  }
}

size_t EventBehaviour::ListenerCount(int32_t key) const {
  auto it = listeners_.find(key);
  return it == listeners_.end() ? 0 : it->second.size();
}

engine::Ref<engine::GameObject> EventBehaviour::CachedGameObject() {
  if (!cached_game_object_) cached_game_object_ = gameObject();
  return cached_game_object_;
}

engine::Ref<engine::Transform> EventBehaviour::CachedTransform() {
  if (!cached_transform_) cached_transform_ = transform();
  return cached_transform_;
}

void EventBehaviour::LogInfo(std::string_view message, const engine::Object* context) const {
  if (DiagnosticSwitches::DeveloperLog()) engine::Debug::Log(message, context ? context : this);
}

void EventBehaviour::LogWarning(std::string_view message, const engine::Object* context) const {
  if (DiagnosticSwitches::DeveloperLog()) {
    engine::Debug::LogWarning(message, context ? context : this);
  }
}

void EventBehaviour::LogError(std::string_view message, const engine::Object* context) const {
  if (DiagnosticSwitches::DeveloperLog()) {
    engine::Debug::LogError(message, context ? context : this);
  }
}

void EventBehaviour::LogException(const std::exception& e, const engine::Object* context) const {
  if (DiagnosticSwitches::DeveloperLog()) {
    engine::Debug::LogException(e, context ? context : this);
  }
}

engine::Coroutine EventBehaviour::CallAfter(std::function<void()> action, float seconds) {
  return StartCoroutine(WaitThenCall(std::move(action), seconds));
}

}  // namespace riposte
