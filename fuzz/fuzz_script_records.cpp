// The scripted records' readers on any input: JSON through JsonUtils, fight conditions,
// criteria and rolled amounts (first byte: the reader).
#include <cstddef>
#include <cstdint>

namespace riposte::testing {
int FuzzScriptRecords(const std::uint8_t* data, std::size_t size);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return riposte::testing::FuzzScriptRecords(data, size);
}
