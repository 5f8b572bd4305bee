// The content nodes of the scripted-content definitions through their reader.
#include <cstddef>
#include <cstdint>

namespace riposte::testing {
int FuzzContentNodes(const std::uint8_t* data, std::size_t size);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return riposte::testing::FuzzContentNodes(data, size);
}
