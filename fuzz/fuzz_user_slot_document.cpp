// The user slots' document on any bytes (a data file a content update may replace).
#include <cstddef>
#include <cstdint>

namespace riposte::testing {
int FuzzUserSlotDocument(const std::uint8_t* data, std::size_t size);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return riposte::testing::FuzzUserSlotDocument(data, size);
}
