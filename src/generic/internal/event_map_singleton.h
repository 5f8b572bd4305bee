#pragma once
// A keyed event table kept once per argument type, with one optional attached object whose
// presence a template variable reports. Nothing in the game attaches one, so it reads false.
#include <memory>
#include <utility>

#include "generic/event_map.h"

namespace riposte {

template <class TArg>
class EventMapSingleton : public EventMap<TArg> {
 public:
  // Made on the first request; lives until the program ends.
  static EventMapSingleton& Instance() {
    static EventMapSingleton* instance = new EventMapSingleton();
    return *instance;
  }

  bool HasAttachment() const { return static_cast<bool>(attachment_); }
  void SetAttachment(std::shared_ptr<void> attachment) { attachment_ = std::move(attachment); }
  // The names other code asks the same with.
  bool HasValue() const { return HasAttachment(); }

 protected:
  EventMapSingleton() = default;

 private:
  std::shared_ptr<void> attachment_;
};

template <class TArg>
using SharedHeldValueMap = EventMapSingleton<TArg>;

}  // namespace riposte
