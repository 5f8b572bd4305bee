#pragma once
// The keyed event map carried by an engine component: components that derive from it can be
// given handlers and raise them like a plain EventMap (the script runtime, windows, panels).
// Every operation forwards to the component's map and returns the map's status code.
//
// Not the foundation's EventBehaviour (the hub's keyed listener component): both are used side
// by side in windows and screens.
#include "generic/event_map.h"
#include "platform/engine/behaviour.h"

namespace riposte {

template <class TArg>
class EventMapBehaviour : public engine::MonoBehaviour {
 public:
  using Callback = typename EventMap<TArg>::Callback;

  int AddHandler(int key, Callback callback) {
    return events_.AddHandler(key, std::move(callback));
  }
  int RemoveHandler(int key, const Callback& callback) {
    return events_.RemoveHandler(key, callback);
  }
  int Raise(int key, TArg arg) { return events_.Raise(key, std::move(arg)); }
  int ClearHandlers() { return events_.Clear(); }
  int RemoveKey(int key) { return events_.RemoveKey(key); }

  EventMap<TArg>& events() { return events_; }

 private:
  EventMap<TArg> events_;
};

}  // namespace riposte
