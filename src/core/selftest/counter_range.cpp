/*
 * Picks one counter by kind, widens it to double and compares it with both bounds.
 */
#include "core/internal/selftest/counter_range.h"

#include "foundation/log.h"
#include "platform/engine/number_format.h"

namespace riposte {

bool CounterRangeTest::Test(const CounterRecord& record) const {
  double value = 0.0;
  if (kind == 0) {
    value = record.first;
  } else if (kind == 1) {
    value = record.second;
  } else {
    Log::Error("Range test of an unknown kind " + engine::FormatInt(kind) + ": it tests 0");
  }
  const bool inside = value >= minimum && value <= maximum;
  // Works as an exclusive or: a value inside the range with negate set compares true with true and
  // gives false.
  return inside != negate;
}

}  // namespace riposte
