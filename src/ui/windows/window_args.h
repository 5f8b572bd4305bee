#pragma once
// The argument records of windows 23, 6 and 19, and the holder of a callback that two openers
// hand their windows.
#include <any>
#include <cstdint>
#include <functional>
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
};

}  // namespace riposte
