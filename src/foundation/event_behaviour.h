#pragma once
// Base of the components that publish events under integer keys (the application hub, the
// HTTP request component). Listeners are kept per key in registration order; the same one may
// be registered twice and is then called twice. Each call gets its own HubEvent.
//
// A dispatch runs over a snapshot of the key's list and skips listeners removed meanwhile, so
// listeners may add or remove listeners (themselves included) while it runs; one added during a
// dispatch is called from the next dispatch on. A listener that throws ends the dispatch and
// the exception reaches the caller of Dispatch.
#include <any>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <span>
#include <string_view>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace riposte {

class EventBehaviour;

// What a listener receives: the dispatching component, the key and the dispatch's data (empty
// for none; values such as a DateTime are held by value).
class HubEvent {
 public:
  HubEvent() = default;
  HubEvent(int32_t key, std::any data, engine::Ref<EventBehaviour> sender)
      : sender_(std::move(sender)), key_(key), data_(std::move(data)) {}

  const engine::Ref<EventBehaviour>& sender() const { return sender_; }
  void set_sender(engine::Ref<EventBehaviour> sender) { sender_ = std::move(sender); }
  int32_t key() const { return key_; }
  void set_key(int32_t key) { key_ = key; }
  const std::any& data() const { return data_; }
  void set_data(std::any data) { data_ = std::move(data); }

 private:
  engine::Ref<EventBehaviour> sender_;
  int32_t key_ = 0;
  std::any data_;
};

class EventBehaviour : public engine::MonoBehaviour {
 public:
  // Identity (for removal) is the delegate's: owner and method, or owner and lambda type.
  using Listener = engine::Delegate<void(HubEvent&)>;

  void AddListener(int32_t key, Listener listener);
  void AddListeners(std::span<const int32_t> keys, const Listener& listener);
  // Removes every registration of the listener; the key's list stays, possibly empty.
  void RemoveListener(int32_t key, const Listener& listener);
  // Removes the key and its whole list; true when the key was there.
  bool RemoveListeners(int32_t key);
  void RemoveAllListeners();
  void Dispatch(int32_t key, std::any data = {});

  size_t ListenerCount(int32_t key) const;
  bool HasKey(int32_t key) const { return listeners_.count(key) != 0; }

  // The host object and its transform, fetched again once the cached one is destroyed.
  engine::Ref<engine::GameObject> CachedGameObject();
  engine::Ref<engine::Transform> CachedTransform();

  // Developer-log lines with this component (or the given context) attached; written only
  // while the developer log (DebugLog) is on.
  void LogInfo(std::string_view message, const engine::Object* context = nullptr) const;
  void LogWarning(std::string_view message, const engine::Object* context = nullptr) const;
  void LogError(std::string_view message, const engine::Object* context = nullptr) const;
  void LogException(const std::exception& e, const engine::Object* context = nullptr) const;

  // Invokes the action once after `seconds` of scaled game time (frozen while the time scale is
  // 0); dropped when the host object is deactivated or destroyed first.
  engine::Coroutine CallAfter(std::function<void()> action, float seconds);

 private:
  std::map<int32_t, std::vector<Listener>> listeners_;
  uint64_t removals_ = 0;  // counts removals, so a dispatch knows when to look again
  engine::Ref<engine::GameObject> cached_game_object_;
  engine::Ref<engine::Transform> cached_transform_;
};

}  // namespace riposte
