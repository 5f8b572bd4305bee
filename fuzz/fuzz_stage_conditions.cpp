// Quest-stage condition trees (stage files come with downloaded data); the entry is shared with
// the replay test of the sanitizer build.
#include "tests/ui/fuzz/stage_conditions_fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return riposte::testing::FuzzStageConditions(data, size);
}
