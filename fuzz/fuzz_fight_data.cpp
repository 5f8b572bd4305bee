// The fight data reader on any document (a download may replace the data files). The checks
// are the replay test's own, so both runs hold the reader to the same bounds.
#include <cstddef>
#include <cstdint>

namespace riposte::testing {
int FuzzFightData(const std::uint8_t* data, std::size_t size);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return riposte::testing::FuzzFightData(data, size);
}
