#pragma once
// Keyed listener maps: listeners subscribe under a key (or for every key) and each dispatch hands
// every listener a fresh event record with the key, the data and the map that raised it.
//
// Dispatch rules (differ on purpose from EventMap and HandlerTable):
//   - the key's list and the all-keys list are copied when the dispatch starts, so a listener
//     added meanwhile is not called by this dispatch;
//   - a keyed listener removed meanwhile (or whose key was removed) is skipped;
//   - an all-keys listener removed meanwhile is still called;
//   - a listener's exception ends the dispatch and reaches the caller.
// Listeners are delegates and compare as delegates do (platform/engine/event.h): one bound to
// a member function equals another with the same object and member function, a free function
// equals itself, and one made from a lambda equals only its own copies (keep the handle). A
// listener whose owner (an engine object) has been destroyed is skipped, as the engine's events do.
#include <algorithm>
#include <any>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/event.h"

namespace riposte {

// What an event record knows of the map that raised it.
class ListenerMapSender {
 public:
  virtual ~ListenerMapSender() = default;
};

template <class TKey>
class ListenerEvent {
 public:
  ListenerEvent() = default;
  virtual ~ListenerEvent() = default;

  ListenerMapSender* Sender() const { return sender_; }
  void set_Sender(ListenerMapSender* sender) { sender_ = sender; }
  const TKey& Key() const { return key_; }
  void set_Key(TKey key) { key_ = std::move(key); }
  // Empty when the raise passed no data.
  const std::any& Data() const { return data_; }
  void set_Data(std::any data) { data_ = std::move(data); }

  void Init(TKey key, std::any data, ListenerMapSender* sender) {
    sender_ = sender;
    data_ = std::move(data);
    key_ = std::move(key);
  }
  ListenerEvent& SetSender(ListenerMapSender* sender) {
    sender_ = sender;
    return *this;
  }

 private:
  ListenerMapSender* sender_ = nullptr;
  TKey key_{};
  std::any data_;
};

// TEvent is ListenerEvent<TKey> or a class derived from it, default-constructible.
template <class TEvent, class TKey>
class ListenerMapBase : public ListenerMapSender {
 public:
  using Listener = engine::Delegate<void(TEvent&)>;

  ListenerMapBase() = default;
  ListenerMapBase(const ListenerMapBase&) = delete;
  ListenerMapBase& operator=(const ListenerMapBase&) = delete;

  // No duplicate check: a listener added twice is called twice.
  void AddListener(const TKey& key, Listener listener) {
    listeners_[key].push_back(std::move(listener));
  }
  void AddListener(std::span<const TKey> keys, const Listener& listener) {
    for (const TKey& key : keys) AddListener(key, listener);
  }
  void AddListener(std::initializer_list<TKey> keys, const Listener& listener) {
    AddListener(std::span<const TKey>(keys.begin(), keys.size()), listener);
  }

  void AddListenerForAll(Listener listener) { all_keys_.push_back(std::move(listener)); }

  // Removes the first equal all-keys listener, if any.
  void RemoveListenerForAll(const Listener& listener) {
    for (auto it = all_keys_.begin(); it != all_keys_.end(); ++it) {
      if (*it == listener) {
        all_keys_.erase(it);
        return;
      }
    }
  }

  void Clear() {
    listeners_.clear();
    all_keys_.clear();
  }

  // True when the key was present.
  bool RemoveKey(const TKey& key) { return listeners_.erase(key) > 0; }

  // Removes every equal listener of the key; the key stays, even with an empty list.
  void RemoveListener(const TKey& key, const Listener& listener) {
    auto it = listeners_.find(key);
    if (it == listeners_.end()) return;
    std::erase(it->second, listener);
  }

  void Dispatch(const TKey& key, const std::any& data = {}) {
    if (auto it = listeners_.find(key); it != listeners_.end()) {
      const std::vector<Listener> copy = it->second;
      for (const Listener& entry : copy) {
        if (!entry) continue;
        auto now = listeners_.find(key);
        if (now == listeners_.end()) continue;
        if (std::find(now->second.begin(), now->second.end(), entry) == now->second.end()) {
          continue;
        }
        InvokeListener(entry, key, data);
      }
    }
    const std::vector<Listener> all = all_keys_;
    for (const Listener& entry : all) InvokeListener(entry, key, data);
  }

  bool HasKey(const TKey& key) const { return listeners_.contains(key); }
  std::size_t ListenerCount(const TKey& key) const {
    auto it = listeners_.find(key);
    return it == listeners_.end() ? 0 : it->second.size();
  }

 protected:
  void InvokeListener(const Listener& listener, const TKey& key, const std::any& data) {
    if (!listener || !listener.target_alive()) return;
    TEvent event;
    event.Init(key, data, this);
    listener(event);
  }

 private:
  std::unordered_map<TKey, std::vector<Listener>> listeners_;
  std::vector<Listener> all_keys_;
};

template <class TKey>
class ListenerMap : public ListenerMapBase<ListenerEvent<TKey>, TKey> {
 public:
  ListenerMap() = default;
};

}  // namespace riposte
