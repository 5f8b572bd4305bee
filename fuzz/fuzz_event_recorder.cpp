// The event recorder's cache text on any bytes.
#include <cstddef>
#include <cstdint>

namespace riposte::testing {
int FuzzEventRecorderCache(const std::uint8_t* data, std::size_t size);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return riposte::testing::FuzzEventRecorderCache(data, size);
}
