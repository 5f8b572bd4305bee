#pragma once
// Raising an event so that one faulty listener neither stops the others nor unwinds into the
// service that raised it: the listener list is read once (a snapshot), each listener runs in its
// own guard, and a failure goes to the engine's exception log before the next listener runs.
// Listeners added or removed while the event runs take effect from the next raise.
#include <functional>
#include <type_traits>
#include <vector>

#include "net/callbacks.h"
#include "platform/engine/event.h"

namespace riposte {

class DelegateExt {
 public:
  // Applies the action to each listener in order, each inside its own guard.
  template <class L>
  static void SafeForEach(const std::vector<L>& listeners,
                          const std::function<void(const L&)>& action) {
    // An empty action fails inside the guard, once per listener.
    Callbacks::SafeForEach(listeners, [&](const L& listener) { action(listener); });
  }

  template <class... Args>
  static void SafeInvoke(const engine::Event<Args...>& callback,
                         std::type_identity_t<Args>... args) {
    Callbacks::SafeInvoke(callback, args...);
  }
  // A missing callback has no listener.
  template <class... Args>
  static void SafeInvoke(const engine::Event<Args...>* callback,
                         std::type_identity_t<Args>... args) {
    Callbacks::SafeInvoke(callback, args...);
  }
  // A callback field that holds one delegate.
  template <class... Args>
  static void SafeInvoke(const engine::Delegate<void(Args...)>& callback,
                         std::type_identity_t<Args>... args) {
    if (!callback) return;
    const engine::Delegate<void(Args...)>* one[] = {&callback};
    Callbacks::SafeForEach(one, [&](const auto* h) {
      if (h->target_alive()) (*h)(args...);
    });
  }

  template <class... Args>
  static bool IsNullOrEmpty(const engine::Event<Args...>* callback) {
    return !callback || callback->empty();
  }
  template <class... Args>
  static bool IsNullOrEmpty(const engine::Event<Args...>& callback) {
    return callback.empty();
  }
  template <class... Args>
  static bool IsNullOrEmpty(const engine::Delegate<void(Args...)>& callback) {
    return !callback;
  }
};

}  // namespace riposte
