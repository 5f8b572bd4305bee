#pragma once
// Small text helpers of the fight screen: numbers through the invariant formatter and the
// one-placeholder format texts of hud_names.h.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/number_format.h"

namespace riposte::hud_text {

inline std::string Digits(int64_t value) { return engine::FormatInt(value); }

// The format with its "{0}" replaced by the value's digits.
inline std::string Format(std::string_view format, int64_t value) {
  std::string out(format);
  const std::string digits = Digits(value);
  const auto at = out.find("{0}");
  if (at != std::string::npos) out.replace(at, 3, digits);
  return out;
}

}  // namespace riposte::hud_text
