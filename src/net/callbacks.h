#pragma once
// Raising multicast callbacks listener by listener: an exception of one listener goes to the
// engine's exception log and the others still run; the caller never sees it. The listener list
// is taken before the first call, so a listener removed by an earlier one still runs this time.
//
// The loop (SafeForEach) is the one rule of the game for this; the generic helpers' forms
// forward here.
#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/engine/debug.h"
#include "platform/engine/event.h"

namespace riposte {

class Callbacks {
 public:
  // Calls `call(listener)` for each listener, guarding each call.
  template <class List, class Call>
  static void SafeForEach(const List& listeners, Call&& call) {
    for (const auto& listener : listeners) {
      try {
        call(listener);
      } catch (const std::exception& e) {
        engine::Debug::LogException(e);
      } catch (...) {
        engine::Debug::LogException(std::current_exception());
      }
    }
  }

  template <class... Args>
  static void SafeInvoke(const engine::Event<Args...>& callback,
                         std::type_identity_t<Args>... args) {
    SafeForEach(callback.GetInvocationList(), [&](const auto& handler) {
      if (handler.target_alive()) handler(args...);
    });
  }
  // A missing callback does nothing.
  template <class... Args>
  static void SafeInvoke(const engine::Event<Args...>* callback,
                         std::type_identity_t<Args>... args) {
    if (callback) SafeInvoke(*callback, args...);
  }
  template <class... Args>
  static void SafeInvoke(const std::function<void(Args...)>& callback,
                         std::type_identity_t<Args>... args) {
    if (!callback) return;
    const std::function<void(Args...)>* one[] = {&callback};
    SafeForEach(one, [&](const auto* f) { (*f)(args...); });
  }

  // "<n> listener(s): a, b" naming each listener by its owner; a fixed text for none.
  template <class... Args>
  static std::string DescribeListeners(const engine::Event<Args...>* callback) {
    if (!callback) return DescribeNone();
    auto list = callback->GetInvocationList();
    std::vector<const void*> owners;
    owners.reserve(list.size());
    for (const auto& h : list) owners.push_back(h.owner());
    return Describe(owners);
  }
  template <class... Args>
  static std::string DescribeListeners(const engine::Event<Args...>& callback) {
    return DescribeListeners(&callback);
  }

 private:
  static std::string DescribeNone();
  static std::string Describe(const std::vector<const void*>& owners);
};

// The name other parts of the game call the zero-argument form by.
struct ObjectUtils {
  static void InvokeAll(const engine::Event<>& callback) { Callbacks::SafeInvoke(callback); }
};

}  // namespace riposte
