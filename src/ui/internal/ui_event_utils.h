#pragma once
// Switches an interface event's configured (persistent) handlers together: the tutorial mutes a
// button's own handlers while it takes the click, then gives them back.
#include "platform/ui/unity_event.h"

namespace riposte {

class UiEventUtils {
 public:
  // Every persistent listener of the event gets the call state; an event without any is left.
  template <class... Args>
  static void SetAllListenersState(engine::UnityEvent<Args...>& event, engine::UnityEventCallState state) {
    for (int i = 0; i < event.GetPersistentEventCount(); ++i) event.SetPersistentListenerState(i, state);
  }
  // The engine's call states by number: 0 off, 1 editor and run time, 2 run time only.
  template <class... Args>
  static void SetAllListenersState(engine::UnityEvent<Args...>& event, int state) {
    SetAllListenersState(event, static_cast<engine::UnityEventCallState>(state < 0 || state > 2 ? 0 : state));
  }
};

}  // namespace riposte
