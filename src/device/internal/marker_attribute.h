#pragma once
// A declaration's marker: enabled unless set otherwise, and a number that starts unset (-1).
#include <cstdint>

namespace riposte {

struct MarkerAttribute {
  bool enabled = true;
  int32_t number = -1;
};

}  // namespace riposte
