// The service settings' store rows on any bytes (the settings come from a download).
#include <cstddef>
#include <cstdint>

namespace riposte::testing {
int FuzzSegmentRows(const std::uint8_t* data, std::size_t size);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return riposte::testing::FuzzSegmentRows(data, size);
}
