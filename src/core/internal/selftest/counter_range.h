#pragma once
// The range test of the self-test's records: the record's first or second counter (kind 0 or
// 1) lies between the minimum and the maximum, both included; negate turns the answer round.
// Another kind is logged and tests 0.
#include <cstdint>

namespace riposte {

struct CounterRecord {
  std::int32_t first = 0;
  std::int32_t second = 0;
};

class CounterRangeTest {
 public:
  std::int32_t kind = 0;
  double minimum = 0.0;
  double maximum = 0.0;
  bool negate = false;

  bool Test(const CounterRecord& record) const;
};

}  // namespace riposte
