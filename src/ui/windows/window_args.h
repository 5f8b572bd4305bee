#pragma once
// The argument records of windows 23, 6 and 19, and the holder of a callback that two openers
// hand their windows.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace riposte {

struct IntArgs {
  int32_t value = 0;
};

struct IntPairArgs {
  std::any first;
  int32_t value = 0;
  std::any second;
};

struct ObjectIntsTextArgs {
  std::any target;
  int32_t value1 = 0;
  int32_t value2 = 0;
  std::string text;
};

struct CallbackHolder {
  std::function<void()> callback;
  // Nothing without a callback.
  void Run() const {
    if (callback) callback();
  }

  // A handler of an object as the callback: called once at most, however often the holder
  // (or a copy of it) runs, and not at all once the object has gone. P is a reference that
  // turns null with its object (an engine reference) or a shared pointer (held weakly).
  template <class P, class T>
  static CallbackHolder Bind(const P& object, void (T::*handler)()) {
    auto done = std::make_shared<bool>(false);
    if constexpr (requires { object.lock(); }) {
      return {[weak = object, handler, done] {
        if (*done) return;
        *done = true;
        if (auto held = weak.lock()) (held.get()->*handler)();
      }};
    } else if constexpr (requires { std::weak_ptr(object); }) {
      return Bind(std::weak_ptr(object), handler);
    } else {
      return {[object, handler, done] {
        if (*done) return;
        *done = true;
        if (object) (object.get()->*handler)();
      }};
    }
  }
};

}  // namespace riposte
