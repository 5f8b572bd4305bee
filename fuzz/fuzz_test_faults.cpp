// The save harness's fault list on any text: it answers faults or an error, never both, and
// every number it answers stays in the range the runner's hook takes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/test_faults.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  std::string error;
  const auto faults =
      riposte::app::ParseTestFaults(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (faults.has_value() == !error.empty()) std::abort();
  if (!faults) return 0;
  if (faults->kill_at < 0 || faults->fail_at < 0 || faults->kill_frame < 0) std::abort();
  if (faults->fail_at > 0 && (faults->fail_errno <= 0 || faults->fail_errno > 4095)) std::abort();
  if (faults->clock_seconds && (*faults->clock_seconds > 100LL * 365 * 86400 ||
                                *faults->clock_seconds < -100LL * 365 * 86400))
    std::abort();
  return 0;
}
