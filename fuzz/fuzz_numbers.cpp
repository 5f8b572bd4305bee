// The one invariant number parser and formatter reads every number of outside text (data,
// saves, server answers) and formats numbers with formats data may name. First byte: the
// styles; second: the length of a format text that follows; the rest: the number text.
// Whatever the text, the parses never throw with these styles, and a parsed value formats
// ("R") and reads back to itself.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/number_format.h"

using namespace engine;

namespace {

constexpr NumberStyles kStyles[] = {
    NumberStyles::None,     NumberStyles::Integer,
    NumberStyles::HexNumber, NumberStyles::Number,
    NumberStyles::Float,    NumberStyles::Float | NumberStyles::AllowThousands,
    NumberStyles::Currency, NumberStyles::Any};

template <class F>
void Formats(F value, std::string_view format) {
  try {
    FormatNumber(value, format);
  } catch (const FormatException&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const NumberStyles styles = kStyles[data[0] % std::size(kStyles)];
  const size_t format_size = std::min<size_t>(data[1] % 8, size - 2);
  const std::string_view format(reinterpret_cast<const char*>(data + 2), format_size);
  const std::string_view text(reinterpret_cast<const char*>(data + 2 + format_size),
                              size - 2 - format_size);
  const bool hex = HasStyle(styles, NumberStyles::AllowHexSpecifier);

  if (!hex) {
    double d = 0;
    if (TryParseDouble(text, styles, d)) {
      double back = 0;
      if (!TryParseDouble(FormatNumber(d, "R"), NumberStyles::Float, back) ||
          (std::isfinite(d) && std::bit_cast<uint64_t>(back) != std::bit_cast<uint64_t>(d) &&
           !(d == 0 && back == 0))) {
        __builtin_trap();
      }
      Formats(d, format);
      FormatDouble(d);
    }
    float f = 0;
    if (TryParseFloat(text, styles, f)) {
      float back = 0;
      if (!TryParseFloat(FormatNumber(f, "R"), NumberStyles::Float, back) ||
          (std::isfinite(f) && back != f)) {
        __builtin_trap();
      }
      Formats(f, format);
      FormatFloat(f);
    }
  }
  int32_t i = 0;
  if (TryParseInt32(text, styles, i)) {
    if (!hex && ParseInt32(FormatInt(i)) != i) __builtin_trap();
    Formats(i, format);
  }
  int64_t l = 0;
  if (TryParseInt64(text, styles, l)) {
    if (!hex && ParseInt64(FormatInt(l)) != l) __builtin_trap();
    Formats(l, format);
  }
  uint32_t u = 0;
  if (TryParseUInt32(text, styles, u)) Formats(u, format);
  uint64_t ul = 0;
  if (TryParseUInt64(text, styles, ul)) Formats(ul, format);
  return 0;
}
