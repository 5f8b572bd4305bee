// The progress bytes a platform hands back, on any bytes.
#include <cstddef>
#include <cstdint>

namespace riposte::testing {
int FuzzPlatformProgress(const std::uint8_t* data, std::size_t size);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return riposte::testing::FuzzPlatformProgress(data, size);
}
