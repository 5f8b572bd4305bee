#pragma once
// A live text that a scripted step attaches to a window: a value callback and a target text
// component, refreshed on demand and detached when the window goes.
#include <functional>
#include <string>

#include "generic/event_map.h"
#include "platform/ui/text.h"

namespace riposte {

class AttachedTextEntry : public EventMap<std::string> {
 public:
  using ValueCallback = std::function<std::string()>;

  AttachedTextEntry(engine::Ref<engine::Text> target, ValueCallback value)
      : target_(std::move(target)), value_(std::move(value)) {}

  void Detach() { target_ = nullptr; }
  void Refresh();
  const std::string& CurrentText() const { return text_; }
  bool HasTarget() const { return static_cast<bool>(target_); }

 private:
  engine::Ref<engine::Text> target_;
  ValueCallback value_;
  std::string text_;
};

}  // namespace riposte
