#pragma once
// A component of five factors.
#include <array>
#include <cstddef>

#include "platform/engine/behaviour.h"

namespace riposte {

class FactorComponent : public engine::MonoBehaviour {
 public:
  static constexpr std::size_t kFactorCount = 5;
  bool flag = false;
  std::array<float, kFactorCount> factors{1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace riposte
