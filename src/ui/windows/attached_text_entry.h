#pragma once
// A live value that a scripted dialog attaches to an item of a window: the value callback
// computes a number (say the seconds left of a timer) and the entry writes it into a text of the
// item. The window refreshes its entries and detaches them when it goes.
#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "generic/event_map.h"
#include "platform/engine/color.h"
#include "platform/ui/text.h"

namespace riposte {

class AttachedTextEntry;

// What the value callback receives: the key it measures and the entry whose value it sets.
class AttachedValueHolder {
 public:
  std::any Key;
  AttachedTextEntry* Entry = nullptr;
  std::int64_t GetValue() const;
  void SetValue(std::int64_t value);
};

class AttachedTextEntry : public EventMap<std::int64_t> {
 public:
  using ValueCallback = std::function<void(AttachedValueHolder&)>;
  static constexpr const char* kFirstFormat = "{0}";
  static constexpr const char* kSecondFormat = "{0}/{1}";
  // How the value reads: as it is, or as the countdown of that many seconds.
  enum class ValueStyle { Number, Countdown };

  explicit AttachedTextEntry(ValueCallback callback);
  AttachedTextEntry(const AttachedTextEntry&) = delete;
  AttachedTextEntry& operator=(const AttachedTextEntry&) = delete;

  std::string FirstFormat = kFirstFormat;
  std::string SecondFormat = kSecondFormat;
  std::string Label;
  std::array<bool, 8> ShowFlags{true, true, true, true, true, true, true, true};
  AttachedValueHolder Holder;
  engine::Color Colour{0.0f, 0.0f, 0.0f, 1.0f};
  std::int64_t Value = 0;
  ValueStyle Style = ValueStyle::Number;

  AttachedTextEntry& SetKey(std::any key);
  const std::any& GetKey() const { return key_; }
  const engine::Ref<engine::Text>& GetTarget() const { return target_; }
  // Hands the value to a live target at once; none detaches the entry.
  void SetTarget(const engine::Ref<engine::Text>& target);
  void Detach() { SetTarget(nullptr); }
  void Refresh();
  // The value as the target shows it.
  std::string ValueText() const;

 private:
  void HandToTarget();
  std::any key_;
  ValueCallback callback_;
  engine::Ref<engine::Text> target_;
};

}  // namespace riposte
