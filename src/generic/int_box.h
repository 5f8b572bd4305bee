#pragma once
// One integer held by reference, so that a badge panel and its owner share the count it shows.
#include <cstdint>

namespace riposte {

class IntBox {
 public:
  void Set(int32_t value) { value_ = value; }
  int32_t Get() const { return value_; }

 private:
  int32_t value_ = 0;
};

}  // namespace riposte
