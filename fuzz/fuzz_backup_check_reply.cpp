// The backup service's check reply on any text.
#include <cstddef>
#include <cstdint>

namespace riposte::testing {
int FuzzBackupCheckReply(const std::uint8_t* data, std::size_t size);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return riposte::testing::FuzzBackupCheckReply(data, size);
}
