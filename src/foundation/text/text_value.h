#pragma once
// The value a template part renders into, readable as a number; and two small records that
// live beside it.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

namespace riposte {

class TextValue {
 public:
  // Empty in a new value; the renderer sets it to none (null) before it renders.
  std::optional<std::string> text = std::string();
  // Protected special characters that resolvers put into the text.
  int32_t escapeCount = 0;

  // The text as a number, or else as an expression evaluated to a number; 0 when neither.
  // Only an expression that fails to compile or evaluate logs an error line.
  float ToFloat() const;
  // ToFloat toward zero, clamped to the integer range (NaN gives 0).
  int32_t ToInt() const;
};

class EnumUtils {
 public:
  // The integer code of a request result against an enumeration value; a value outside the
  // 32-bit range logs an error and compares false.
  template <class E>
  requires std::is_enum_v<E>
  static bool Is(int32_t value, E e) {
    const auto raw = static_cast<std::underlying_type_t<E>>(e);
    if constexpr (sizeof(raw) >= sizeof(int32_t)) {
      if (raw > std::numeric_limits<int32_t>::max() ||
          (std::is_signed_v<decltype(raw)> &&
           static_cast<int64_t>(raw) < std::numeric_limits<int32_t>::min())) {
        ReportOutOfRange();
        return false;
      }
    }
    return value == static_cast<int32_t>(raw);
  }
  // A null enumeration value converts to 0.
  static bool Is(int32_t value, std::nullptr_t) { return value == 0; }

 private:
  static void ReportOutOfRange();
};

// The line a*x + b*y + c = 0.
class Line2D {
 public:
  Line2D() = default;
  Line2D(float a, float b, float c) : a(a), b(b), c(c) {}
  float a = 0;
  float b = 0;
  float c = 0;
};

}  // namespace riposte
