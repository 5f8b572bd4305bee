// The packed progress file's two forms, on any bytes.
#include <cstddef>
#include <cstdint>

namespace riposte::testing {
int FuzzBackupArchive(const std::uint8_t* data, std::size_t size);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return riposte::testing::FuzzBackupArchive(data, size);
}
