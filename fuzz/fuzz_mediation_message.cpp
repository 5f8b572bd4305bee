// The ads plug-in reads every message its native side sends.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/native/mediation_message.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto event = native::MediationMessage::Parse(text, &error);
  // A refusal always says why; what is read is bounded and reads back the same once written.
  if (!event && error.empty()) __builtin_trap();
  if (!event) return 0;
  using M = native::MediationMessage;
  if (event->text.size() > M::kMaxTextBytes || event->ad.id.size() > M::kMaxTextBytes ||
      event->result.message.size() > M::kMaxTextBytes) {
    __builtin_trap();
  }
  const std::string written = M::Write(*event);
  const auto again = M::Parse(written);
  if (!again || M::Write(*again) != written) __builtin_trap();
  return 0;
}
