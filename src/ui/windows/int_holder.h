#pragma once
// One whole number handed to a window and read back by its caller.
#include <cstdint>

namespace riposte {

class IntHolder {
 public:
  explicit IntHolder(int32_t value = 0) : value_(value) {}
  int32_t GetValue() const { return value_; }
  void SetValue(int32_t value) { value_ = value; }

 private:
  int32_t value_;
};

}  // namespace riposte
