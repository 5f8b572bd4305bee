// The list-screen layout section on any bytes (the master document a download may replace).
#include <cstddef>
#include <cstdint>

namespace riposte::testing {
int FuzzListScreenLayout(const std::uint8_t* data, std::size_t size);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return riposte::testing::FuzzListScreenLayout(data, size);
}
