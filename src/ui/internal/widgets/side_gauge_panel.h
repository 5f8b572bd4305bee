#pragma once
// A gauge panel bound to one fighter side (0 the first fighter, 1 the second); -1 until bound.
#include <cstdint>

#include "platform/engine/behaviour.h"

namespace riposte {

class SideGaugePanel : public engine::MonoBehaviour {
 public:
  static constexpr int32_t kNoSide = -1;
  int32_t side = kNoSide;
  bool HasSide() const { return side != kNoSide; }
};

// One int handed around by value, as the list and gauge widgets pass their numbers.
class IntValueHolder {
 public:
  explicit IntValueHolder(int32_t value) : value_(value) {}
  int32_t GetValue() const { return value_; }
  void SetValue(int32_t value) { value_ = value; }

 private:
  int32_t value_;
};

}  // namespace riposte
