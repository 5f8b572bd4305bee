#pragma once
// Raising an event so that one faulty listener neither stops the others nor unwinds into the
// service that raised it: the listener list is read once (a snapshot), each listener runs in its
// own guard, and a failure goes to the engine's exception log before the next listener runs.
// Listeners added or removed while the event runs take effect from the next raise.
#include <exception>
#include <functional>
#include <type_traits>
#include <vector>

#include "platform/engine/debug.h"
#include "platform/engine/event.h"

namespace riposte {

class DelegateExt {
 public:
  // Applies the action to each listener in order, each inside its own guard.
  template <class L>
  static void SafeForEach(const std::vector<L>& listeners,
                          const std::function<void(const L&)>& action) {
    for (const L& listener : listeners) {
      try {
        action(listener);  // an empty action fails here, inside the guard
      } catch (...) {
        engine::Debug::LogException(std::current_exception());
      }
    }
  }

  template <class... Args>
  static void SafeInvoke(const engine::Event<Args...>& callback,
                         std::type_identity_t<Args>... args) {
    using Handler = typename engine::Event<Args...>::Handler;
    const std::vector<Handler> snapshot = callback.GetInvocationList();
    if (snapshot.empty()) return;
    SafeForEach<Handler>(snapshot, [&](const Handler& h) {
      if (h.target_alive()) h(args...);
    });
  }
  // A missing callback has no listener.
  template <class... Args>
  static void SafeInvoke(const engine::Event<Args...>* callback,
                         std::type_identity_t<Args>... args) {
    if (callback) SafeInvoke(*callback, args...);
  }
  // A callback field that holds one delegate.
  template <class... Args>
  static void SafeInvoke(const engine::Delegate<void(Args...)>& callback,
                         std::type_identity_t<Args>... args) {
    if (!callback) return;
    using Handler = engine::Delegate<void(Args...)>;
    SafeForEach<Handler>({callback}, [&](const Handler& h) {
      if (h.target_alive()) h(args...);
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
