#pragma once
// A seeded puzzle of four draws.
#include <cstdint>
#include <string_view>

#include "core/selftest/template_test_case.h"

namespace riposte {

// A seeded puzzle: four draws of 0 or 1; solved when a < b and c > d.
class RandomPuzzle : public RandomSource {
 public:
  static constexpr std::string_view kName = "random puzzle";
  std::string_view GetName() const { return kName; }
  // Appends four draws from [0, 2) as doubles.
  void Fill();
  // 1 when solved, else 0.
  int32_t Evaluate() const;
};

}  // namespace riposte
