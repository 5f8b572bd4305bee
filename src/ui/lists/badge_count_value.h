#pragma once
// A count badge's value.
#include <cstdint>

namespace riposte {

class BadgeCountValue {
 public:
  int32_t Value() const { return value_; }
  void SetValue(int32_t v) { value_ = v; }

 private:
  int32_t value_ = 0;
};

}  // namespace riposte
