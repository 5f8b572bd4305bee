#pragma once
// The engine's per-type script execution order: a number per component type, 0 unless set.
// Lower numbers run first in every pass over behaviours (Awake and OnEnable of one activation,
// Start, Update, LateUpdate); equal numbers keep creation order. The event system and the kits
// set theirs below 0 so that they run before game code. A change takes effect from the next
// Update pass. Main thread. Orders are kept across EngineHost::ResetForTests.
#include <typeindex>
#include <typeinfo>

namespace engine {

class ExecutionOrder {
 public:
  template <class T>
  static void Set(int order) {
    Set(std::type_index(typeid(T)), order);
  }
  static void Set(std::type_index type, int order);

  template <class T>
  static int Get() {
    return Get(std::type_index(typeid(T)));
  }
  static int Get(std::type_index type);
};

}  // namespace engine
