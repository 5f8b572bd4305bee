// The condition elements of the data files through both entry conditions and the tree readers.
#include <cstddef>
#include <cstdint>

namespace riposte::testing {
int FuzzEntryConditions(const std::uint8_t* data, std::size_t size);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return riposte::testing::FuzzEntryConditions(data, size);
}
