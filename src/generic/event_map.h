#pragma once
// The game's keyed event table: a small integer key selects a list of callbacks, and raising the
// key calls each of them with one argument. Owners derive from it or keep one; the meaning of
// each key belongs to the owner.
//
// Results are status codes the callers may pass on (-1 no callback, 1 no such key, 0 done).
// Dispatch rules (differ on purpose from ListenerMap and HandlerTable):
//   - a raise reads the key's list once; callbacks added or removed meanwhile (also by the
//     callbacks themselves) take effect from the next raise;
//   - a remove takes the most recently added equal callback;
//   - a callback's exception ends the raise and reaches the caller.
// Callbacks are delegates and compare as delegates do (platform/engine/event.h): one bound to
// a member function equals another with the same object and member function, a free function
// equals itself, and one made from a lambda equals only its own copies (keep the handle). A
// callback whose owner (an engine object) has been destroyed is skipped, as the engine's events do.
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/event.h"

namespace riposte {

template <class TArg>
class EventMap {
 public:
  using Callback = engine::Delegate<void(TArg)>;

  EventMap() = default;
  EventMap(const EventMap&) = delete;
  EventMap& operator=(const EventMap&) = delete;
  virtual ~EventMap() = default;

  // -1: no callback; 1: the key is new; 0: appended after the key's callbacks.
  int AddHandler(int key, Callback callback) {
    if (!callback) return -1;
    auto it = handlers_.find(key);
    if (it == handlers_.end()) {
      handlers_.emplace(key, std::make_shared<const List>(List{std::move(callback)}));
      return 1;
    }
    auto next = std::make_shared<List>(*it->second);
    next->push_back(std::move(callback));
    it->second = std::move(next);
    return 0;
  }

  // -1: no callback; 1: no such key; 0 otherwise, also when the callback was not there.
  int RemoveHandler(int key, const Callback& callback) {
    if (!callback) return -1;
    auto it = handlers_.find(key);
    if (it == handlers_.end()) return 1;
    const List& list = *it->second;
    for (std::size_t i = list.size(); i-- > 0;) {
      if (list[i] == callback) {
        auto next = std::make_shared<List>(list);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        const bool empty = next->empty();
        it->second = std::move(next);
        if (empty) RemoveKey(key);
        break;
      }
    }
    return 0;
  }

  int Clear() {
    handlers_.clear();
    return 0;
  }

  // 1, whether or not the key was there.
  int RemoveKey(int key) {
    handlers_.erase(key);
    return 1;
  }

  // 1: no such key (nothing called); 0 after calling the key's callbacks in the order added.
  int Raise(int key, TArg arg) {
    auto it = handlers_.find(key);
    if (it == handlers_.end()) return 1;
    const std::shared_ptr<const List> list = it->second;
    for (const Callback& callback : *list) {
      if (callback.target_alive()) callback(arg);
    }
    return 0;
  }

  bool HasKey(int key) const { return handlers_.contains(key); }
  std::size_t HandlerCount(int key) const {
    auto it = handlers_.find(key);
    return it == handlers_.end() ? 0 : it->second->size();
  }

 private:
  using List = std::vector<Callback>;
  // Lists are replaced, never changed in place, so a running raise keeps the one it read.
  std::unordered_map<int, std::shared_ptr<const List>> handlers_;
};

}  // namespace riposte
