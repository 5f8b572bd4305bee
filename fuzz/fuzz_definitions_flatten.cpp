// The fight definitions flattener on any document.
#include <cstddef>
#include <cstdint>

namespace riposte::testing {
int FuzzDefinitionsFlatten(const std::uint8_t* data, std::size_t size);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return riposte::testing::FuzzDefinitionsFlatten(data, size);
}
