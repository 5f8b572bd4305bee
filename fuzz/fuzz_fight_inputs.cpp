// The fight input record reader on any text: it fails cleanly or gives a record within its
// bounds (steps, entries, controls, and a person's presses in tick order inside the fight)
// that writes back to text reading as the same record.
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
  if (inputs->presses.size() > FightInputLimits::kMaxPresses) std::abort();
  for (size_t i = 0; i < inputs->presses.size(); ++i) {
    const auto& press = inputs->presses[i];
    using Kind = riposte::app::ControlPressEntry::Kind;
    const bool control = press.kind == Kind::Press || press.kind == Kind::Release;
    if (press.tick < -1 || press.tick >= inputs->ticks) std::abort();
    if (control && (press.player < 0 || press.player > FightInputLimits::kMaxPlayer || press.code < 1 ||
                    press.code > FightInputLimits::kMaxControlCode))
      std::abort();
    if (!control && (press.player != 0 || press.code != 0)) std::abort();
    if (i > 0 && press.tick < inputs->presses[i - 1].tick) std::abort();
  }
  auto again = riposte::app::WriteFightInputs(*inputs, error);
  if (!again) std::abort();
  auto reread = riposte::app::ReadFightInputs(*again, error);
  if (!reread || !(*reread == *inputs)) std::abort();
  return 0;
}
