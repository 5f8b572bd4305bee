// The fight input record reader on any text: it fails cleanly or gives a record within its
// bounds that writes back to text reading as the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/fight_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using riposte::app::FightInputLimits;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto inputs = riposte::app::ReadFightInputs(text, error);
  if (!inputs) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (inputs->steps.size() > FightInputLimits::kMaxSteps) std::abort();
  for (const auto& step : inputs->steps) {
    if (step.entries.size() > FightInputLimits::kMaxEntries) std::abort();
    for (const auto& entry : step.entries) {
      if (entry.controls.size() > FightInputLimits::kMaxControls) std::abort();
    }
  }
  auto again = riposte::app::WriteFightInputs(*inputs, error);
  if (!again) std::abort();
  auto reread = riposte::app::ReadFightInputs(*again, error);
  if (!reread || !(*reread == *inputs)) std::abort();
  return 0;
}
